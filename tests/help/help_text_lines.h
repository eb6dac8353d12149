// The help text's lines as a person reads them, in UTF-8: what the help
// resource holds before its end marker, and what the help window shows.
#pragma once

#include <array>
#include <string_view>

namespace help_test {

// The help text the window is expected to show, one array entry for each line, without its line
// break. The tests turn each entry into Windows-1252 and compare it with the rows on the screen,
// so an entry's place in the array is its line number counted from 0. The empty entries count as
// lines too, the last one among them, and the scroll ranges the tests expect rest on the 44
// entries and on the widest line's 64 characters. Width means characters, not bytes: a
// 64-character line with four ä takes 68 bytes here. With fewer than 44 strings the array would
// still compile, its end filled with empty views.
inline constexpr std::array<std::string_view, 44> kHelpLines = {
    "Saldora  v 1.23    Kotikirjanpito-ohjelma",
    "",
    "Ohjelman ominaisuuksia:",
    "  - tilitapahtumien lajittelu päivämäärän, tilitapahtuman nimen,",
    "    summan tai tilinimen mukaan",
    "  - tilitapahtuman poisto ja palautus",
    "  - raporttien katselu neljällä eri tavalla,",
    "    sekä raporteissa graafiset pylväskuvaajat",
    "  - tilinimiä 30 kpl",
    "",
    "Uuden tilitietokannan luominen:",
    "  - anna kalenterivuosi Määritykset-valikosta, sillä yhtään",
    "    tilitapahtumaa ei voi lisätä ennemmin",
    "  - määrittele ensin tulotilit ja sitten menotilit, koska tilien",
    "    nimiä ei lajitella mitenkään",
    "",
    "Erikoisominaisuuksia:",
    "  - tilitapahtumien katselussa hiiren kaksoisnäpäytys tuo esiin",
    "    Kirjaus-dialogin",
    "  - jos on tapahtumia poistettu, tilitapahtumien listan kohdalla",
    "    hiiren oikean näppäimen näpäytys tuo esiin Palautus-dialogin",
    "  - muualla, kuin listboxien tai Grafiikka-rastin kohdalla",
    "    hiiren oikean näppäimen näpäytys tuo esiin \"leijuvan\"",
    "    (floating) valikon, josta voi valita raporttien tyypin",
    "",
    "Näppäimistö:",
    "    F1             Help",
    "    Ctrl  + F1   Uusi",
    "    Ctrl  + F2   Avaa tiedosto",
    "    Alt   + F2   Talleta tiedosto uudella nimellä",
    "    F3             Toista haku",
    "    Alt   + F4   Poistu ohjelmasta",
    "    F4             Kirjaus",
    "    Shift + F4  Palautus",
    "    F5             Tilinimet",
    "    F6             Seuraava  raportti",
    "    Shift + F6  Edellinen raportti",
    "    F7             Kirjoittimen asetukset",
    "    Shift + F7  Tulostus tekstitiedostoon",
    "    F8             Määritykset",
    "    F9             Info",
    "    F10           Aktivoi valikkopalkki",
    "    F12           Talleta tiedosto uudella nimellä",
    "",
};

}  // namespace help_test

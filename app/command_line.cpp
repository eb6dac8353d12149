/*
 * Turns the argument words into one CommandLine, in a single pass from left to right followed by a
 * joining of the rest into the file name. The action chosen so far decides which options are still
 * allowed, so the order of the words matters. The first error ends the parse with a message in the
 * result; nothing is printed here. IsViewWord checks the form of a view by its text alone, without
 * a ledger.
 */
#include "app/command_line.h"

#include <string_view>
#include <utility>

namespace app {
namespace {

// Changes the caller's line and returns a copy of it; options read before the error, such as scale
// or frontEnd, keep their values in the result.
CommandLine UsageError(CommandLine& line, std::string error) {
  line.action = CommandLine::Action::kUsageError;
  line.error = std::move(error);
  line.fileName.clear();
  return line;
}

}  // namespace

bool IsViewWord(std::string_view view) {
  if (view == "list" || view == "months" || view == "accounts") return true;
  // The bare "account=" is refused; one more character is enough, so "account=3" and "account=x"
  // both pass here.
  if (view.starts_with("account=")) return view.size() > std::string_view("account=").size();
  if (view.starts_with("month=")) {
    const std::string_view number = view.substr(std::string_view("month=").size());
    // Two digits at most keep the number under 100. Thus "7" and "07" both give 7, "012" is
    // refused by its length, and "00" and "13" fail the range test at the end.
    if (number.empty() || number.size() > 2) return false;
    int month = 0;
    for (const char c : number) {
      if (c < '0' || c > '9') return false;
      month = month * 10 + (c - '0');
    }
    return month >= 1 && month <= 12;
  }
  return false;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view word = argv[i];
    // The marker itself is skipped and the word after it is not looked at, so "-- -old.SDO" gives
    // the name "-old.SDO".
    if (word == "--") {
      ++i;
      break;
    }
    // A lone "-" and anything not starting with "-" begin the file's name.
    if (word.size() < 2 || word[0] != '-') break;
    // Returns at once, leaving later words unread: "--help --bogus" shows the help, while "--bogus
    // --help" is a usage error.
    if (word == "--help") {
      line.action = CommandLine::Action::kHelp;
      return line;
    }
    if (word == "--version") {
      line.action = CommandLine::Action::kVersion;
      return line;
    }
    // Worked out anew for each word, since an earlier word may have set the action. Once it is
    // true, a second --print or --journal passes over its own branch and reaches the refusal
    // below.
    const bool output = line.action == CommandLine::Action::kPrint || line.action == CommandLine::Action::kJournal;
    if (word == "--print" && !output) {
      if (i + 1 >= argc) return UsageError(line, "valitsin '--print' vaatii näkymän");
      // Takes the next word whatever it looks like: in "--print --csv list" the view is "--csv",
      // which IsViewWord refuses.
      line.view = argv[++i];
      if (!IsViewWord(line.view)) return UsageError(line, "tuntematon näkymä '" + line.view + "'");
      line.action = CommandLine::Action::kPrint;
      continue;
    }
    if (word == "--journal" && !output) {
      line.action = CommandLine::Action::kJournal;
      continue;
    }
    // Only a --print already read lets these two through: "--print list --csv" is accepted, but
    // "--csv --print list" falls to the error below.
    if ((word == "--graphics" || word == "--csv") && line.action == CommandLine::Action::kPrint) {
      (word == "--csv" ? line.csv : line.graphics) = true;
      continue;
    }
    if (word == "--graphics" || word == "--csv") {
      return UsageError(line, "valitsin '" + std::string(word) + "' käy vain valitsimen '--print' kanssa");
    }
    if (output && (word == "--print" || word == "--journal")) {
      return UsageError(line, "valitsin '" + std::string(word) + "' ei käy tässä");
    }
    if (word == "--gui" || word == "--terminal") {
      line.frontEnd = word == "--gui" ? CommandLine::FrontEnd::kWindow : CommandLine::FrontEnd::kTerminal;
      continue;
    }
    // Both "--scale 2" and "--scale=2" are read; "--scale=" leaves an empty value, which the test
    // for 1 or 2 refuses.
    if (word == "--scale" || word.starts_with("--scale=")) {
      std::string_view value;
      if (word == "--scale") {
        if (i + 1 >= argc) return UsageError(line, "valitsin '--scale' tarvitsee arvon 1 tai 2");
        value = argv[++i];
      } else {
        value = word.substr(std::string_view("--scale=").size());
      }
      if (value != "1" && value != "2") {
        return UsageError(line, "mittakaava '" + std::string(value) + "' ei kelpaa: 1 tai 2");
      }
      // The value is exactly "1" or "2" by now, so its one character gives the number.
      line.scale = value[0] - '0';
      continue;
    }
    return UsageError(line, "tuntematon valitsin '" + std::string(word) + "'");
  }
  // From the first name word on, nothing is an option any more: "my book.SDO --csv" gives the name
  // "my book.SDO --csv". Blanks inside a quoted word stay as they are.
  for (int first = i; i < argc; ++i) {
    if (i > first) line.fileName += ' ';
    line.fileName += argv[i];
  }
  // Tests the joined name, not the number of words, so a single empty argument also counts as no
  // file. A plain run may go without one.
  if ((line.action == CommandLine::Action::kPrint || line.action == CommandLine::Action::kJournal) &&
      line.fileName.empty()) {
    return UsageError(line, "tiedosto puuttuu");
  }
  return line;
}

std::string HelpText() {
  return "Käyttö: saldora [VALITSIN]... [TIEDOSTO]\n"
         "Kotikirjanpito-ohjelma: avaa kirjanpitotiedoston TIEDOSTO (.SDO).\n"
         "Sanat valitsinten jälkeen välilyönnein yhdistettynä ovat yksi tiedostonimi.\n"
         "\n"
         "   tai: saldora --print NÄKYMÄ [--graphics] [--csv] TIEDOSTO\n"
         "   tai: saldora --journal TIEDOSTO\n"
         "\n"
         "      --gui           avaa ohjelman omaan ikkunaansa työpöydälle\n"
         "      --terminal      näyttää ohjelman päätteessä\n"
         "      --scale N       ikkunan mittakaava 1 tai 2 (oletus: työpöydän)\n"
         "      --help          näyttää tämän ohjeen ja lopettaa\n"
         "      --version       näyttää ohjelman version ja lopettaa\n"
         "      --print NÄKYMÄ  tulostaa näkymän ilman päätettä kuten tekstitiedostoon\n"
         "      --graphics      --printin kanssa: pylväät raporttien riveille\n"
         "      --csv           --printin kanssa: näkymä CSV-muodossa taulukkolaskentaan\n"
         "      --journal       tulostaa koko kirjanpidon ledger- ja hledger-ohjelmien\n"
         "                      kirjanpitopäiväkirjana\n"
         "      --              päättää valitsimet (tiedostonimelle, joka alkaa '-')\n"
         "\n"
         "Ilman valintaa ohjelma näkyy päätteessä, kun syöte ja tuloste ovat pääte,\n"
         "muuten ikkunassa, kun työpöytä (DISPLAY tai WAYLAND_DISPLAY) on saatavilla.\n"
         "\n"
         "NÄKYMÄ on jokin näistä:\n"
         "  list        tapahtumat\n"
         "  months      kokonaissaldot kuukausittain\n"
         "  accounts    tilien kokonaissaldot\n"
         "  account=N   tilin N (1, 2, ...) tai nimetyn tilin saldot kuukausittain\n"
         "  month=M     kuukauden M (1-12) raportti\n"
         "\n"
         "Päivämäärien järjestys ja erotin luetaan asetuskansion tiedoston WIN.INI\n"
         "osasta [intl]: iDate=0 kk-pv-vv, 1 pv-kk-vv, 2 vv-kk-pv; sDate=erotin.\n"
         "Asetuskansio on $XDG_CONFIG_HOME/saldora tai ~/.config/saldora.\n";
}

std::string VersionText() { return "saldora 1.23 (11.5.1992)\n"; }

}  // namespace app

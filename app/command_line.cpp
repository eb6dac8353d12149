#include "app/command_line.h"

#include <string_view>

namespace app {

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") {
      ++i;
      break;
    }
    // A lone "-" and anything not starting with "-" begin the file's name.
    if (word.size() < 2 || word[0] != '-') break;
    if (word == "--help") {
      line.action = CommandLine::Action::kHelp;
      return line;
    }
    if (word == "--version") {
      line.action = CommandLine::Action::kVersion;
      return line;
    }
    line.action = CommandLine::Action::kUsageError;
    line.error = "tuntematon valitsin '" + std::string(word) + "'";
    return line;
  }
  for (int first = i; i < argc; ++i) {
    if (i > first) line.fileName += ' ';
    line.fileName += argv[i];
  }
  return line;
}

std::string HelpText() {
  return "Käyttö: saldora [VALITSIN]... [TIEDOSTO]\n"
         "Kotikirjanpito-ohjelma päätteessä: avaa kirjanpitotiedoston TIEDOSTO (.SDO).\n"
         "Sanat valitsinten jälkeen välilyönnein yhdistettynä ovat yksi tiedostonimi.\n"
         "\n"
         "      --help     näyttää tämän ohjeen ja lopettaa\n"
         "      --version  näyttää ohjelman version ja lopettaa\n"
         "      --         päättää valitsimet (tiedostonimelle, joka alkaa '-')\n"
         "\n"
         "Päivämäärien järjestys ja erotin luetaan asetuskansion tiedoston WIN.INI\n"
         "osasta [intl]: iDate=0 kk-pv-vv, 1 pv-kk-vv, 2 vv-kk-pv; sDate=erotin.\n"
         "Asetuskansio on $XDG_CONFIG_HOME/saldora tai ~/.config/saldora.\n";
}

std::string VersionText() { return "saldora 1.23 (11.5.1992)\n"; }

}  // namespace app

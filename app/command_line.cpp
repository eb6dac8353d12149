#include "app/command_line.h"

#include <string_view>
#include <utility>

namespace app {
namespace {

CommandLine UsageError(CommandLine& line, std::string error) {
  line.action = CommandLine::Action::kUsageError;
  line.error = std::move(error);
  line.fileName.clear();
  return line;
}

}  // namespace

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
    if (word == "--gui" || word == "--terminal") {
      line.frontEnd = word == "--gui" ? CommandLine::FrontEnd::kWindow : CommandLine::FrontEnd::kTerminal;
      continue;
    }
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
      line.scale = value[0] - '0';
      continue;
    }
    return UsageError(line, "tuntematon valitsin '" + std::string(word) + "'");
  }
  for (int first = i; i < argc; ++i) {
    if (i > first) line.fileName += ' ';
    line.fileName += argv[i];
  }
  return line;
}

std::string HelpText() {
  return "Käyttö: saldora [VALITSIN]... [TIEDOSTO]\n"
         "Kotikirjanpito-ohjelma: avaa kirjanpitotiedoston TIEDOSTO (.SDO).\n"
         "Sanat valitsinten jälkeen välilyönnein yhdistettynä ovat yksi tiedostonimi.\n"
         "\n"
         "      --gui        avaa ohjelman omaan ikkunaansa työpöydälle\n"
         "      --terminal   näyttää ohjelman päätteessä\n"
         "      --scale N    ikkunan mittakaava 1 tai 2 (oletus: työpöydän)\n"
         "      --help       näyttää tämän ohjeen ja lopettaa\n"
         "      --version    näyttää ohjelman version ja lopettaa\n"
         "      --           päättää valitsimet (tiedostonimelle, joka alkaa '-')\n"
         "\n"
         "Ilman valintaa ohjelma näkyy päätteessä, kun syöte ja tuloste ovat pääte,\n"
         "muuten ikkunassa, kun työpöytä (DISPLAY tai WAYLAND_DISPLAY) on saatavilla.\n"
         "\n"
         "Päivämäärien järjestys ja erotin luetaan asetuskansion tiedoston WIN.INI\n"
         "osasta [intl]: iDate=0 kk-pv-vv, 1 pv-kk-vv, 2 vv-kk-pv; sDate=erotin.\n"
         "Asetuskansio on $XDG_CONFIG_HOME/saldora tai ~/.config/saldora.\n";
}

std::string VersionText() { return "saldora 1.23 (11.5.1992)\n"; }

}  // namespace app

// The program's golden screens: each run of screens/script.txt on the test
// fixture at 80 x 24, every screen of it compared with its file (or written,
// with SALDORA_UPDATE_SCREENS=1). The tmux suite replays the same script on
// the real binary and compares the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "platform/surface.h"
#include "platform/virtual_keys.h"
#include "tests/app/program_fixture.h"
#include "tests/support/golden_screen.h"
#include "tests/support/key_names.h"
#include "tests/support/screen_marks.h"
#include "tests/support/screen_text.h"

namespace program_test {
namespace {

namespace fs = std::filesystem;

const fs::path kScreens = SALDORA_SCREENS_FOLDER;

// One line of the script after "run".
struct ScriptStep {
  std::string verb;  // screen, keys, type, right-click
  std::vector<std::string> words;
  std::string rest;  // the text after the verb, for "type"
  int line = 0;
};

struct ScriptRun {
  std::string commandLine;
  int line = 0;
  std::vector<ScriptStep> steps;
};

// Names the run by its place in the script in a failure's report.
void PrintTo(const ScriptRun& run, std::ostream* out) {
  *out << "script.txt:" << run.line << " run " << run.commandLine;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::vector<ScriptRun> ReadScript() {
  std::ifstream in(kScreens / "script.txt");
  std::vector<ScriptRun> runs;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::size_t blank = line.find(' ');
    ScriptStep step;
    step.verb = line.substr(0, blank);
    step.rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    step.words = Words(step.rest);
    step.line = number;
    if (step.verb == "run") {
      std::string commandLine;
      for (const std::string& word : step.words) commandLine += (commandLine.empty() ? "" : " ") + word;
      runs.push_back(ScriptRun{commandLine, number, {}});
    } else if (!runs.empty()) {
      runs.back().steps.push_back(step);
    } else {
      ADD_FAILURE() << "script.txt:" << number << ": a step before the first run";
    }
  }
  return runs;
}

// The step of a script line, run by the driver while the program waits.
Step MakeStep(const ScriptStep& step) {
  const std::string where = "script.txt:" + std::to_string(step.line);
  const bool marked = step.words.size() == 2 && step.words[1] == "marks";
  if (step.verb == "screen" && (step.words.size() == 1 || marked)) {
    return [step, where, marked](HeadlessDriver& d) {
      SCOPED_TRACE(where);
      std::string screen = test_support::ScreenText(d);
      if (marked) screen += test_support::MarksSection(test_support::MarkedCells(platform::ScreenCells()));
      test_support::ExpectGoldenScreen(kScreens / (step.words[0] + ".txt"), screen);
    };
  }
  if (step.verb == "keys" && !step.words.empty()) {
    return [step, where](HeadlessDriver& d) {
      for (const std::string& key : step.words) EXPECT_TRUE(test_support::PressKey(d, key)) << where << ": no key " << key;
    };
  }
  if (step.verb == "type") {
    return [text = platform::Utf8ToAnsi(step.rest)](HeadlessDriver& d) { d.Type(text); };
  }
  if (step.verb == "right-click" && step.words.size() == 2) {
    const int row = std::atoi(step.words[0].c_str());
    const int column = std::atoi(step.words[1].c_str());
    return [row, column](HeadlessDriver& d) {
      d.ClickScreen((column - 1) * platform::kCellWidth + platform::kCellWidth / 2,
                    (row - 1) * platform::kCellHeight + platform::kCellHeight / 2, 1);
    };
  }
  return [where](HeadlessDriver&) { ADD_FAILURE() << where << ": a line the script does not know"; };
}

class ProgramScreens : public ProgramTest, public ::testing::WithParamInterface<ScriptRun> {
 protected:
  ProgramScreens() : ProgramTest(80, 24) {}
};

TEST_P(ProgramScreens, EqualTheGoldenScreens) {
  const ScriptRun& run = GetParam();
  SCOPED_TRACE("script.txt:" + std::to_string(run.line) + ": run " + run.commandLine);
  fs::copy_file(SALDORA_EXAMPLE_LEDGER_FILE, PathOf("1992.SDO"));
  std::ofstream(PathOf("ROSKA.SDO"), std::ios::binary) << "Ei kirjanpito, vaan muistilista.\n";
  // The magic, version 1.0 as a little-endian float, the rest of the header.
  std::ofstream(PathOf("VANHA.SDO"), std::ios::binary)
      << std::string("SLDW\0\0\0\x80\x3F\0\0\0\0\0\0", 15);
  std::vector<Step> steps;
  for (const ScriptStep& step : run.steps) steps.push_back(MakeStep(step));
  Run(run.commandLine, std::move(steps));
}

// A run is named after the first of its screens that no run before it
// showed: "cannot_open"; "unsaved_changes" for a run that starts on "start".
std::string RunName(const ::testing::TestParamInfo<ScriptRun>& info) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> chosen;
    std::vector<std::string> shown;
    for (const ScriptRun& run : ReadScript()) {
      std::string name = "line" + std::to_string(run.line);
      for (const ScriptStep& step : run.steps) {
        if (step.verb != "screen" || step.words.empty()) continue;
        if (std::find(shown.begin(), shown.end(), step.words[0]) != shown.end()) continue;
        name = step.words[0];
        for (char& c : name) {
          if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        break;
      }
      for (const ScriptStep& step : run.steps) {
        if (step.verb == "screen" && !step.words.empty()) shown.push_back(step.words[0]);
      }
      chosen.push_back(name);
    }
    return chosen;
  }();
  return info.index < names.size() ? names[info.index] : "line" + std::to_string(info.param.line);
}

INSTANTIATE_TEST_SUITE_P(Script, ProgramScreens, ::testing::ValuesIn(ReadScript()), RunName);

}  // namespace
}  // namespace program_test

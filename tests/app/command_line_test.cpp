// The command line of saldora: which words are options, where the file's
// name begins and how its words are joined, and what an unknown option
// reports.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace app {
namespace {

using Action = CommandLine::Action;

const char* ActionName(Action action) {
  switch (action) {
    case Action::kRun: return "run";
    case Action::kHelp: return "help";
    case Action::kVersion: return "version";
    case Action::kUsageError: return "usage error";
    case Action::kPrint: return "print";
    case Action::kJournal: return "journal";
  }
  return "?";
}

// The words after the program's own name, as the shell hands them over.
CommandLine Parse(std::initializer_list<const char*> words) {
  std::vector<const char*> argv{"saldora"};
  argv.insert(argv.end(), words);
  argv.push_back(nullptr);  // as main() receives it
  return ParseCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
}

std::string Shown(std::initializer_list<const char*> words) {
  std::string shown;
  for (const char* word : words) shown += std::string(shown.empty() ? "" : " ") + "[" + word + "]";
  return shown.empty() ? "(no words)" : shown;
}

TEST(CommandLine, WordsGiveTheActionAndTheFileName) {
  struct Case {
    std::initializer_list<const char*> words;
    Action action;
    const char* fileName;
  };
  const Case cases[] = {
      {{}, Action::kRun, ""},
      {{"1992.SDO"}, Action::kRun, "1992.SDO"},
      {{"/home/liisa/kirjat/1992.SDO"}, Action::kRun, "/home/liisa/kirjat/1992.SDO"},
      // An unquoted name with blanks comes as several words.
      {{"oma", "kirja.SDO"}, Action::kRun, "oma kirja.SDO"},
      {{"oma kirja.SDO"}, Action::kRun, "oma kirja.SDO"},
      {{"a", "b", "c.SDO"}, Action::kRun, "a b c.SDO"},
      // Every word counts, an empty one too: the blanks stay where they were.
      {{"a", "", "b.SDO"}, Action::kRun, "a  b.SDO"},
      {{"", "b.SDO"}, Action::kRun, " b.SDO"},
      // "--" ends the options, so a name may start with "-".
      {{"--"}, Action::kRun, ""},
      {{"--", "-x.SDO"}, Action::kRun, "-x.SDO"},
      {{"--", "--help"}, Action::kRun, "--help"},
      {{"--", "--"}, Action::kRun, "--"},
      {{"--", "-", "kirja.SDO"}, Action::kRun, "- kirja.SDO"},
      // A lone "-" is a name, not an option, and begins the name.
      {{"-"}, Action::kRun, "-"},
      {{"-", "--help"}, Action::kRun, "- --help"},
      // Once the name has begun, option-like words are part of it.
      {{"kirja.SDO", "--help"}, Action::kRun, "kirja.SDO --help"},
      {{"kirja.SDO", "--version"}, Action::kRun, "kirja.SDO --version"},
      {{"kirja.SDO", "--bogus"}, Action::kRun, "kirja.SDO --bogus"},
      {{"kirja.SDO", "--"}, Action::kRun, "kirja.SDO --"},
      // The first option decides; what follows it is not looked at.
      {{"--help"}, Action::kHelp, ""},
      {{"--version"}, Action::kVersion, ""},
      {{"--help", "--version"}, Action::kHelp, ""},
      {{"--version", "--help"}, Action::kVersion, ""},
      {{"--help", "kirja.SDO"}, Action::kHelp, ""},
      {{"--version", "--bogus"}, Action::kVersion, ""},
      {{"--", "--version"}, Action::kRun, "--version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Shown(c.words));
    const CommandLine line = Parse(c.words);
    EXPECT_STREQ(ActionName(line.action), ActionName(c.action));
    EXPECT_EQ(line.fileName, c.fileName);
    EXPECT_EQ(line.error, "");
  }
}

TEST(CommandLine, AnUnknownOptionIsAUsageErrorThatNamesIt) {
  struct Case {
    std::initializer_list<const char*> words;
    const char* option;
  };
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"-x", "kirja.SDO"}, "-x"},
      {{"-help"}, "-help"},              // options take two dashes
      {{"--help=yes"}, "--help=yes"},    // and no value
      {{"--Help"}, "--Help"},            // and are written in small letters
      {{"---"}, "---"},
      {{"--bogus", "--help"}, "--bogus"},  // the first wrong word stops the reading
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Shown(c.words));
    const CommandLine line = Parse(c.words);
    EXPECT_STREQ(ActionName(line.action), ActionName(Action::kUsageError));
    EXPECT_NE(line.error.find(std::string("'") + c.option + "'"), std::string::npos) << line.error;
    EXPECT_EQ(line.error.find('\n'), std::string::npos) << "the error is one line: " << line.error;
    EXPECT_EQ(line.fileName, "");
  }
}

TEST(CommandLine, TheFrontEndAndTheScale) {
  using FrontEnd = CommandLine::FrontEnd;
  struct Case {
    std::initializer_list<const char*> words;
    FrontEnd frontEnd;
    int scale;
    const char* fileName;
  };
  const Case cases[] = {
      {{"1992.SDO"}, FrontEnd::kChoose, 0, "1992.SDO"},
      {{"--gui", "1992.SDO"}, FrontEnd::kWindow, 0, "1992.SDO"},
      {{"--terminal"}, FrontEnd::kTerminal, 0, ""},
      // The last of the two counts, as when an alias already gives one.
      {{"--gui", "--terminal"}, FrontEnd::kTerminal, 0, ""},
      {{"--terminal", "--gui"}, FrontEnd::kWindow, 0, ""},
      {{"--scale", "2", "--gui", "a.SDO"}, FrontEnd::kWindow, 2, "a.SDO"},
      {{"--scale=1", "a.SDO"}, FrontEnd::kChoose, 1, "a.SDO"},
      {{"--scale", "1", "--scale", "2"}, FrontEnd::kChoose, 2, ""},
      // The value of --scale is its own word, never the file's name.
      {{"--scale", "2", "2"}, FrontEnd::kChoose, 2, "2"},
      // After the name has begun they are words of the name.
      {{"a.SDO", "--gui"}, FrontEnd::kChoose, 0, "a.SDO --gui"},
      {{"--", "--gui"}, FrontEnd::kChoose, 0, "--gui"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Shown(c.words));
    const CommandLine line = Parse(c.words);
    EXPECT_STREQ(ActionName(line.action), ActionName(Action::kRun)) << line.error;
    EXPECT_EQ(line.frontEnd, c.frontEnd);
    EXPECT_EQ(line.scale, c.scale);
    EXPECT_EQ(line.fileName, c.fileName);
  }
  // An option of help or version after them still decides.
  EXPECT_STREQ(ActionName(Parse({"--gui", "--help"}).action), ActionName(Action::kHelp));
}

TEST(CommandLine, AScaleOtherThanOneOrTwoIsAUsageError) {
  struct Case {
    std::initializer_list<const char*> words;
    const char* said;
  };
  const Case cases[] = {
      {{"--scale"}, "'--scale'"},
      {{"--scale", "3"}, "'3'"},
      {{"--scale", "0"}, "'0'"},
      {{"--scale", "1.5", "a.SDO"}, "'1.5'"},
      {{"--scale", "-1"}, "'-1'"},
      {{"--scale="}, "''"},
      {{"--scale=22"}, "'22'"},
      {{"--scale", "a.SDO"}, "'a.SDO'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Shown(c.words));
    const CommandLine line = Parse(c.words);
    EXPECT_STREQ(ActionName(line.action), ActionName(Action::kUsageError));
    EXPECT_NE(line.error.find(c.said), std::string::npos) << line.error;
    EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
    EXPECT_EQ(line.fileName, "");
  }
}

// main() prints these as they are; a missing line break would leave the
// shell's prompt on the last line.
TEST(CommandLine, HelpAndVersionTextsEndTheirLastLine) {
  for (const std::string& text : {HelpText(), VersionText()}) {
    SCOPED_TRACE(text);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
  }
  EXPECT_NE(HelpText().find("--help"), std::string::npos);
  EXPECT_NE(HelpText().find("--version"), std::string::npos);
  for (const char* word : {"--print", "--graphics", "--csv", "--journal", "list", "months", "accounts",
                           "account=N", "month=M"}) {
    EXPECT_NE(HelpText().find(word), std::string::npos) << word;
  }
  for (const char* option : {"--gui", "--terminal", "--scale"}) {
    EXPECT_NE(HelpText().find(option), std::string::npos) << option;
  }
}

TEST(CommandLine, TheOutputsTakeAViewTheirOptionsAndAFile) {
  struct Case {
    std::initializer_list<const char*> words;
    Action action;
    const char* view;
    bool graphics;
    bool csv;
    const char* fileName;
  };
  const Case cases[] = {
      {{"--print", "accounts", "1992.SDO"}, Action::kPrint, "accounts", false, false, "1992.SDO"},
      {{"--print", "list", "--csv", "oma", "kirja.SDO"}, Action::kPrint, "list", false, true, "oma kirja.SDO"},
      {{"--graphics", "--print", "month=12", "a.SDO"}, Action::kUsageError, "", false, false, ""},
      {{"--print", "month=1", "--graphics", "--csv", "a.SDO"}, Action::kPrint, "month=1", true, true, "a.SDO"},
      {{"--print", "account=Ruoka ja juoma", "a.SDO"}, Action::kPrint, "account=Ruoka ja juoma", false, false,
       "a.SDO"},
      {{"--print", "account=3", "--", "--a.SDO"}, Action::kPrint, "account=3", false, false, "--a.SDO"},
      {{"--journal", "a.SDO"}, Action::kJournal, "", false, false, "a.SDO"},
      // Help still wins where it stands among the options.
      {{"--print", "list", "--help"}, Action::kHelp, "list", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Shown(c.words));
    const CommandLine line = Parse(c.words);
    EXPECT_STREQ(ActionName(line.action), ActionName(c.action)) << line.error;
    if (c.action == Action::kUsageError) continue;
    EXPECT_EQ(line.view, c.view);
    EXPECT_EQ(line.graphics, c.graphics);
    EXPECT_EQ(line.csv, c.csv);
    EXPECT_EQ(line.fileName, c.fileName);
  }
}

TEST(CommandLine, AnOutputWithAWrongViewOrOptionOrWithoutAFileSaysWhat) {
  struct Case {
    std::initializer_list<const char*> words;
    const char* named;  // what the one-line error names
  };
  const Case cases[] = {
      {{"--print"}, "'--print'"},
      {{"--print", "tili", "a.SDO"}, "'tili'"},
      {{"--print", "month=0", "a.SDO"}, "'month=0'"},
      {{"--print", "month=13", "a.SDO"}, "'month=13'"},
      {{"--print", "month=1x", "a.SDO"}, "'month=1x'"},
      {{"--print", "month=", "a.SDO"}, "'month='"},
      {{"--print", "account=", "a.SDO"}, "'account='"},
      {{"--print", "list"}, "tiedosto"},
      {{"--journal"}, "tiedosto"},
      {{"--csv", "a.SDO"}, "'--csv'"},
      {{"--journal", "--graphics", "a.SDO"}, "'--graphics'"},
      {{"--print", "list", "--print", "months", "a.SDO"}, "'--print'"},
      {{"--journal", "--print", "list", "a.SDO"}, "'--print'"},
      {{"--print", "list", "--bogus", "a.SDO"}, "'--bogus'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Shown(c.words));
    const CommandLine line = Parse(c.words);
    EXPECT_STREQ(ActionName(line.action), ActionName(Action::kUsageError));
    EXPECT_NE(line.error.find(c.named), std::string::npos) << line.error;
    EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
  }
}

}  // namespace
}  // namespace app

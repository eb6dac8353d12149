// The terminal's conventions before the screen is set up: which terminal
// types are refused and how, NO_COLOR, and the notice of a terminal too
// small for the screen.
#include "platform/terminal_environment.h"
#include "platform/terminal_size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using terminal::CharacterSet;
using terminal::TerminalType;

// The flags are plain bools in a fixed order, so a generic type that is no paper terminal has to
// spell out the middle one: Found(true, false, true).
TerminalType Found(bool cursorAddressing, bool hardcopy = false, bool generic = false) {
  TerminalType type;
  type.lookup = TerminalType::Lookup::kFound;
  type.cursorAddressing = cursorAddressing;
  type.hardcopy = hardcopy;
  type.generic = generic;
  return type;
}

// Only the lookup result is set; the flags keep the defaults of TerminalType, and the message must
// then come from the lookup alone.
TerminalType NotFound(TerminalType::Lookup lookup) {
  TerminalType type;
  type.lookup = lookup;
  return type;
}

// An empty string means that the terminal will do. A null or empty TERM is paired with a perfectly
// usable type here, which shows that the missing name is enough for a refusal whatever the lookup
// says.
TEST(TerminalEnvironment, TerminalTypeProblems) {
  struct Case {
    const char* term;
    TerminalType type;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"xterm-256color", Found(true), ""},
      {nullptr, Found(true), "TERM names no terminal type; the program needs a full-screen terminal"},
      {"", Found(true), "TERM names no terminal type; the program needs a full-screen terminal"},
      {"xyzzy", NotFound(TerminalType::Lookup::kUnknown), "the terminal type \"xyzzy\" is not known to terminfo"},
      {"vt100", NotFound(TerminalType::Lookup::kNoDatabase),
       "no terminfo database to look up the terminal type \"vt100\" in"},
      {"dumb", Found(false), "the terminal type \"dumb\" cannot move the cursor about the screen"},
      // A paper terminal or a generic stand-in is refused even where its
      // entry names a cursor motion.
      {"tty33", Found(true, true), "the terminal type \"tty33\" cannot move the cursor about the screen"},
      {"dialup", Found(true, false, true), "the terminal type \"dialup\" cannot move the cursor about the screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term != nullptr ? c.term : "(unset)");
    const std::string problem = terminal::TerminalTypeProblem(c.term, c.type);
    EXPECT_EQ(problem, c.problem);
    // Holds for the accepted types as well as for the messages, so a reworded message cannot grow
    // a second line unnoticed.
    EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line";
  }
}

// The system's own terminfo entries, which every Debian system has.
TEST(TerminalEnvironment, LooksUpTheTerminfoDatabase) {
  // This goes through the real database, so the result depends on the machine: it needs entries
  // for both xterm and dumb.
  const TerminalType xterm = terminal::LookUpTerminalType("xterm");
  EXPECT_EQ(xterm.lookup, TerminalType::Lookup::kFound);
  EXPECT_TRUE(xterm.cursorAddressing);
  EXPECT_EQ(terminal::TerminalTypeProblem("xterm", xterm), "");

  // The entry for dumb exists, so the lookup succeeds; it is the missing cursor motion that gets
  // the type refused.
  const TerminalType dumb = terminal::LookUpTerminalType("dumb");
  EXPECT_EQ(dumb.lookup, TerminalType::Lookup::kFound);
  EXPECT_FALSE(dumb.cursorAddressing);
  EXPECT_NE(terminal::TerminalTypeProblem("dumb", dumb), "");

  // A missing name, an empty one and a null all count as unknown. None of them may come back as
  // kNoDatabase, which is kept for a system without any entries.
  EXPECT_EQ(terminal::LookUpTerminalType("no-such-terminal-type").lookup, TerminalType::Lookup::kUnknown);
  EXPECT_EQ(terminal::LookUpTerminalType("").lookup, TerminalType::Lookup::kUnknown);
  EXPECT_EQ(terminal::LookUpTerminalType(nullptr).lookup, TerminalType::Lookup::kUnknown);
}

// The value is not read as a yes or a no: "0", "no" and even a single space refuse colours just as
// "1" does.
TEST(TerminalEnvironment, NoColorRefusesColoursWhenSetAndNotEmpty) {
  struct Case {
    const char* value;
    bool refused;
  };
  const std::vector<Case> cases = {
      {nullptr, false}, {"", false}, {"1", true}, {"0", true}, {"no", true}, {" ", true},
  };
  for (const Case& c : cases) {
    // Adding a null pointer to a std::string is undefined, so the unset case gets its own label.
    SCOPED_TRACE(c.value != nullptr ? std::string("\"") + c.value + "\"" : "(unset)");
    EXPECT_EQ(terminal::ColorsRefused(c.value), c.refused);
  }
}

// Both limits are inclusive, and each must be met by itself: 40 x 12 is enough, while 200 x 11 and
// 39 x 100 are not, however large the other side is.
TEST(TerminalSize, TooSmallBelowFortyByTwelve) {
  struct Case {
    int columns;
    int rows;
    bool tooSmall;
  };
  const std::vector<Case> cases = {
      {40, 12, false}, {39, 12, true}, {40, 11, true}, {200, 11, true},
      {39, 100, true}, {80, 24, false}, {0, 0, true}, {1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    EXPECT_EQ(terminal::TooSmall(c.columns, c.rows), c.tooSmall);
  }
}

// The middle form is exactly 39 characters long, so it fits 39 columns and gives way at 38 to the
// next one, of 17. At 16 columns only "40 × 12" is left, with 7, and below that it is cut off: 5
// columns show "40 × ".
TEST(TerminalSize, NoticeIsTheLongestFormThatFits) {
  struct Case {
    int columns;
    int rows;
    CharacterSet set;
    // One element for each character, so the length can be compared with the columns. In UTF-8
    // each "ä" would count as two.
    std::u32string notice;
  };
  const std::vector<Case> cases = {
      {80, 8, CharacterSet::kUnicode,
       U"Pääte on liian pieni (80 × 8): suurenna se vähintään kokoon 40 × 12."},
      {39, 30, CharacterSet::kUnicode, U"Pääte on liian pieni: vähintään 40 × 12"},
      {38, 30, CharacterSet::kUnicode, U"Vähintään 40 × 12"},
      {16, 30, CharacterSet::kUnicode, U"40 × 12"},
      {7, 30, CharacterSet::kUnicode, U"40 × 12"},
      {5, 30, CharacterSet::kUnicode, U"40 × "},
      {0, 0, CharacterSet::kUnicode, U""},
      {-3, 0, CharacterSet::kUnicode, U""},
      {39, 30, CharacterSet::kNoBoxDrawing, U"Pääte on liian pieni: vähintään 40 × 12"},
      // Without UTF-8 the letters are plain ASCII, as many as before.
      {39, 30, CharacterSet::kAscii, U"Paate on liian pieni: vahintaan 40 x 12"},
      {16, 30, CharacterSet::kAscii, U"40 x 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    const std::u32string notice = terminal::SmallTerminalNotice(c.columns, c.rows, c.set);
    EXPECT_TRUE(notice == c.notice) << "a notice of " << notice.size() << " characters";
    // A negative width allows no characters at all. The size is cast to int to keep the comparison
    // signed.
    EXPECT_LE(static_cast<int>(notice.size()), c.columns < 0 ? 0 : c.columns);
  }
}

}  // namespace
}  // namespace platform

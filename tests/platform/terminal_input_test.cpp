// The terminal input decoder: the program's accelerator keys as ncurses key
// codes and as raw xterm sequences, Alt+letter with and without the Alt
// wait running out, typed characters to Windows-1252, and mouse reports.
#include "platform/terminal_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/virtual_keys.h"
#include "tests/platform/key_names.h"
#include "tests/platform/terminal_test_support.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace platform {
namespace {

using namespace terminal_test;

// "Ctrl+Alt+Shift+F2", then the character typed, if any, in hex.
std::string Describe(const Outcome& o) {
  // These two checks come first because the event is only looked at for input that was accepted.
  if (o.decoded == Decoded::kIgnored) return "ignored";
  if (o.decoded == Decoded::kRejected) return "rejected";
  // A mouse event in a key table then shows up as a plain mismatch, instead of its unused key
  // fields being printed.
  if (o.event.kind != InputEvent::Kind::kKey) return "not a key";
  const KeyEvent& k = o.event.key;
  std::string s;
  if (k.control) s += "Ctrl+";
  if (k.alt) s += "Alt+";
  if (k.shift) s += "Shift+";
  s += KeyName(k.virtualKey);
  if (k.character != 0) {
    char hex[8];
    std::snprintf(hex, sizeof hex, " %02X", k.character);
    s += hex;
  }
  return s;
}

// Every outcome gets its place in the list, the ignored and rejected ones too, so a table also
// pins down how many outcomes the input breaks into.
std::string DescribeAll(const std::vector<Outcome>& outcomes) {
  std::string s;
  for (const Outcome& o : outcomes) s += (s.empty() ? "" : ", ") + Describe(o);
  return s;
}

// The input is a list of pieces because timing matters: a Pause between two Texts is the wait
// after an Esc running out, and the same bytes without it can mean another key.
struct KeyCase {
  std::string label;
  std::vector<Piece> input;
  std::string expected;
};

// The whole list is compared as one string, so a missing or surplus key fails the case just as a
// wrong one does.
void RunKeyCases(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(DescribeAll(DecodeAll(c.input)), c.expected);
  }
}

// The codes run in blocks of twelve: 13 to 24 are Shift, 25 to 36 Ctrl, 37 to 48 Ctrl+Shift, 49 to
// 60 Alt, and from 61 Alt+Shift. So 38 is 36 + 2, Ctrl+Shift+F2, and 62 is 60 + 2, Alt+Shift+F2.
// The code space for function keys ends at 63, which leaves Alt+Shift only its first three keys.
TEST(TerminalInput, AcceleratorKeysAsKeyCodes) {
  RunKeyCases({
      {"F1", {Code(KEY_F(1))}, "F1"},
      {"F10", {Code(KEY_F(10))}, "F10"},
      {"F12", {Code(KEY_F(12))}, "F12"},
      {"Shift+F4", {Code(KEY_F(16))}, "Shift+F4"},
      {"Shift+F6", {Code(KEY_F(18))}, "Shift+F6"},
      {"Shift+F7", {Code(KEY_F(19))}, "Shift+F7"},
      {"Ctrl+F1", {Code(KEY_F(25))}, "Ctrl+F1"},
      {"Ctrl+F2", {Code(KEY_F(26))}, "Ctrl+F2"},
      {"Ctrl+Shift+F2", {Code(KEY_F(38))}, "Ctrl+Shift+F2"},
      {"Alt+F2", {Code(KEY_F(50))}, "Alt+F2"},
      {"Alt+Shift+F2", {Code(KEY_F(62))}, "Alt+Shift+F2"},
      {"Alt+Shift+F3, the last code", {Code(KEY_F(63))}, "Alt+Shift+F3"},
      // No code exists for it; Esc before Ctrl+Shift+F2 is how Alt comes.
      {"Ctrl+Alt+Shift+F2 as Esc and a code", {Text("\x1b"), Code(KEY_F(38))},
       "Ctrl+Alt+Shift+F2"},
      {"F0 and past F63", {Code(KEY_F(0)), Code(KEY_F(64))}, "ignored, ignored"},
  });
  // The unshifted block in full, since the table above has only some of its keys.
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(DescribeAll(DecodeAll({Code(KEY_F(n))})), "F" + std::to_string(n));
  }
}

// The number after the semicolon is 1 plus a sum of Shift 1, Alt 2, Ctrl 4 and Meta 8. So 5 is
// Ctrl, 8 is 1 + 1 + 2 + 4, all three, and 9 is Meta, taken as Alt. A sequence that is not
// understood must be swallowed whole as one ignored outcome, or its remaining bytes would appear
// as typed characters. One cut short by the wait is dropped too, and the "a" after it is a key
// again.
TEST(TerminalInput, AcceleratorKeysAsXtermSequences) {
  RunKeyCases({
      {"F1 SS3", {Text("\x1bOP")}, "F1"},
      {"F4 CSI", {Text("\x1b[S")}, "F4"},
      {"F5", {Text("\x1b[15~")}, "F5"},
      {"F10", {Text("\x1b[21~")}, "F10"},
      {"F12", {Text("\x1b[24~")}, "F12"},
      {"Shift+F4", {Text("\x1b[1;2S")}, "Shift+F4"},
      {"Shift+F6", {Text("\x1b[17;2~")}, "Shift+F6"},
      {"Shift+F7", {Text("\x1b[18;2~")}, "Shift+F7"},
      {"Ctrl+F1", {Text("\x1b[1;5P")}, "Ctrl+F1"},
      {"Ctrl+F2", {Text("\x1b[1;5Q")}, "Ctrl+F2"},
      {"Alt+F2", {Text("\x1b[1;3Q")}, "Alt+F2"},
      {"Alt+Shift+F2", {Text("\x1b[1;4Q")}, "Alt+Shift+F2"},
      {"Ctrl+Alt+Shift+F2", {Text("\x1b[1;8Q")}, "Ctrl+Alt+Shift+F2"},
      {"Meta counts as Alt", {Text("\x1b[1;9Q")}, "Alt+F2"},
      {"Shift+F2 as SS3 with a digit", {Text("\x1bO2Q")}, "Shift+F2"},
      {"Linux console F1 and F5", {Text("\x1b[[A\x1b[[E")}, "F1, F5"},
      {"Esc before a sequence adds Alt", {Text("\x1b\x1b[1;2S")}, "Alt+Shift+F4"},
      {"an unknown final byte", {Text("\x1b[1;2y")}, "ignored"},
      {"an unknown number", {Text("\x1b[99~")}, "ignored"},
      {"a private sequence", {Text("\x1b[?1;2c")}, "ignored"},
      {"cut short by the wait", {Text("\x1b[1;"), Pause(), Text("a")}, "ignored, A 61"},
  });
}

// Different bytes and codes for one key must give the same character: 7F and 08 both become
// Backspace 08. The codes from 600 on lie above the fixed curses range, so such a key is known
// only by its name, whose last digit is the xterm modifier number: kNXT7 is 1 + 2 + 4,
// Ctrl+Alt+PgDn. Unlike in the raw sequences, 9 is not accepted here, nor is a name without a
// digit.
TEST(TerminalInput, EditingAndMovingKeys) {
  RunKeyCases({
      {"Enter, as nonl() gives it and as ^J", {Text("\r\n"), Code(KEY_ENTER)},
       "Enter 0D, Enter 0D, Enter 0D"},
      {"Tab and Shift+Tab", {Text("\t"), Code(KEY_BTAB), Text("\x1b[Z")},
       "Tab 09, Shift+Tab 09, Shift+Tab 09"},
      {"Backspace three ways", {Text("\x7f\b"), Code(KEY_BACKSPACE)},
       "Backspace 08, Backspace 08, Backspace 08"},
      {"Esc alone, when the wait runs out", {Text("\x1b"), Pause(), Text("x")}, "Esc 1B, X 78"},
      {"Esc at the end of input", {Text("\x1b")}, "Esc 1B"},
      {"the codes", {Code(KEY_DC), Code(KEY_IC), Code(KEY_HOME), Code(KEY_END), Code(KEY_PPAGE),
                     Code(KEY_NPAGE), Code(KEY_UP), Code(KEY_DOWN), Code(KEY_LEFT), Code(KEY_RIGHT)},
       "Delete, Insert, Home, End, PgUp, PgDn, Up, Down, Left, Right"},
      {"shifted codes", {Code(KEY_SR), Code(KEY_SF), Code(KEY_SLEFT), Code(KEY_SRIGHT),
                         Code(KEY_SHOME), Code(KEY_SEND), Code(KEY_SDC)},
       "Shift+Up, Shift+Down, Shift+Left, Shift+Right, Shift+Home, Shift+End, Shift+Delete"},
      {"extended names", {Code(600, "kUP5"), Code(601, "kDN3"), Code(602, "kRIT6"),
                          Code(603, "kDC2"), Code(604, "kNXT7")},
       "Ctrl+Up, Alt+Down, Ctrl+Shift+Right, Shift+Delete, Ctrl+Alt+PgDn"},
      {"extended names that are no key", {Code(605, "kUP9"), Code(606, "kUP"), Code(607, "kxOUT")},
       "ignored, ignored, ignored"},
      {"raw arrows and tilde keys", {Text("\x1b[A\x1bOB\x1b[1;5C\x1b[1;2D\x1b[H\x1b[F")},
       "Up, Down, Ctrl+Right, Shift+Left, Home, End"},
      {"raw tilde keys", {Text("\x1b[2~\x1b[3~\x1b[5;5~\x1b[6~\x1b[1~\x1b[4~")},
       "Insert, Delete, Ctrl+PgUp, PgDn, Home, End"},
      {"Alt+Up as ncurses sends it after an Esc", {Text("\x1b"), Code(KEY_UP)}, "Alt+Up"},
  });
}

// Bytes 01 to 1A are Ctrl with a letter, found by adding 40 hex: 1A becomes 5A, Z. An Esc is
// ambiguous, since it is a key itself, a prefix for Alt and the start of a sequence; what follows,
// or the wait running out, decides. So ESC [ alone is Alt+[ only after the wait. The literals are
// split as "\x1b" "f" because a hex escape takes in all hex digits after it, and the null byte
// needs an explicit length of 1.
TEST(TerminalInput, CtrlLettersAndAltLetters) {
  RunKeyCases({
      {"Ctrl+A, Ctrl+C, Ctrl+Z", {Text("\x01\x03\x1a")}, "Ctrl+A, Ctrl+C, Ctrl+Z"},
      {"Ctrl+Space", {Text(std::string(1, '\0'))}, "Ctrl+Space"},
      {"the other control characters", {Text("\x1c\x1f")}, "ignored, ignored"},
      {"Alt+f within the wait", {Text("\x1b" "f")}, "Alt+F 66"},
      {"Alt+Shift+F within the wait", {Text("\x1b" "F")}, "Alt+Shift+F 46"},
      {"Alt+digit", {Text("\x1b" "3")}, "Alt+3 33"},
      {"Alt+ä", {Text("\x1b" "ä")}, "Alt+none E4"},
      {"Esc, then f after the wait", {Text("\x1b"), Pause(), Text("f")}, "Esc 1B, F 66"},
      {"Alt+[ and Alt+O when the wait runs out",
       {Text("\x1b["), Pause(), Text("\x1bO"), Pause()}, "Alt+none 5B, Alt+Shift+O 4F"},
      {"Alt+Ctrl+X", {Text("\x1b\x18")}, "Ctrl+Alt+X"},
      {"two Escs at once, as tmux sends them", {Text("\x1b\x1b")}, "Esc 1B, Esc 1B"},
      {"two Escs and a letter", {Text("\x1b\x1bx")}, "Esc 1B, Alt+X 78"},
      {"three Escs", {Text("\x1b\x1b\x1b"), Pause()}, "Esc 1B, Esc 1B, Esc 1B"},
      {"Esc, then Alt+Up in ESC ESC form", {Text("\x1b"), Pause(), Text("\x1b\x1b[A")},
       "Esc 1B, Alt+Up"},
      {"Alt+Enter", {Text("\x1b\r")}, "Alt+Enter"},
  });
}

// A terminal sends only the character, so Shift is worked out from it: "Z" implies Shift, but "!"
// does not, since its key depends on the layout. Rejection is per character, not per byte: the
// emoji's four bytes give one outcome. U+0080 must not slip through as byte 80, which is the euro
// sign in Windows-1252.
TEST(TerminalInput, TypedCharactersBecomeWindows1252) {
  RunKeyCases({
      {"ASCII", {Text("aZ5 !")}, "A 61, Shift+Z 5A, 5 35, Space 20, none 21"},
      {"Finnish and others", {Text("äöåÄé€")}, "none E4, none F6, none E5, none C4, none E9, none 80"},
      {"typographic quotes", {Text("“”–")}, "none 93, none 94, none 96"},
      {"what 1252 lacks", {Text("ąЖ😀")}, "rejected, rejected, rejected"},
      {"C1 controls, no characters of 1252", {Text("\xc2\x80\xc2\x9f")}, "rejected, rejected"},
      {"the replacement character", {Text("\xef\xbf\xbd")}, "rejected"},
  });
}

// The fields from action on are compared only when decoded is kAccepted; for an ignored report
// they have no effect.
struct MouseCase {
  std::string label;
  std::string input;
  Decoded decoded;
  MouseEvent::Action action;
  int button;
  int x;
  int y;
  bool shift;
  bool control;
};

TEST(TerminalInput, MouseReports) {
  using A = MouseEvent::Action;
  // A position is the middle of a cell of 8 by 16: column 10, row 5 gives 9 * 8 + 4 = 76 and 4 *
  // 16 + 8 = 72. In the button number 4 is Shift, 16 Ctrl, 32 motion and 64 the wheel, so 20 is a
  // left click with both modifiers and 34 a drag with the right button. X10 reports add 32 to each
  // value: 23 hex is column 3. Their release names no button and is expected as the left one. The
  // huge column is capped, so that the multiplication cannot overflow.
  const std::vector<MouseCase> cases = {
      {"SGR left press at the top-left cell", "\x1b[<0;1;1M", Decoded::kAccepted, A::kDown, 0, 4, 8, false, false},
      {"SGR left release", "\x1b[<0;10;5m", Decoded::kAccepted, A::kUp, 0, 76, 72, false, false},
      {"SGR right press", "\x1b[<2;3;2M", Decoded::kAccepted, A::kDown, 1, 20, 24, false, false},
      {"SGR right release", "\x1b[<2;3;2m", Decoded::kAccepted, A::kUp, 1, 20, 24, false, false},
      {"past column 223", "\x1b[<0;300;40M", Decoded::kAccepted, A::kDown, 0, 299 * 8 + 4, 39 * 16 + 8, false, false},
      {"a drag with the left button", "\x1b[<32;12;7M", Decoded::kAccepted, A::kMove, 0, 92, 104, false, false},
      {"a drag with the right button", "\x1b[<34;12;7M", Decoded::kAccepted, A::kMove, 1, 92, 104, false, false},
      {"motion without a button", "\x1b[<35;2;2M", Decoded::kAccepted, A::kMove, 0, 12, 24, false, false},
      {"wheel up", "\x1b[<64;5;5M", Decoded::kAccepted, A::kWheelUp, 0, 36, 72, false, false},
      {"wheel down", "\x1b[<65;5;5M", Decoded::kAccepted, A::kWheelDown, 0, 36, 72, false, false},
      {"Shift and Ctrl with a click", "\x1b[<20;1;1M", Decoded::kAccepted, A::kDown, 0, 4, 8, true, true},
      {"X10 press at column 3 row 2", "\x1b[M\x20\x23\x22", Decoded::kAccepted, A::kDown, 0, 20, 24, false, false},
      {"X10 release", "\x1b[M\x23\x23\x22", Decoded::kAccepted, A::kUp, 0, 20, 24, false, false},
      {"the middle button", "\x1b[<1;5;5M", Decoded::kIgnored, A::kMove, 0, 0, 0, false, false},
      {"a wheel release", "\x1b[<64;5;5m", Decoded::kIgnored, A::kMove, 0, 0, 0, false, false},
      {"sideways wheel", "\x1b[<66;5;5M", Decoded::kIgnored, A::kMove, 0, 0, 0, false, false},
      {"extra buttons", "\x1b[<128;5;5M", Decoded::kIgnored, A::kMove, 0, 0, 0, false, false},
      {"too few numbers", "\x1b[<0;5M", Decoded::kIgnored, A::kMove, 0, 0, 0, false, false},
      {"a huge column stays in range", "\x1b[<0;99999999999;1M", Decoded::kAccepted, A::kDown, 0, 99999 * 8 + 4, 8, false, false},
  };
  for (const MouseCase& c : cases) {
    SCOPED_TRACE(c.label);
    // 1234 is the time handed in with the input; the decoder must pass it on unchanged to the
    // event, which is checked at the end of the loop.
    const std::vector<Outcome> out = DecodeAll({Text(c.input)}, 1234);
    // Fatal, because out[0] is read next. It also means that an ignored report must leave exactly
    // one outcome and no stray characters. A failure here ends the whole test, not just this case.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].decoded, c.decoded);
    if (c.decoded != Decoded::kAccepted) continue;
    const InputEvent& e = out[0].event;
    // The mouse fields mean something only for this kind, so nothing after this is worth comparing
    // if it differs.
    ASSERT_EQ(e.kind, InputEvent::Kind::kMouse);
    EXPECT_EQ(e.mouse.action, c.action);
    EXPECT_EQ(e.mouse.button, c.button);
    EXPECT_EQ(e.mouse.x, c.x);
    EXPECT_EQ(e.mouse.y, c.y);
    EXPECT_EQ(e.mouse.shift, c.shift);
    EXPECT_EQ(e.mouse.control, c.control);
    EXPECT_EQ(e.mouse.timeMs, 1234u);
  }
}

// A report ends at its final M or m. The "a" right behind the first must be neither swallowed nor
// taken for part of it, and the second report must be recognised afresh.
TEST(TerminalInput, KeysAfterAMouseReportAreTheirOwn) {
  const std::vector<Outcome> out = DecodeAll({Text("\x1b[<0;1;1Ma\x1b[<0;1;1m")});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].event.kind, InputEvent::Kind::kMouse);
  EXPECT_EQ(Describe(out[1]), "A 61");
  EXPECT_EQ(out[2].event.mouse.action, MouseEvent::Action::kUp);
}

}  // namespace
}  // namespace platform

// Edit fields through the headless driver: a person's editing keys, the
// selection, the limits of length and width, what the program sets, and the
// notifications the parent relies on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "tests/platform/control_test_support.h"

namespace platform::testing {
namespace {

// Drives an edit control with keys, mouse and messages and compares what can be seen of it from
// outside: its text, its selection, the notifications gathered in notes, and the beeps and caret
// the driver reports. Field makes the control, Do runs a step of input against the HeadlessDriver,
// and TextOf, SelectionOf and Changes read the result. Notes and beeps add up through a test, so a
// check on one step takes the difference from before it.
class EditTest : public ControlTest {
 protected:
  // The id 303 comes back in the notifications that tests compare, and the position (5, 1) is what
  // the expected screen places rest on: the first cell lies at screen column 6, row 3.
  HWND Field(DWORD style, int columns, const char* text = "") {
    return Control("EDIT", text, style | WS_BORDER | WS_TABSTOP, 303, 5, 1, columns);
  }

  // The buffer caps what comes back: a text of more than 255 characters would be cut.
  static std::string TextOf(HWND field) {
    char buffer[256];
    GetWindowText(field, buffer, sizeof buffer);
    return buffer;
  }

  struct Selection {
    uint32_t start;
    uint32_t end;
    friend bool operator==(const Selection&, const Selection&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Selection& s) {
      return out << s.start << ".." << s.end;
    }
  };
  // EM_GETSEL packs both ends into its result, the start in the low half and the end in the high
  // one. Equal ends mean a bare caret.
  static Selection SelectionOf(HWND field) {
    const LRESULT both = SendMessage(field, EM_GETSEL, 0, 0);
    return Selection{LOWHALF(both), HIGHHALF(both)};
  }

  std::size_t Changes() const { return NotesWithCode(EN_CHANGE).size(); }
};

TEST_F(EditTest, PuttingTextIntoTheFieldCountsAsAChange) {
  const HWND field = Field(ES_AUTOHSCROLL, 20, "0");
  EXPECT_EQ(Changes(), 0u);  // the text it is made with is no change
  EXPECT_EQ(TextOf(field), "0");
  SetWindowText(field, "Ruoka");
  SetWindowText(field, "Ruoka");  // the same text again is a change too
  SetWindowText(field, "");
  EXPECT_EQ(NotesWithCode(EN_CHANGE),
            std::vector<Notification>(3, Notification{303, EN_CHANGE, field}));
  SetWindowText(field, "Kauppa");
  EXPECT_EQ(TextOf(field), "Kauppa");
  EXPECT_EQ(GetWindowTextLength(field), 6);
  EXPECT_EQ(SelectionOf(field), (Selection{0, 0}));
  // A short buffer gets as much as fits, NUL-terminated.
  char small[4];
  EXPECT_EQ(GetWindowText(field, small, sizeof small), 3);
  EXPECT_STREQ(small, "Kau");
}

// One person editing a field, key after key: each step's text, selection
// and the notifications of change it caused.
TEST_F(EditTest, EditingKeysChangeTextAndSelectionAndReportEveryChange) {
  const HWND field = Field(ES_AUTOHSCROLL, 20);
  SetFocus(field);
  // Drops what taking the focus reported, so that notes holds just the effects of the keys.
  notes.clear();
  struct Step {
    const char* name;
    std::function<void(HeadlessDriver&)> keys;
    std::string text;
    Selection selection;
    std::size_t changes;
  };
  // The steps run on one field in this order, each from the text and selection the one before
  // left, so adding or moving a step changes the expectations after it. Typing over a selection
  // counts as a single change, not as a removal and an insertion.
  const std::vector<Step> steps = {
      {"typing", [](HeadlessDriver& d) { d.Type("Ruoka"); }, "Ruoka", {5, 5}, 5},
      {"Backspace", [](HeadlessDriver& d) { d.Key(VK_BACK); }, "Ruok", {4, 4}, 1},
      {"Home", [](HeadlessDriver& d) { d.Key(VK_HOME); }, "Ruok", {0, 0}, 0},
      {"Delete", [](HeadlessDriver& d) { d.Key(VK_DELETE); }, "uok", {0, 0}, 1},
      {"Backspace at the start", [](HeadlessDriver& d) { d.Key(VK_BACK); }, "uok", {0, 0}, 0},
      {"Right", [](HeadlessDriver& d) { d.Key(VK_RIGHT); }, "uok", {1, 1}, 0},
      {"Shift+End", [](HeadlessDriver& d) { d.Key(VK_END, true); }, "uok", {1, 3}, 0},
      {"typing over the selection", [](HeadlessDriver& d) { d.Type("X"); }, "uX", {2, 2}, 1},
      {"End then Delete", [](HeadlessDriver& d) {
         d.Key(VK_END);
         d.Key(VK_DELETE);
       }, "uX", {2, 2}, 0},
      {"typing at the end", [](HeadlessDriver& d) { d.Type("yz"); }, "uXyz", {4, 4}, 2},
      {"Shift+Left twice", [](HeadlessDriver& d) {
         d.Key(VK_LEFT, true);
         d.Key(VK_LEFT, true);
       }, "uXyz", {2, 4}, 0},
      {"Left ends the selection at its start", [](HeadlessDriver& d) { d.Key(VK_LEFT); }, "uXyz", {2, 2}, 0},
      {"Shift+Home", [](HeadlessDriver& d) { d.Key(VK_HOME, true); }, "uXyz", {0, 2}, 0},
      {"Shift+Right narrows it", [](HeadlessDriver& d) { d.Key(VK_RIGHT, true); }, "uXyz", {1, 2}, 0},
      {"Right ends the selection at its end", [](HeadlessDriver& d) { d.Key(VK_RIGHT); }, "uXyz", {2, 2}, 0},
      {"Shift+Right then Delete", [](HeadlessDriver& d) {
         d.Key(VK_RIGHT, true);
         d.Key(VK_DELETE);
       }, "uXz", {2, 2}, 1},
      {"Shift+Home then Backspace", [](HeadlessDriver& d) {
         d.Key(VK_HOME, true);
         d.Key(VK_BACK);
       }, "z", {0, 0}, 1},
      {"Ctrl+Right and Ctrl+Left by words", [](HeadlessDriver& d) {
         // The eight typed characters give the eight changes and put the caret at 9. Ctrl+Left
         // goes to 5, the start of "kana"; with Shift added it goes on to 2, the start of "ja",
         // selecting 2..5.
         d.Key(VK_END);
         d.Type(" ja kana");
         d.Key(VK_LEFT, false, true);
         d.Key(VK_LEFT, true, true);
       }, "z ja kana", {2, 5}, 8},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const std::size_t before = Changes();
    Do(step.keys);
    EXPECT_EQ(TextOf(field), step.text);
    EXPECT_EQ(SelectionOf(field), step.selection);
    EXPECT_EQ(Changes() - before, step.changes);
  }
  EXPECT_EQ(driver.Beeps(), 0);
}

TEST_F(EditTest, ALimitOf34RefusesThe35thCharacterWithABeep) {
  const HWND field = Field(ES_AUTOHSCROLL, 30);
  SendMessage(field, EM_LIMITTEXT, 34, 0);
  SetFocus(field);
  const std::string typed = "Kauppa: ruokaa ja pesuaineita, kaksi";  // 36 characters
  // 36 characters against a limit of 34: the last two are refused with a beep apiece and report no
  // change, hence 34 changes.
  Do([&](HeadlessDriver& d) { d.Type(typed); });
  EXPECT_EQ(TextOf(field), typed.substr(0, 34));
  EXPECT_EQ(driver.Beeps(), 2);
  EXPECT_EQ(Changes(), 34u);
  // Typing over a selection keeps the length, so it is let in.
  Do([](HeadlessDriver& d) {
    // Selects the 34th character, so the length goes 34 - 1 + 1 and stays within the limit.
    d.Key(VK_LEFT, true);
    d.Type("!");
  });
  EXPECT_EQ(TextOf(field), typed.substr(0, 33) + "!");
  EXPECT_EQ(driver.Beeps(), 2);
  // The program's own text is not cut to the limit.
  SetWindowText(field, typed.c_str());
  EXPECT_EQ(TextOf(field), typed);
}

TEST_F(EditTest, WithoutAutomaticScrollAFieldTakesOnlyWhatItsWidthShows) {
  struct Case {
    const char* name;
    DWORD style;
    std::string text;
    int beeps;
    std::string shown;  // the field's ten cells after the typing
  };
  const Case cases[] = {
      {"fixed", 0, "11.05.1992", 1, "11.05.1992"},
      {"scrolling", ES_AUTOHSCROLL, "11.05.19925", 0, ".05.19925 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int beepsBefore = driver.Beeps();
    const HWND field = Field(c.style, 10);
    SetFocus(field);
    // Eleven characters for ten cells. The fixed field refuses the eleventh. The scrolling one
    // keeps it and shifts its view until the caret behind the last character has a cell: the view
    // starts at index 2 and shows nine characters and a blank.
    Do([](HeadlessDriver& d) { d.Type("11.05.19925"); });
    EXPECT_EQ(TextOf(field), c.text);
    EXPECT_EQ(driver.Beeps() - beepsBefore, c.beeps);
    // The field's cells are screen columns 6 .. 15 of row 3.
    EXPECT_EQ(ScreenText(6, 3, 10), c.shown);
    const DisplayState& state = driver.LastDisplayState();
    EXPECT_TRUE(state.caretShown);
    EXPECT_EQ(state.caretRow, 3);
    EXPECT_EQ(state.caretColumn, 15);  // after the last character, on the field's last cell
    Do([](HeadlessDriver& d) { d.Key(VK_HOME); });
    EXPECT_EQ(ScreenText(6, 3, 10), "11.05.1992");
    EXPECT_EQ(driver.LastDisplayState().caretColumn, 6);
    DestroyWindow(field);
  }
}

TEST_F(EditTest, SetSelTakesStartAndEndWithMinusOneForTheEnd) {
  const HWND field = Field(ES_AUTOHSCROLL, 20, "Ruoka");
  struct Case {
    const char* name;
    LPARAM request;
    Selection selection;
  };
  const Case cases[] = {
      {"0, -1 selects all", MAKELPARAM(0, 0xFFFFFFFFu), {0, 5}},
      {"a part", MAKELPARAM(1, 3), {1, 3}},
      {"backwards", MAKELPARAM(4, 2), {2, 4}},
      {"past the end", MAKELPARAM(2, 99), {2, 5}},
      {"a start of -1 keeps only the caret", MAKELPARAM(0xFFFFFFFFu, 0), {5, 5}},
      {"collapsed", MAKELPARAM(3, 3), {3, 3}},
  };
  // The cases share one field, so a case starts from the selection the one before left: the start
  // of -1 follows 2..5 and collapses it to 5..5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendMessage(field, EM_SETSEL, 0, c.request);
    EXPECT_EQ(SelectionOf(field), c.selection);
  }
  // The whole text selected, as a dialog leaves a field the focus comes to:
  // the first key typed replaces it.
  SetFocus(field);
  SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFFFFFFu));
  Do([](HeadlessDriver& d) { d.Type("S"); });
  EXPECT_EQ(TextOf(field), "S");
}

TEST_F(EditTest, ReplaceSelInsertsWhatFitsTheLimit) {
  const HWND field = Field(ES_AUTOHSCROLL, 20, "abc");
  SendMessage(field, EM_LIMITTEXT, 5, 0);
  SendMessage(field, EM_SETSEL, 0, MAKELPARAM(1, 2));
  // The selected "b" makes way, which leaves two of the five characters allowed in use and room
  // for three: "XYZ" goes in, "W" is dropped without a beep, and the caret ends behind the
  // insertion at 4.
  SendMessage(field, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("XYZW"));
  EXPECT_EQ(TextOf(field), "aXYZc");
  EXPECT_EQ(SelectionOf(field), (Selection{4, 4}));
  EXPECT_EQ(Changes(), 1u);
  EXPECT_EQ(driver.Beeps(), 0);
  // Nothing in place of nothing is no change.
  SendMessage(field, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(""));
  EXPECT_EQ(Changes(), 1u);
}

TEST_F(EditTest, AnUppercaseFieldTurnsTypedAndSetTextToCapitals) {
  const HWND field = Field(ES_UPPERCASE | ES_AUTOHSCROLL, 20);
  SetFocus(field);
  // In Windows-1252 \xE4 and \xF6 are small letters and \xC4 and \xD6 their capitals, so the
  // conversion has to reach beyond ASCII; the space and the digit pass unchanged.
  Do([](HeadlessDriver& d) { d.Type("s\xE4hk\xF6 1"); });
  EXPECT_EQ(TextOf(field), "S\xC4HK\xD6 1");
  SetWindowText(field, "\xE5\xE4\xF6");
  EXPECT_EQ(TextOf(field), "\xC5\xC4\xD6");
}

TEST_F(EditTest, ControlCharactersAreNotText) {
  const HWND field = Field(ES_AUTOHSCROLL, 20, "a");
  SetFocus(field);
  SendMessage(field, EM_SETSEL, 0, MAKELPARAM(1, 1));
  // The last of these is a byte above ASCII that Windows-1252 leaves unassigned: being past 0x7F
  // is not enough to count as text, while the letter 0xE4 below is taken.
  for (const WPARAM c : {WPARAM{'\r'}, WPARAM{'\t'}, WPARAM{0x1B}, WPARAM{0x7F}, WPARAM{0x81}}) {
    SendMessage(field, WM_CHAR, c, 0);
  }
  SendMessage(field, WM_CHAR, 0xE4, 0);
  EXPECT_EQ(TextOf(field), "a\xE4");
  EXPECT_EQ(Changes(), 1u);
}

TEST_F(EditTest, TheFocusBringsTheCaretAndTheParentHearsOfIt) {
  const HWND field = Field(ES_AUTOHSCROLL, 20, "Ruoka");
  const HWND button = Control("BUTTON", "OK", BS_PUSHBUTTON, 1, 28, 1, 6);
  // The caret is placed before the field has the focus, and the place must survive getting it.
  SendMessage(field, EM_SETSEL, 0, MAKELPARAM(2, 2));
  Do([&](HeadlessDriver&) { SetFocus(field); });
  EXPECT_TRUE(driver.LastDisplayState().caretShown);
  EXPECT_EQ(driver.LastDisplayState().caretColumn, 6 + 2);
  EXPECT_EQ(driver.LastDisplayState().caretRow, 3);
  Do([&](HeadlessDriver&) { SetFocus(button); });
  EXPECT_FALSE(driver.LastDisplayState().caretShown);
  EXPECT_EQ(notes, (std::vector<Notification>{{303, EN_SETFOCUS, field}, {303, EN_KILLFOCUS, field}}));
}

TEST_F(EditTest, TheMousePlacesTheCaretAndDragsASelection) {
  const HWND field = Field(ES_AUTOHSCROLL, 20, "Ruoka");
  // Mouse points are pixels inside the field, 8 to a character: x = 19 falls in the third cell and
  // gives 2, x = 120 is beyond the five characters and is held at 5, and a drag from 8 to 24 spans
  // 1..3.
  struct Case {
    const char* name;
    std::function<void(HeadlessDriver&)> mouse;
    Selection selection;
  };
  const Case cases[] = {
      {"a click on the third character", [&](HeadlessDriver& d) { d.Click(field, 2 * 8 + 3, 8); }, {2, 2}},
      {"a click past the text", [&](HeadlessDriver& d) { d.Click(field, 15 * 8, 8); }, {5, 5}},
      {"a drag over two characters", [&](HeadlessDriver& d) { d.Drag(field, POINT{1 * 8, 8}, POINT{3 * 8, 8}); },
       {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Do(c.mouse);
    EXPECT_EQ(GetFocus(), field);
    EXPECT_EQ(SelectionOf(field), c.selection);
    // A capture left behind after the button goes up would keep sending the mouse to this field.
    EXPECT_EQ(GetCapture(), HWND{});
  }
}

}  // namespace
}  // namespace platform::testing

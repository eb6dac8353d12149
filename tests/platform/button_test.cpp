// Buttons through the headless driver: what a click, Space and the program's
// messages do to each kind, what reaches the parent, and the check-mark
// helpers of dialogs.
#include <gtest/gtest.h>

#include <vector>

#include "platform/buttons.h"
#include "platform/controls.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "tests/platform/control_test_support.h"

namespace platform::testing {
namespace {

using ButtonTest = ControlTest;

struct Kind {
  const char* name;
  DWORD style;
};

// The kinds that answer a click with BN_CLICKED. The group box is left out because it sends
// nothing; it has a test of its own below.
constexpr Kind kClickableKinds[] = {
    {"push button", BS_PUSHBUTTON},       {"default push button", BS_DEFPUSHBUTTON},
    {"check box", BS_CHECKBOX},           {"radio button", BS_RADIOBUTTON},
    {"automatic check box", BS_AUTOCHECKBOX}, {"automatic radio button", BS_AUTORADIOBUTTON},
};

// One button of each kind is made in turn, with the same id and place, and destroyed before the
// next. The fixture's notes pile up, so each round clears them; otherwise the second kind would be
// compared with four notifications instead of two.
TEST_F(ButtonTest, AClickOrSpaceOnTheFocusedButtonTellsTheParent) {
  for (const Kind& kind : kClickableKinds) {
    SCOPED_TRACE(kind.name);
    notes.clear();
    const HWND button = Control("BUTTON", "&Lis\xE4\xE4", kind.style | WS_TABSTOP, 7, 2, 1, 12);
    ASSERT_TRUE(button);
    Do([&](HeadlessDriver& d) { d.Click(button); });
    EXPECT_EQ(GetFocus(), button);  // a click also gives the focus
    Do([&](HeadlessDriver& d) { d.Key(VK_SPACE); });
    // One entry comes from the click and one from Space. Comparing whole entries also fixes the id
    // and the window handle that each carries.
    EXPECT_EQ(notes, (std::vector<Notification>{{7, BN_CLICKED, button}, {7, BN_CLICKED, button}}));
    DestroyWindow(button);
  }
}

TEST_F(ButtonTest, ADisabledButtonSendsNothing) {
  for (const Kind& kind : kClickableKinds) {
    SCOPED_TRACE(kind.name);
    notes.clear();
    const HWND button = Control("BUTTON", "OK", kind.style, 7, 2, 1, 12);
    EnableWindow(button, 0);
    Do([&](HeadlessDriver& d) { d.Click(button); });
    // BM_CLICK reaches the button without the mouse, so a disabled button has to refuse the
    // message as well as the input.
    SendMessage(button, BM_CLICK, 0, 0);
    // Space, were the focus left on it.
    SetFocus(button);
    Do([&](HeadlessDriver& d) { d.Key(VK_SPACE); });
    EXPECT_TRUE(notes.empty());
    // An automatic kind could turn its mark without telling the parent, and empty notes alone
    // would not show that.
    EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), 0);
    DestroyWindow(button);
  }
}

// The press lands at (4, 8) in each case and only the release point differs. The button is 12
// cells of 8 pixels, so x = 80 is still on it (80 < 96), x = 200 is past its right edge and y = 40
// is under it.
TEST_F(ButtonTest, OnlyAPressReleasedOverTheButtonIsAClick) {
  const HWND button = Control("BUTTON", "OK", BS_PUSHBUTTON, 7, 2, 1, 12);
  struct Case {
    const char* name;
    POINT release;  // client coordinates of the button
    std::size_t clicks;
  };
  const Case cases[] = {
      {"released on the button", POINT{80, 8}, 1},
      {"dragged off before release", POINT{200, 8}, 0},
      {"dragged below the button", POINT{20, 40}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notes.clear();
    Do([&](HeadlessDriver& d) { d.Drag(button, POINT{4, 8}, c.release); });
    EXPECT_EQ(notes.size(), c.clicks);
    // The capture has to be given up even when the release misses the button, or later mouse input
    // would keep going to it.
    EXPECT_EQ(GetCapture(), HWND{});
  }
}

// These two styles report a click but leave the mark to the program, which sets and clears it with
// BM_SETCHECK.
TEST_F(ButtonTest, ButtonsThatTheProgramChecksChangeOnlyWhenItChecksThem) {
  const HWND check = Control("BUTTON", "Grafiikka", BS_CHECKBOX, 313, 1, 1, 15);
  const HWND radio = Control("BUTTON", "Pvm", BS_RADIOBUTTON, 333, 1, 2, 15);
  for (const HWND button : {check, radio}) {
    SCOPED_TRACE(button == check ? "check box" : "radio button");
    notes.clear();
    Do([&](HeadlessDriver& d) {
      d.Click(button);
      d.Key(VK_SPACE);
    });
    EXPECT_EQ(notes.size(), 2u);
    EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), 0);
    SendMessage(button, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), 1);
    // The clicks above showed that input does not set a mark; this one shows that it does not
    // clear one either.
    Do([&](HeadlessDriver& d) { d.Click(button); });
    EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), 1);
    SendMessage(button, BM_SETCHECK, 0, 0);
    EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), 0);
  }
}

TEST_F(ButtonTest, AutomaticButtonsMarkThemselvesBeforeTheyTellTheParent) {
  const HWND box = Control("BUTTON", "Auto", BS_AUTOCHECKBOX, 10, 1, 0, 10);
  // Two groups of radio buttons; a click clears only its own group.
  const HWND a = Control("BUTTON", "A", BS_AUTORADIOBUTTON | WS_GROUP, 11, 1, 1, 10);
  // B and C carry no WS_GROUP, so they belong to the group that A opens. D has the flag and starts
  // the next group.
  const HWND b = Control("BUTTON", "B", BS_AUTORADIOBUTTON, 12, 1, 2, 10);
  const HWND c = Control("BUTTON", "C", BS_AUTORADIOBUTTON, 13, 1, 3, 10);
  const HWND other = Control("BUTTON", "D", BS_AUTORADIOBUTTON | WS_GROUP, 14, 1, 4, 10);
  SendMessage(a, BM_SETCHECK, 1, 0);
  SendMessage(other, BM_SETCHECK, 1, 0);
  std::vector<LRESULT> seenAtNotification;
  // The mark is read while the notification is being delivered. A button that told the parent
  // first and changed afterwards would put 0 here.
  onCommand = [&](const Notification& n) {
    seenAtNotification.push_back(SendMessage(n.control, BM_GETCHECK, 0, 0));
  };

  Do([&](HeadlessDriver& d) { d.Click(box); });
  Do([&](HeadlessDriver& d) { d.Click(b); });
  EXPECT_EQ(seenAtNotification, (std::vector<LRESULT>{1, 1}));
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
  // B's click takes the mark from A, in the same group. D keeps the mark it was given, because it
  // stands in the other group.
  EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), 1);
  // An automatic check box toggles, so the second click takes the mark away again.
  Do([&](HeadlessDriver& d) { d.Click(box); });
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 0);
}

TEST_F(ButtonTest, CheckRadioButtonChecksOneAndClearsTheRestOfItsRange) {
  const int ids[] = {333, 334, 335, 336, 337};
  // WS_GROUP on the first and last button makes 333 to 336 one group and leaves 337 in a group of
  // its own.
  for (int i = 0; i < 5; ++i) {
    Control("BUTTON", "x", BS_RADIOBUTTON | (i == 0 || i == 4 ? WS_GROUP : 0), ids[i], 1, i, 10);
  }
  // 337 lies outside the range passed below, so its mark must survive each case. 333 starts marked
  // to give the first case something to clear.
  CheckDlgButton(panel, 337, 1);
  CheckDlgButton(panel, 333, 1);
  struct Case {
    int check;
    std::vector<UINT> marks;  // 333 .. 337
  };
  // The cases build on each other, with no reset between them: checking 333 has to clear the 335
  // left by the first case, and checking 336 has to clear 333.
  const Case cases[] = {
      {335, {0, 0, 1, 0, 1}},
      {333, {1, 0, 0, 0, 1}},
      {336, {0, 0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check);
    EXPECT_TRUE(CheckRadioButton(panel, 333, 336, c.check));
    std::vector<UINT> marks;
    for (int id : ids) marks.push_back(IsDlgButtonChecked(panel, id));
    EXPECT_EQ(marks, c.marks);
  }
  // An id that no control has makes the setter return false, and the getter reports it as
  // unchecked.
  EXPECT_FALSE(CheckDlgButton(panel, 999, 1));
  EXPECT_EQ(IsDlgButtonChecked(panel, 999), 0u);
}

TEST_F(ButtonTest, AGroupBoxTakesNoFocusAndSendsNothing) {
  const HWND field = Control("EDIT", "", 0, 5, 20, 0, 10);
  const HWND group = Control("BUTTON", " &Lajittelu ", BS_GROUPBOX, -1, 1, 1, 15, 4);
  SetFocus(field);
  // Cleared after the focus is set, so that anything the edit field sends on gaining it is not
  // counted against the group box.
  notes.clear();
  Do([&](HeadlessDriver& d) { d.Click(group); });
  SendMessage(group, BM_CLICK, 0, 0);
  SendMessage(group, BM_SETCHECK, 1, 0);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(GetFocus(), field);
  EXPECT_EQ(SendMessage(group, BM_GETCHECK, 0, 0), 0);
}

TEST_F(ButtonTest, TheDialogManagerIsToldWhatKindEachControlIs) {
  struct Case {
    const char* name;
    const char* className;
    DWORD style;
    // Compared for equality, not as a mask, so a stray extra flag fails too. Dialog keyboard
    // handling relies on these codes, for instance to find the default button.
    LRESULT code;
  };
  const Case cases[] = {
      {"push button", "BUTTON", BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {"default push button", "BUTTON", BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {"check box", "BUTTON", BS_CHECKBOX, DLGC_BUTTON},
      {"automatic check box", "BUTTON", BS_AUTOCHECKBOX, DLGC_BUTTON},
      {"radio button", "BUTTON", BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {"automatic radio button", "BUTTON", BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {"group box", "BUTTON", BS_GROUPBOX, DLGC_STATIC},
      {"label", "STATIC", SS_LEFT, DLGC_STATIC},
      {"icon", "STATIC", SS_ICON, DLGC_STATIC},
      {"edit field", "EDIT", ES_AUTOHSCROLL, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND control = Control(c.className, "", c.style, 1, 1, 1, 10);
    EXPECT_EQ(SendMessage(control, WM_GETDLGCODE, 0, 0), c.code);
    DestroyWindow(control);
  }
}

// The six cells of "[ OK ]" sit in the middle of eight. The default form puts > and < where the
// inner blanks were, so the text stays in its place when the style changes.
TEST_F(ButtonTest, SetStyleSwitchesAPushButtonBetweenDefaultAndNot) {
  const HWND button = Control("BUTTON", "OK", BS_PUSHBUTTON, 1, 1, 1, 8);
  Run();
  EXPECT_EQ(ScreenText(2, 3, 8), " [ OK ] ");
  SendMessage(button, BM_SETSTYLE, 1, BS_DEFPUSHBUTTON);
  EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  // The change of kind must leave the window's other style bits alone; without WS_VISIBLE the
  // button would no longer be shown.
  EXPECT_EQ(GetWindowLong(button, GWL_STYLE) & WS_VISIBLE, WS_VISIBLE);
  Run();
  EXPECT_EQ(ScreenText(2, 3, 8), " [>OK<] ");
  SendMessage(button, BM_SETSTYLE, 1, BS_PUSHBUTTON);
  Run();
  EXPECT_EQ(ScreenText(2, 3, 8), " [ OK ] ");
}

}  // namespace
}  // namespace platform::testing

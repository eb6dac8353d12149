// What a person sees of the standard controls on the headless screen: a
// small window of every kind read as text, a person's clicks and keys with
// the screen after each, the colours the parent answers, focus, disabled
// and mnemonic marks, and the repaint after every change of state.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/buttons.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "tests/platform/control_test_support.h"

namespace platform::testing {
namespace {

constexpr int kField = 303;
constexpr int kGraphics = 313;
constexpr int kMatchCase = 382;
// CheckRadioButton takes a first and a last id and clears what lies between them, so the ids of
// the two radio buttons must stay next to each other.
constexpr int kByDate = 333;
constexpr int kByAmount = 334;

// Screen cells are client cells moved past the panel's frame and caption.
constexpr int kLeft = 1;
// Client cell (0, 0) is therefore screen cell (1, 2): the frame takes row 0 and the caption row 1.
constexpr int kTop = 2;

// Holds the sample dialog that most of the tests share. MakeControls creates the controls and
// keeps their handles but draws nothing, so a test can still set the focus, a colour answer or a
// command handler before the first Run. After Run or Do the test reads the cells back. Moving a
// control here shifts the columns, rows and screen lines written out in the tests below.
class ControlScreenTest : public ControlTest {
 protected:
  // A window with one control of every kind, laid out as a small dialog.
  void MakeControls() {
    // The numbers at the end are the column, row and width in client cells, and a height where the
    // control has more than one row.
    label = Control("STATIC", "&Tapahtuma:", SS_LEFT, -1, 0, 0, 11);
    field = Control("EDIT", "Ruoka", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, kField, 11, 0, 20);
    graphics = Control("BUTTON", "&Grafiikka", BS_CHECKBOX | WS_TABSTOP, kGraphics, 0, 1, 14);
    matchCase = Control("BUTTON", "&Kirjainkoko", BS_CHECKBOX | WS_TABSTOP, kMatchCase, 16, 1, 16);
    // The box covers client rows 2 to 5 and columns 0 to 13. The radio buttons start at column 1
    // and are twelve wide, so they fill the inside and leave the frame visible.
    group = Control("BUTTON", " &Lajittelu ", BS_GROUPBOX, -1, 0, 2, 14, 4);
    // WS_GROUP here and on the push button after the pair marks off the two radio buttons as one
    // group, by the usual dialog convention.
    byDate = Control("BUTTON", "Pvm", BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP, kByDate, 1, 3, 12);
    byAmount = Control("BUTTON", "&Summa", BS_RADIOBUTTON, kByAmount, 1, 4, 12);
    add = Control("BUTTON", "&Lis\xE4\xE4", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, IDOK, 17, 3, 11);
    exit = Control("BUTTON", "E&xit", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 17, 5, 11);
    counter = Control("STATIC", "1 / 3", SS_CENTER, 301, 30, 3, 7);
    kind = Control("STATIC", "Menot", SS_RIGHT, 324, 30, 4, 7);
    // These button styles are not the automatic ones, so the first marks are set by hand, like the
    // later ones.
    CheckDlgButton(panel, kMatchCase, 1);
    CheckRadioButton(panel, kByDate, kByAmount, kByDate);
  }

  // Takes client cells, while ScreenText and ScreenLine take screen positions. Callers of those
  // two have to add kLeft and kTop themselves.
  static const Cell& At(int clientColumn, int clientRow) {
    return ScreenCells().At(kLeft + clientColumn, kTop + clientRow);
  }

  HWND label, field, graphics, matchCase, group, byDate, byAmount, add, exit, counter, kind;
};

TEST_F(ControlScreenTest, AWindowOfControlsReadsAsText) {
  MakeControls();
  Run();
  // The ampersands are gone from the texts, and the 1252 bytes of the button's text read as
  // "Lisää". The button is eleven cells wide from client column 17 and its bracketed text takes
  // nine, which leaves a blank cell on either side. In fields of seven cells, "1 / 3" is centred
  // with one blank before it and "Menot" is pushed right with two.
  const std::vector<std::string> expected = {
      "╔══════════════════════════════════════╗",
      "║                Testi                 ║",
      "║Tapahtuma: Ruoka                      ║",
      "║[ ] Grafiikka   [X] Kirjainkoko       ║",
      "║┌ Lajittelu ─┐                        ║",
      "║│(•) Pvm     │    [>Lisää<]    1 / 3  ║",
      "║│( ) Summa   │                  Menot ║",
      "║└────────────┘    [ Exit ]            ║",
      "║                                      ║",
      "╚══════════════════════════════════════╝",
      "                                        ",
      "                                        ",
  };
  EXPECT_EQ(driver.ScreenLines(), expected);
}

TEST_F(ControlScreenTest, APersonClicksAndTypesAndTheProgramSetsTheMarks) {
  MakeControls();
  // The program checks its buttons itself, as the ledger's windows do.
  onCommand = [&](const Notification& n) {
    // The same notification comes from a mouse click and from Space, so one handler serves both of
    // the first two steps.
    if (n.code != BN_CLICKED) return;
    if (n.id == kGraphics) CheckDlgButton(panel, kGraphics, IsDlgButtonChecked(panel, kGraphics) ? 0 : 1);
    if (n.id == kByDate || n.id == kByAmount) CheckRadioButton(panel, kByDate, kByAmount, n.id);
  };
  struct Step {
    const char* name;
    std::function<void(HeadlessDriver&)> input;
    // Client row 1 with the check boxes is screen row 3, because the frame and the caption come
    // first.
    int row;  // screen row looked at
    std::string seen;
  };
  // The steps build on each other and cannot be reordered: Space acts on the check box that the
  // click before it focused, and the word typed over is the one typed a step earlier. The step
  // without input only looks at a second row, to see that the choice has left the other radio
  // button.
  const std::vector<Step> steps = {
      {"a click on Grafiikka checks it", [&](HeadlessDriver& d) { d.Click(graphics); }, 3,
       "║[X] Grafiikka   [X] Kirjainkoko       ║"},
      {"Space on it clears it again", [](HeadlessDriver& d) { d.Key(VK_SPACE); }, 3,
       "║[ ] Grafiikka   [X] Kirjainkoko       ║"},
      {"a click on Summa moves the choice", [&](HeadlessDriver& d) { d.Click(byAmount); }, 6,
       "║│(•) Summa   │                  Menot ║"},
      {"...away from Pvm", [](HeadlessDriver&) {}, 5, "║│( ) Pvm     │    [>Lisää<]    1 / 3  ║"},
      {"typing at the end of the field", [&](HeadlessDriver& d) {
         d.Click(field);
         d.Key(VK_END);
         d.Type(" ja kauppa");
       }, 2, "║Tapahtuma: Ruoka ja kauppa            ║"},
      {"a selected word typed over", [](HeadlessDriver& d) {
         // Left with both flags selects back over the last word, so typing "maito" replaces
         // "kauppa" and keeps " ja ".
         d.Key(VK_LEFT, true, true);
         d.Type("maito");
       }, 2, "║Tapahtuma: Ruoka ja maito             ║"},
      {"the program sets the counter", [&](HeadlessDriver&) { SetWindowText(counter, "2 / 3"); }, 5,
       "║│( ) Pvm     │    [>Lisää<]    2 / 3  ║"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Do(step.input);
    EXPECT_EQ(driver.ScreenLine(step.row), step.seen);
  }
  // The field starts at client column 11 and "Ruoka ja maito" has 14 characters, so the caret
  // stands at screen column 1 + 11 + 14 = 26, just past the text. Setting the counter afterwards
  // must not move it.
  EXPECT_EQ(driver.LastDisplayState().caretColumn, kLeft + 11 + 14);
}

TEST_F(ControlScreenTest, EveryControlAsksItsParentForColoursOfItsKind) {
  MakeControls();
  struct Question {
    WPARAM kind;
    bool context;
  };
  std::map<uint32_t, Question> asked;
  // Must be in place before Run, because the questions come while the controls are painted. A
  // control that asks again overwrites its earlier entry.
  colorAnswer = [&](WPARAM kind, HDC dc, HWND control) {
    asked[control.value] = Question{kind, static_cast<bool>(dc)};
    return LRESULT{0};  // no brush: the default colours
  };
  Run();
  // Check boxes, radio buttons and group boxes are all of the BUTTON class, so they ask with the
  // same kind as a push button.
  const struct {
    const char* name;
    HWND control;
    WPARAM kind;
  } expected[] = {
      {"edit field", field, CTLCOLOR_EDIT},     {"label", label, CTLCOLOR_STATIC},
      {"push button", add, CTLCOLOR_BTN},       {"check box", graphics, CTLCOLOR_BTN},
      {"radio button", byDate, CTLCOLOR_BTN},   {"group box", group, CTLCOLOR_BTN},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    // An ASSERT, since the lookups below would otherwise add an empty entry for a control that
    // never asked.
    ASSERT_TRUE(asked.count(e.control.value));
    EXPECT_EQ(asked[e.control.value].kind, e.kind);
    EXPECT_TRUE(asked[e.control.value].context);
  }
  // With no brush answered the defaults hold: text on paper.
  EXPECT_EQ(At(0, 0).background, GetSysColor(COLOR_WINDOW));
  // These window colours follow from the answer of 0. Where a test sets no answer, the same label
  // is expected on the button face.
  EXPECT_EQ(At(0, 0).foreground, GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(ControlScreenTest, TheParentsBrushAndTextColourPaintTheControl) {
  // As the main window answers for its check box: its own brush, a text
  // colour, and a transparent background mode.
  const HBRUSH workspace = CreateSolidBrush(RGB(10, 20, 30));
  colorAnswer = [&](WPARAM kind, HDC dc, HWND) -> LRESULT {
    if (kind != CTLCOLOR_BTN) return 0;
    // This colour differs from the brush on purpose: if the transparent mode were ignored, it
    // would show behind the text and fail the check at column 4.
    SetBkColor(dc, RGB(1, 2, 3));
    SetTextColor(dc, RGB(200, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    return static_cast<LRESULT>(workspace.value);
  };
  Control("BUTTON", "Grafiikka", BS_CHECKBOX, kGraphics, 0, 0, 15, 2);
  Run();
  // A check box two rows high uses the upper one for its text.
  EXPECT_EQ(ScreenText(kLeft, kTop, 13), "[ ] Grafiikka");
  // Column 14 is the last of the control's fifteen and lies past the 13 characters of text, so
  // only the brush can have coloured it, in the empty second row too.
  for (const int row : {0, 1}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(At(14, row).background, RGB(10, 20, 30));
  }
  EXPECT_EQ(At(4, 0).foreground, RGB(200, 0, 0));
  EXPECT_EQ(At(4, 0).background, RGB(10, 20, 30));
  // The test made the brush and deletes it itself, once the last Run that paints with it is over.
  DeleteObject(workspace);
}

TEST_F(ControlScreenTest, FieldsLabelsFocusDisabledAndMnemonicsShowInTheCells) {
  MakeControls();
  SetFocus(field);
  // Selects from position 1 up to but not including 3, the "uo" of "Ruoka". With the field at
  // column 11 that is columns 12 and 13, so column 14 is the first cell after the selection.
  SendMessage(field, EM_SETSEL, 0, MAKELPARAM(1, 3));
  EnableWindow(exit, 0);
  Run();
  const COLORREF paper = GetSysColor(COLOR_WINDOW);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  struct Case {
    const char* name;
    int column, row;  // client cells
    char32_t ch;
    COLORREF foreground, background;
    bool underline;
  };
  // The columns follow from the layout: a check box puts "[ ] " before its text, so its first
  // letter is four cells in. The Exit button starts at 17 and shows its bracket at 18, a blank at
  // 19, then "E" at 20 and the mnemonic "x" at 21.
  const Case cases[] = {
      {"label on the face", 1, 0, U'a', GetSysColor(COLOR_WINDOWTEXT), face, false},
      {"label's mnemonic", 0, 0, U'T', GetSysColor(COLOR_WINDOWTEXT), face, true},
      {"field on paper", 11, 0, U'R', GetSysColor(COLOR_WINDOWTEXT), paper, false},
      {"field's empty part on paper", 30, 0, U' ', paper, paper, false},
      {"selection in the focused field", 12, 0, U'u', GetSysColor(COLOR_HIGHLIGHTTEXT), highlight, false},
      {"after the selection", 14, 0, U'k', GetSysColor(COLOR_WINDOWTEXT), paper, false},
      {"disabled button grayed", 20, 5, U'E', GetSysColor(COLOR_GRAYTEXT), face, false},
      {"its mnemonic still marked", 21, 5, U'x', GetSysColor(COLOR_GRAYTEXT), face, true},
      {"check box mnemonic", 4, 1, U'G', GetSysColor(COLOR_WINDOWTEXT), face, true},
      {"group box mnemonic", 2, 2, U'L', GetSysColor(COLOR_WINDOWTEXT), face, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Cell& cell = At(c.column, c.row);
    EXPECT_EQ(cell.ch, c.ch);
    EXPECT_EQ(cell.foreground, c.foreground);
    EXPECT_EQ(cell.background, c.background);
    EXPECT_EQ(cell.underline, c.underline);
  }
  // The selection shows only while the field has the focus.
  Do([&](HeadlessDriver&) { SetFocus(add); });
  // Column 12 was highlighted a moment ago. Only the focus has changed since, not the selection
  // itself.
  EXPECT_EQ(At(12, 0).background, paper);
  // A focused button is highlighted, brackets and all.
  for (int column = 18; column <= 26; ++column) EXPECT_EQ(At(column, 3).background, highlight) << column;
  // The highlight covers the nine cells of "[>Lisää<]", columns 18 to 26, and not the margin of
  // the button at column 17.
  EXPECT_EQ(At(17, 3).background, face);
}

TEST_F(ControlScreenTest, EveryChangeOfStateRepaints) {
  MakeControls();
  Run();
  struct Case {
    const char* name;
    std::function<void()> change;
    std::function<void()> check;
  };
  // The cases run in order on one window and some need the one before: a radio button is enabled
  // after being disabled, and the focus leaves the check box it was just given. Cells are picked
  // at the first letter of a text, such as column 5 for "Summa", which stands at 1 plus the four
  // cells of its mark. "[ Pois ]" takes eight of eleven cells, with the odd spare blank on the
  // right.
  const Case cases[] = {
      {"a button's text", [&] { SetWindowText(exit, "&Pois"); },
       [&] { EXPECT_EQ(ScreenText(kLeft + 17, kTop + 5, 11), " [ Pois ]  "); }},
      {"a check mark", [&] { CheckDlgButton(panel, kGraphics, 1); },
       [&] { EXPECT_EQ(ScreenText(kLeft, kTop + 1, 3), "[X]"); }},
      {"the default style", [&] { SendMessage(add, BM_SETSTYLE, 1, BS_PUSHBUTTON); },
       [&] { EXPECT_EQ(ScreenText(kLeft + 17, kTop + 3, 11), " [ Lisää ] "); }},
      {"a label's text", [&] { SetWindowText(kind, "Tulot"); },
       [&] { EXPECT_EQ(ScreenText(kLeft + 30, kTop + 4, 7), "  Tulot"); }},
      {"a field's text", [&] { SetWindowText(field, "Vuokra"); },
       [&] { EXPECT_EQ(ScreenText(kLeft + 11, kTop, 7), "Vuokra "); }},
      {"disabling a label", [&] { EnableWindow(label, 0); },
       [&] { EXPECT_EQ(At(1, 0).foreground, GetSysColor(COLOR_GRAYTEXT)); }},
      {"disabling a field", [&] { EnableWindow(field, 0); },
       [&] { EXPECT_EQ(At(11, 0).foreground, GetSysColor(COLOR_GRAYTEXT)); }},
      {"disabling a radio button", [&] { EnableWindow(byAmount, 0); },
       [&] { EXPECT_EQ(At(5, 4).foreground, GetSysColor(COLOR_GRAYTEXT)); }},
      {"enabling it again", [&] { EnableWindow(byAmount, 1); },
       [&] { EXPECT_EQ(At(5, 4).foreground, GetSysColor(COLOR_WINDOWTEXT)); }},
      {"the focus", [&] { SetFocus(matchCase); },
       [&] { EXPECT_EQ(At(20, 1).background, GetSysColor(COLOR_HIGHLIGHT)); }},
      {"the focus leaving", [&] { SetFocus(panel); },
       [&] { EXPECT_EQ(At(20, 1).background, GetSysColor(COLOR_BTNFACE)); }},
      {"the pushed look", [&] { SendMessage(exit, BM_SETSTATE, 1, 0); },
       [&] { EXPECT_EQ(At(19, 5).background, GetSysColor(COLOR_WINDOWTEXT)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    // The test asks for no repaint itself, so a change that failed to mark its control for
    // painting would leave the old cells for the check to find.
    Run();
    c.check();
  }
}

TEST_F(ControlScreenTest, AnIconControlDrawsTheIconItsTextNames) {
  const HWND icon = Control("STATIC", "#65028", SS_ICON, -1, 2, 1, 4, 2);  // the system's exclamation
  // No icon has this number. The control must still be created, and its cells keep the plain face
  // colour.
  const HWND missing = Control("STATIC", "#4242", SS_ICON, -1, 10, 1, 4, 2);
  ASSERT_TRUE(icon && missing);
  Run();
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  int painted = 0;
  for (int row = 1; row <= 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Counts the cells that differ from the face instead of fixing their colours, so the picture
      // may change as long as something of it is drawn.
      if (At(2 + column, row).background != face) ++painted;
      EXPECT_EQ(At(10 + column, row).background, face);
      EXPECT_EQ(At(2 + column, row).ch, U' ');  // no text, only the picture
    }
  }
  EXPECT_GT(painted, 0);
}

TEST_F(ControlScreenTest, AOneRowControlWithABorderKeepsItsRowForItself) {
  const HWND oneRow = Control("EDIT", "Ruoka", WS_BORDER, kField, 2, 1, 20);
  const HWND tall = Control("STATIC", "x", WS_BORDER, -1, 2, 3, 10, 4);
  RECT client;
  // A border normally takes a cell on every side: the box of 10 by 4 keeps a client area of 8 by
  // 2. A control one row high would have no row left for its text, so it gets no frame and keeps
  // all 20 cells.
  GetClientRect(oneRow, &client);
  EXPECT_EQ(client.right, 20 * kCellWidth);
  EXPECT_EQ(client.bottom, kCellHeight);
  GetClientRect(tall, &client);
  EXPECT_EQ(client.right, 8 * kCellWidth);
  EXPECT_EQ(client.bottom, 2 * kCellHeight);
  Run();
  EXPECT_EQ(ScreenText(kLeft + 2, kTop + 1, 6), "Ruoka ");
  EXPECT_EQ(ScreenText(kLeft + 2, kTop + 3, 3), "┌──");
}

}  // namespace
}  // namespace platform::testing

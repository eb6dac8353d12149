// The dialog manager through the headless driver, with stand-in controls
// that answer the manager's questions the way buttons, edit fields and labels
// do: Enter and the default button, Esc, Tab order and groups, mnemonics,
// DM_SETDEFID, and the owner's state around a modal dialog.
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/buttons.h"
#include "platform/controls.h"
#include "platform/headless.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "tests/platform/owner_window.h"

namespace platform {
namespace {

std::vector<std::string> events;

std::string TextOf(HWND window) {
  char text[64];
  GetWindowText(window, text, sizeof text);
  return text;
}

LRESULT StandInButton(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      const DWORD kind = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & BS_TYPEMASK;
      if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (kind == BS_RADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    }
    case BM_SETSTYLE: {
      const DWORD style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
      SetWindowLong(window, GWL_STYLE, (style & ~BS_TYPEMASK) | (static_cast<DWORD>(lParam) & BS_TYPEMASK));
      return 0;
    }
    case BM_CLICK:
      SendNotification(window, BN_CLICKED);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

LRESULT StandInEdit(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) return DLGC_WANTCHARS | DLGC_HASSETSEL;
  if (message == EM_SETSEL) events.push_back(TextOf(window) + " selected all");
  if (message == WM_CHAR) events.push_back(TextOf(window) + " typed " + std::string(1, static_cast<char>(wParam)));
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT StandInLabel(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) return DLGC_STATIC;
  return DefWindowProc(window, message, wParam, lParam);
}

// What the test's dialog procedure does with commands.
bool closeOnOk = true;
bool closeOnCancel = true;
BOOL initResult = 1;

BOOL TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    events.push_back("init");
    if (!initResult) SetFocus(GetDlgItem(dialog, 30));
    return initResult;
  }
  if (message != WM_COMMAND) return 0;
  events.push_back("command " + std::to_string(wParam));
  if ((wParam == IDOK && closeOnOk) || (wParam == IDCANCEL && closeOnCancel) || wParam == 99) {
    EndDialog(dialog, wParam);
  }
  return 1;
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    closeOnOk = true;
    closeOnCancel = true;
    initResult = 1;
    for (auto [name, procedure] : {std::pair{"StandInButton", &StandInButton},
                                   std::pair{"StandInEdit", &StandInEdit},
                                   std::pair{"StandInLabel", &StandInLabel}}) {
      WNDCLASS c;
      c.lpfnWndProc = procedure;
      c.lpszClassName = name;
      ASSERT_TRUE(RegisterClass(&c));
    }
    owner = testing_support::MakeOwnerWindow();
    ASSERT_TRUE(owner);
  }

  // A dialog of: a label "&Nimi:" (10), an edit "nimi" (11), a group of two
  // radio buttons "&Tulot" (20) and "&Menot" (21), an edit "summa" (30)
  // without a tab stop, a disabled button "Poista" (40), "&Lisää" the default
  // (IDOK) and "Kumoa" (IDCANCEL).
  DialogTemplate MakeTemplate() {
    static const DialogControlTemplate controls[] = {
        {"StandInLabel", "&Nimi:", 10, WS_VISIBLE, 4, 4, 24, 8},
        {"StandInEdit", "nimi", 11, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 32, 4, 60, 8},
        {"StandInButton", "&Tulot", 20, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_RADIOBUTTON, 4, 16, 40, 8},
        {"StandInButton", "&Menot", 21, WS_VISIBLE | BS_RADIOBUTTON, 48, 16, 40, 8},
        {"StandInEdit", "summa", 30, WS_VISIBLE | WS_GROUP, 4, 28, 40, 8},
        {"StandInButton", "Poista", 40, WS_VISIBLE | WS_TABSTOP | WS_DISABLED | WS_GROUP, 4, 40, 28, 8},
        {"StandInButton", "&Lis\xE4\xE4", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 36, 40, 28, 8},
        {"StandInButton", "Kumoa", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 68, 40, 28, 8},
    };
    DialogTemplate dialogTemplate;
    dialogTemplate.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    dialogTemplate.x = 8;
    dialogTemplate.y = 8;
    dialogTemplate.cx = 100;
    dialogTemplate.cy = 52;
    dialogTemplate.caption = "Kirjaus";
    dialogTemplate.controls = controls;
    return dialogTemplate;
  }

  int Run() {
    const DialogTemplate dialogTemplate = MakeTemplate();
    return DialogBoxIndirectParam(nullptr, &dialogTemplate, owner, TestDialogProc, 0);
  }

  static std::string FocusText() { return TextOf(GetFocus()); }

  HeadlessDriver driver{60, 20};
  HWND owner;
};

TEST_F(DialogTest, EnterSendsTheDefaultButtonAndEscCancels) {
  driver.Then([](HeadlessDriver& d) { d.Key(VK_RETURN); });
  EXPECT_EQ(Run(), IDOK);
  driver.Then([](HeadlessDriver& d) { d.Key(VK_ESCAPE); });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(events, (std::vector<std::string>{"init", "nimi selected all", "command 1", "init",
                                              "nimi selected all", "command 2"}));
}

TEST_F(DialogTest, DisabledDefaultButtonIgnoresEnter) {
  driver.Then([](HeadlessDriver& d) {
           SendDlgItemMessage(GetActiveWindow(), IDOK, WM_NULL, 0, 0);
           EnableWindow(GetDlgItem(GetActiveWindow(), IDOK), false);
           d.Key(VK_RETURN);
         })
      .Then([](HeadlessDriver& d) {
        EXPECT_EQ(TextOf(GetActiveWindow()), "Kirjaus");  // still open
        d.Key(VK_ESCAPE);
      });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(std::count(events.begin(), events.end(), "command 1"), 0);
}

TEST_F(DialogTest, EscReachesADialogThatIgnoresCancelAndItStaysOpen) {
  closeOnCancel = false;
  driver.Then([](HeadlessDriver& d) { d.Key(VK_ESCAPE); })
      .Then([](HeadlessDriver& d) {
        EXPECT_EQ(TextOf(GetActiveWindow()), "Kirjaus");
        d.Key(VK_F4, false, false, true);  // closing it is its Cancel too
      })
      .Then([](HeadlessDriver& d) {
        EXPECT_EQ(TextOf(GetActiveWindow()), "Kirjaus");
        SendMessage(GetActiveWindow(), WM_COMMAND, 99, 0);
        (void)d;
      });
  EXPECT_EQ(Run(), 99);
  EXPECT_EQ(std::count(events.begin(), events.end(), "command 2"), 2);
}

TEST_F(DialogTest, TabVisitsTabStopsInTemplateOrderAndArrowsStayInTheGroup) {
  std::vector<std::string> focus;
  auto note = [&](HeadlessDriver&) { focus.push_back(FocusText()); };
  driver.Then(note)
      .Then([](HeadlessDriver& d) { d.Key(VK_TAB); })
      .Then(note)
      .Then([](HeadlessDriver& d) { d.Key(VK_TAB); })
      .Then(note)  // "summa" has no tab stop, "Poista" is disabled
      .Then([](HeadlessDriver& d) { d.Key(VK_TAB); })
      .Then(note)
      .Then([](HeadlessDriver& d) { d.Key(VK_TAB); })
      .Then(note)  // round to the start
      .Then([](HeadlessDriver& d) { d.Key(VK_TAB, true); })
      .Then(note)  // and back
      .Then([](HeadlessDriver&) { SetFocus(GetDlgItem(GetActiveWindow(), 20)); })
      .Then([](HeadlessDriver& d) { d.Key(VK_DOWN); })
      .Then(note)
      .Then([](HeadlessDriver& d) { d.Key(VK_DOWN); })
      .Then(note)  // within the group of two, round again
      .Then([](HeadlessDriver& d) { d.Key(VK_ESCAPE); });
  Run();
  EXPECT_EQ(focus, (std::vector<std::string>{"nimi", "&Tulot", "&Lis\xE4\xE4", "Kumoa", "nimi",
                                             "Kumoa", "&Menot", "&Tulot"}));
  // Arrows onto a radio button choose it.
  EXPECT_EQ(std::count(events.begin(), events.end(), "command 21"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "command 20"), 1);
}

// A label in a group with a button and a field, as a date field's label
// after a "today" button: the arrows pass it over.
TEST_F(DialogTest, ArrowsPassOverALabelInTheirGroup) {
  static const DialogControlTemplate controls[] = {
      {"StandInButton", "T&\xE4n\xE4\xE4n", 10, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 4, 4, 28, 8},
      {"StandInLabel", "&Pvm:", -1, WS_VISIBLE, 36, 4, 20, 8},
      {"StandInEdit", "pvm", 11, WS_VISIBLE | WS_TABSTOP, 60, 4, 30, 8},
      {"StandInButton", "Kumoa", IDCANCEL, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 4, 20, 28, 8},
  };
  DialogTemplate dialogTemplate;
  dialogTemplate.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  dialogTemplate.cx = 100;
  dialogTemplate.cy = 32;
  dialogTemplate.caption = "Kirjaus";
  dialogTemplate.controls = controls;
  std::vector<std::string> focus;
  auto note = [&](HeadlessDriver&) { focus.push_back(FocusText()); };
  driver.Then(note)
      .Then([](HeadlessDriver& d) { d.Key(VK_RIGHT); })
      .Then(note)
      .Then([](HeadlessDriver& d) { d.Key(VK_DOWN); })
      .Then(note)
      .Then([](HeadlessDriver& d) { d.Key(VK_UP); })
      .Then(note)
      .Then([](HeadlessDriver& d) { d.Key(VK_ESCAPE); });
  DialogBoxIndirectParam(nullptr, &dialogTemplate, owner, TestDialogProc, 0);
  EXPECT_EQ(focus, (std::vector<std::string>{"T&\xE4n\xE4\xE4n", "pvm", "T&\xE4n\xE4\xE4n", "pvm"}));
}

// Tab onto a group of radio buttons goes to the checked one, from either
// side, and so does the mnemonic of the label before them; with none
// checked, to the group's tab stop.
TEST_F(DialogTest, TabOntoRadioButtonsLandsOnTheCheckedOne) {
  static const DialogControlTemplate controls[] = {
      {"StandInEdit", "nimi", 11, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 4, 4, 40, 8},
      {"StandInLabel", "&Laji", -1, WS_VISIBLE | WS_GROUP, 50, 4, 20, 8},
      {"BUTTON", "Tulotili", 20, WS_VISIBLE | BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP, 4, 16, 40, 8},
      {"BUTTON", "Menotili", 21, WS_VISIBLE | BS_RADIOBUTTON, 4, 28, 40, 8},
      {"StandInButton", "Kumoa", IDCANCEL, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 4, 40, 28, 8},
  };
  DialogTemplate dialogTemplate;
  dialogTemplate.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  dialogTemplate.cx = 100;
  dialogTemplate.cy = 52;
  dialogTemplate.caption = "Tilit";
  dialogTemplate.controls = controls;
  std::vector<std::string> focus;
  auto note = [&](HeadlessDriver&) { focus.push_back(FocusText()); };
  driver.Then([](HeadlessDriver& d) { d.Key(VK_TAB); })
      .Then(note)  // none checked: the tab stop
      .Then([](HeadlessDriver& d) {
        CheckRadioButton(GetActiveWindow(), 20, 21, 21);
        d.Key(VK_TAB, true);
        d.Key(VK_TAB);
      })
      .Then(note)
      .Then([](HeadlessDriver& d) { d.Key(VK_TAB); })
      .Then(note)
      .Then([](HeadlessDriver& d) { d.Key(VK_TAB, true); })
      .Then(note)
      .Then([](HeadlessDriver& d) {
        d.Key(VK_TAB, true);
        d.Key('L', false, false, true);
      })
      .Then(note)
      .Then([](HeadlessDriver& d) { d.Key(VK_ESCAPE); });
  DialogBoxIndirectParam(nullptr, &dialogTemplate, owner, TestDialogProc, 0);
  EXPECT_EQ(focus, (std::vector<std::string>{"Tulotili", "Menotili", "Kumoa", "Menotili", "Menotili"}));
  // Landing there by Tab chooses nothing.
  EXPECT_EQ(std::count(events.begin(), events.end(), "command 20"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "command 21"), 0);
}

TEST_F(DialogTest, MnemonicsClickButtonsAndLabelsPassTheFocusOn) {
  driver.Then([](HeadlessDriver&) { SetFocus(GetDlgItem(GetActiveWindow(), 20)); })
      .Then([](HeadlessDriver& d) { d.Type("m"); })  // the focus takes no text: a mnemonic
      .Then([](HeadlessDriver& d) {
        EXPECT_EQ(FocusText(), "&Menot");
        d.Key('N', false, false, true);  // Alt+N: the label hands over to its edit field
      })
      .Then([](HeadlessDriver& d) {
        EXPECT_EQ(FocusText(), "nimi");
        d.Type("t");  // the edit field takes the letter
      })
      .Then([](HeadlessDriver& d) {
        d.Key('L', false, false, true);  // Alt+L clicks "&Lisää"
      });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_NE(std::find(events.begin(), events.end(), "command 21"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "nimi typed t"), events.end());
}

// Alt+letter reaches the dialog as WM_SYSCHAR with the letter in either case;
// the letters of 1252 beyond A-Z fold as the menus fold them.
TEST_F(DialogTest, AltWithALetterOfEitherCaseClicksItsButton) {
  static const DialogControlTemplate controls[] = {
      {"StandInButton", "&\x8A" "akki", 50, WS_VISIBLE | WS_TABSTOP, 4, 4, 24, 8},   // &Šakki
      {"StandInButton", "&\x8C" "uvre", 51, WS_VISIBLE | WS_TABSTOP, 4, 14, 24, 8},  // &Œuvre
      {"StandInButton", "&\x8E" "anri", 52, WS_VISIBLE | WS_TABSTOP, 4, 24, 24, 8},  // &Žanri
      {"StandInButton", "&\x9F", 53, WS_VISIBLE | WS_TABSTOP, 4, 34, 24, 8},          // &Ÿ
      {"StandInButton", "&\xC4" "es", 54, WS_VISIBLE | WS_TABSTOP, 40, 4, 24, 8},     // &Äes
      {"StandInButton", "&\xD7", 55, WS_VISIBLE | WS_TABSTOP, 40, 14, 24, 8},         // &×
      {"StandInButton", "Kumoa", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 40, 34, 24, 8},
  };
  DialogTemplate dialogTemplate;
  dialogTemplate.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  dialogTemplate.cx = 80;
  dialogTemplate.cy = 48;
  dialogTemplate.caption = "Kirjaimet";
  dialogTemplate.controls = controls;

  const struct {
    unsigned char typed;
    const char* answer;  // the command it sends, or "" for none
  } cases[] = {
      {0x9A, "command 50"}, {0x8A, "command 50"},  // š, Š
      {0x9C, "command 51"}, {0x8C, "command 51"},  // œ, Œ
      {0x9E, "command 52"}, {0x8E, "command 52"},  // ž, Ž
      {0xFF, "command 53"}, {0x9F, "command 53"},  // ÿ, Ÿ
      {0xE4, "command 54"}, {0xC4, "command 54"},  // ä, Ä
      {'a', ""},                                   // a is not ä
      {0xD7, "command 55"}, {0xF7, ""},            // ×, and ÷ is no other case of it
      {0xDF, ""},                                  // ß has no capital to match
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Alt+0x" << std::hex << int{c.typed});
    events.clear();
    driver.Then([&c](HeadlessDriver&) { PostMessage(GetFocus(), WM_SYSCHAR, c.typed, 0); })
        .Then([](HeadlessDriver& d) { d.Key(VK_ESCAPE); });
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, &dialogTemplate, owner, TestDialogProc, 0), IDCANCEL);
    std::vector<std::string> expected{"init"};
    if (*c.answer != '\0') expected.push_back(c.answer);
    expected.push_back("command 2");
    EXPECT_EQ(events, expected);
  }
}

TEST_F(DialogTest, SetDefIdMovesTheDefaultAndAFocusedButtonActsAsDefault) {
  closeOnOk = false;
  driver.Then([](HeadlessDriver&) {
           HWND dialog = GetActiveWindow();
           EXPECT_EQ(LOWORD(static_cast<uint32_t>(SendMessage(dialog, DM_GETDEFID, 0, 0))), IDOK);
           SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
           EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, IDCANCEL), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
           EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
         })
      .Then([](HeadlessDriver& d) {
        SetFocus(GetDlgItem(GetActiveWindow(), IDOK));
        d.Key(VK_RETURN);  // the focused button, not the default one
      })
      .Then([](HeadlessDriver& d) {
        SetFocus(GetDlgItem(GetActiveWindow(), 11));
        d.Key(VK_RETURN);  // back on the edit field: the default, Cancel
      });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_NE(std::find(events.begin(), events.end(), "command 1"), events.end());
}

TEST_F(DialogTest, OwnerIsDisabledMeanwhileAndGetsItsFocusBack) {
  SetFocus(owner);
  initResult = 0;  // the procedure sets the focus itself
  driver.Then([&](HeadlessDriver& d) {
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(FocusText(), "summa");
    // The dialog lies wholly on the screen, inside the owner's client area.
    RECT r;
    GetWindowRect(GetActiveWindow(), &r);
    EXPECT_GE(r.left, 8);
    EXPECT_LE(r.right, 60 * 8);
    d.Key(VK_RETURN);
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetFocus(), owner);
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogTest, ADialogTooFarRightOrDownMovesOntoTheScreen) {
  MoveWindow(owner, 40 * 8, 12 * 16, 20 * 8, 8 * 16, true);
  driver.Then([](HeadlessDriver& d) {
    RECT r;
    GetWindowRect(GetActiveWindow(), &r);
    EXPECT_EQ(r.right, 60 * 8);
    EXPECT_EQ(r.bottom, 20 * 16);
    d.Key(VK_ESCAPE);
  });
  Run();
}

// Texts the cells draw wider than the template's units allow show whole:
// the columns after them move right, and the dialog grows by as much.
TEST_F(DialogTest, ATemplatesTextsShowWholeInAWiderDialog) {
  static const DialogControlTemplate controls[] = {
      {"STATIC", "Tilin &nimi:", -1, WS_VISIBLE | WS_GROUP, 5, 8, 35, 8},
      {"EDIT", "Vuokra", 21, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 40, 6, 92, 12},
      {"BUTTON", " &Tililajit  ", -1, WS_VISIBLE | BS_GROUPBOX, 5, 26, 48, 53},
      {"BUTTON", "Tulotili", 22, WS_VISIBLE | BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP, 9, 43, 40, 12},
      {"BUTTON", "Menotili", 23, WS_VISIBLE | BS_RADIOBUTTON, 9, 58, 40, 12},
      {"BUTTON", "E&xit", IDCANCEL, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 137, 62, 53, 18},
  };
  DialogTemplate dialogTemplate;
  dialogTemplate.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  dialogTemplate.cx = 195;
  dialogTemplate.cy = 85;
  dialogTemplate.caption = "Tilien nimet";
  dialogTemplate.controls = controls;
  int width = 0;
  std::vector<std::string> lines;
  driver.Then([&](HeadlessDriver& d) {
    RECT r;
    GetWindowRect(GetActiveWindow(), &r);
    width = (r.right - r.left) / 8;
    lines = d.ScreenLines();
    d.Key(VK_ESCAPE);
  });
  DialogBoxIndirectParam(nullptr, &dialogTemplate, owner, TestDialogProc, 0);
  const auto shows = [&](const std::string& text) {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  };
  // A label that grows keeps a blank cell before what follows it.
  EXPECT_TRUE(shows("\u2551 Tilin nimi: Vuokra "));
  EXPECT_TRUE(shows("\u2502( ) Tulotili \u2502"));
  EXPECT_TRUE(shows("\u2502( ) Menotili \u2502"));
  EXPECT_TRUE(shows("\u250C Tililajit \u2500"));
  // 195 units are 49 cells and the frame two; the label asks for three
  // more, the radio buttons for two of those.
  EXPECT_EQ(width, 49 + 2 + 3);
}

TEST_F(DialogTest, EndOfInputEndsTheDialogAndTheLoopAroundIt) {
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(driver.EndedWaitingIn(), "\"Kirjaus\"");
  MSG msg;
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));  // the quit was passed on
}

TEST_F(DialogTest, ItemHelpersReadAndWriteControls) {
  driver.Then([](HeadlessDriver& d) {
    HWND dialog = GetActiveWindow();
    struct Case {
      const char* text;
      BOOL isSigned;
      UINT value;
      BOOL translated;
    };
    const Case cases[] = {{"42", 0, 42, 1},    {" 7 ", 0, 7, 1},        {"-3", 1, static_cast<UINT>(-3), 1},
                          {"-3", 0, 0, 0},     {"12abc", 0, 0, 0},      {"", 0, 0, 0},
                          {"4294967295", 0, 4294967295u, 1}, {"4294967296", 0, 0, 0}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      SetDlgItemText(dialog, 30, c.text);
      BOOL translated = 2;
      EXPECT_EQ(GetDlgItemInt(dialog, 30, &translated, c.isSigned), c.value);
      EXPECT_EQ(translated, c.translated);
    }
    SetDlgItemInt(dialog, 30, 1337, 0);
    char buffer[4];
    EXPECT_EQ(GetDlgItemText(dialog, 30, buffer, sizeof buffer), 3u);  // cut to the buffer
    EXPECT_STREQ(buffer, "133");
    EXPECT_EQ(GetDlgItemText(dialog, 555, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
    RECT units{4, 8, 8, 16};
    MapDialogRect(dialog, &units);
    EXPECT_EQ(units.left, 8);
    EXPECT_EQ(units.top, 16);
    d.Key(VK_ESCAPE);
  });
  Run();
}

}  // namespace
}  // namespace platform

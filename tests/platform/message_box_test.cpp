// Message boxes through the headless driver: the answers of their keys and
// what a person sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/headless.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "tests/platform/owner_window.h"
#include "tests/support/screen_text.h"

namespace platform {
namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = testing_support::MakeOwnerWindow();
    ASSERT_TRUE(owner);
  }

  HeadlessDriver driver{60, 20};
  HWND owner;
};

TEST_F(MessageBoxTest, KeysAnswerByTheKindOfBox) {
  struct Case {
    const char* name;
    UINT flags;
    std::vector<WORD> keys;  // pressed one per wait, Alt with a letter
    int answer;
  };
  const Case cases[] = {
      {"OK by Enter", MB_OK, {VK_RETURN}, IDOK},
      {"OK by Esc", MB_OK | MB_ICONEXCLAMATION, {VK_ESCAPE}, IDOK},
      {"Yes by Enter", MB_YESNO | MB_ICONQUESTION, {VK_RETURN}, IDYES},
      {"Esc does nothing in a Yes/No box", MB_YESNO, {VK_ESCAPE, 'E'}, IDNO},
      {"Tab to No, Enter", MB_YESNO, {VK_TAB, VK_RETURN}, IDNO},
      {"Cancel by Esc", MB_YESNOCANCEL, {VK_ESCAPE}, IDCANCEL},
      {"No by its letter", MB_YESNOCANCEL, {'E'}, IDNO},
      {"Second default", MB_YESNOCANCEL | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
      {"OK or Cancel", MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (WORD key : c.keys) {
      driver.Then([key](HeadlessDriver& d) { d.Key(key, false, false, key >= 'A' && key <= 'Z'); });
    }
    EXPECT_EQ(MessageBox(owner, "Talleta muutokset?", "Saldora", c.flags), c.answer);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_TRUE(IsWindowEnabled(owner));
  }
}

TEST_F(MessageBoxTest, ABoxIsSizedToItsTextAndCentredOverItsOwner) {
  std::vector<std::string> screen;
  RECT box{};
  driver.Then([&](HeadlessDriver&) {}).Then([&](HeadlessDriver& d) {
    screen = d.ScreenLines();
    GetWindowRect(GetActiveWindow(), &box);
    d.Key(VK_RETURN);
  });
  MessageBox(owner, "Tiedostoa ei l\xF6ydy:\n/tmp/1992.SDO", "Saldora", MB_OK | MB_ICONEXCLAMATION);
  ASSERT_FALSE(screen.empty());
  // The text decides the width: the longest line, the icon and margins.
  EXPECT_EQ((box.right - box.left) / 8, 5 + 19 + 1 + 2);  // icon, text, margin, frame
  EXPECT_NEAR((box.left + box.right) / 2, 30 * 8, 8);
  EXPECT_NEAR((box.top + box.bottom) / 2, 10 * 16, 16);
  const std::string all = test_support::ScreenText(screen);
  EXPECT_NE(all.find("Saldora"), std::string::npos) << all;
  EXPECT_NE(all.find("(!)"), std::string::npos) << all;
  EXPECT_NE(all.find("Tiedostoa ei löydy:"), std::string::npos) << all;
  EXPECT_NE(all.find("/tmp/1992.SDO"), std::string::npos) << all;
  EXPECT_NE(all.find("OK"), std::string::npos) << all;
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A text wider than the screen wraps, so the box stays on the screen and the
// whole text shows: a full path in a message, for one.
TEST_F(MessageBoxTest, ALineWiderThanTheScreenWraps) {
  const std::string path = "/home/kayttaja/kirjanpito/arkisto/vanhat/vuodet/1992/tammikuu.SDO";
  const std::string text = "Tiedostoa " + path + " ei l\xF6ydy.";
  std::string all;
  RECT box{};
  driver.Then([&](HeadlessDriver& d) {
    all = test_support::ScreenText(d);
    GetWindowRect(GetActiveWindow(), &box);
    d.Key(VK_RETURN);
  });
  EXPECT_EQ(MessageBox(owner, text.c_str(), "Saldora", MB_OK | MB_ICONEXCLAMATION), IDOK);
  EXPECT_GE(box.left, 0);
  EXPECT_LE(box.right, 60 * 8);
  // The path has no space to wrap at: it is cut where the line is full and
  // goes on in the next one.
  EXPECT_NE(all.find("Tiedostoa"), std::string::npos) << all;
  EXPECT_NE(all.find("tammikuu.SDO"), std::string::npos) << all;
  EXPECT_NE(all.find("ei löydy."), std::string::npos) << all;
}

// A dialog of the real controls, laid out the way templates are written:
// labels two units below their fields, radio buttons inside a group box.
TEST_F(MessageBoxTest, ADialogOfRealControlsReadsAtAGlance) {
  static const DialogControlTemplate controls[] = {
      {"STATIC", "&P\xE4iv\xE4ys:", -1, WS_VISIBLE, 6, 8, 40, 8},
      {"EDIT", "15.03.92", 341, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 50, 6, 60, 12},
      {"STATIC", "&Tapahtuma:", -1, WS_VISIBLE, 6, 22, 40, 8},
      {"EDIT", "Ruoka", 342, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 20, 140, 12},
      {"BUTTON", "Laji", -1, WS_VISIBLE | BS_GROUPBOX, 6, 36, 90, 36},
      {"BUTTON", "&Tulot", 20, WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON | WS_GROUP, 12, 46, 60, 12},
      {"BUTTON", "&Menot", 21, WS_VISIBLE | BS_RADIOBUTTON, 12, 58, 60, 12},
      {"BUTTON", "&Lis\xE4\xE4", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 6, 80, 50, 15},
      {"BUTTON", "E&xit", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 60, 80, 50, 15},
  };
  DialogTemplate dialogTemplate;
  dialogTemplate.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  dialogTemplate.x = 2;
  dialogTemplate.y = 2;
  dialogTemplate.cx = 120;
  dialogTemplate.cy = 100;
  dialogTemplate.caption = "Kirjaus";
  dialogTemplate.controls = controls;
  std::vector<std::string> screen;
  driver.Then([&](HeadlessDriver&) {
    SendDlgItemMessage(GetActiveWindow(), 20, BM_SETCHECK, 1, 0);
  }).Then([&](HeadlessDriver& d) {
    screen = d.ScreenLines();
    d.Key(VK_ESCAPE);
  });
  DialogBoxIndirectParam(nullptr, &dialogTemplate, owner, [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> BOOL {
    if (message == WM_INITDIALOG) return 1;
    if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(dialog, IDCANCEL);
    return message == WM_COMMAND;
  }, 0);
  // The edit field and its label share a row; the radio buttons stay inside
  // the group box; the default button is marked.
  const std::vector<std::string> expected = {
      "║           Kirjaus            ║",
      "║                              ║",
      "║ Päiväys:   15.03.92          ║",
      "║                              ║",
      "║ Tapahtuma: Ruoka             ║",
      "║ ┌ Laji ───────────────┐      ║",
      "║ │                     │      ║",
      "║ │ (•) Tulot           │      ║",
      "║ │ ( ) Menot           │      ║",
      "║ └─────────────────────┘      ║",
      "║                              ║",
      "║   [>Lisää<]     [ Exit ]     ║",
  };
  ASSERT_GE(screen.size(), 16u);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(screen[3 + i].find(expected[i]), std::string::npos) << screen[3 + i];
  }
}

}  // namespace
}  // namespace platform

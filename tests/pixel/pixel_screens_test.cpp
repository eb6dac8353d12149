// The program on the example ledger drawn in pixels, through the headless
// driver with the pixel surface and look: each view and each dialog
// compared with its golden PNG in screens/ (SALDORA_UPDATE_SCREENS=1
// rewrites them).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/dialog_ids.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "tests/app/program_fixture.h"
#include "tests/pixel/pixel_screen.h"
#include "tests/support/key_names.h"
#include "tests/support/private_cups.h"

namespace pixel_test {
namespace {

namespace fs = std::filesystem;

// A screen of the time's Super VGA: the main window's initial size is
// wider, so it takes the screen's width.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

struct ScreenCase {
  const char* name;   // the golden file's name
  const char* keys;   // keys by tmux's names, from the program's start
  const char* typed;  // text typed after them, or empty
  const char* then;   // keys after the text
  // The command line: the example ledger, or none for a new ledger, whose
  // info box names no temporary folder.
  const char* ledger = "1992.SDO";
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

// The file dialogs show the test's temporary folder, whose name changes
// from run to run, and so have no picture here.
const ScreenCase kScreens[] = {
    {"start", "", "", ""},
    {"menu-file", "M-i", "", ""},
    {"menu-view", "F6 M-k", "", ""},
    {"totals-by-month", "F6", "", ""},
    {"totals-by-account-chart", "F6 F6 Space", "", ""},
    {"accounts-by-month-chart", "F6 F6 Space F6", "", ""},
    {"monthly-reports-chart", "F6 F6 Space F6 F6", "", ""},
    {"entry", "F4", "", ""},
    {"wrong-year", "F4 M-p", "12.24.91", "Enter"},
    {"account-names", "F5", "", ""},
    {"settings", "F8", "", ""},
    {"restore", "S-F4", "", ""},
    {"search", "M-t e", "Talvi", ""},
    {"unsaved-changes", "F8 M-a", "1234.5", "Enter C-F1"},
    {"info-new", "F9", "", "", ""},
    {"about", "M-h t", "", ""},
    {"help", "F1", "", ""},
    {"help-scrolled", "F1 NPage Right", "", ""},
    // No print system answers (the test points libcups at a server that is
    // not there), so what the dialog offers does not hang on the machine's
    // printers: the message, then the dialog with the PDF file alone.
    {"print-no-print-system", "F6 F6 C-M-S-F2", "", ""},
    {"print", "F6 F6 C-M-S-F2 Enter", "", ""},
};

class PixelProgram : protected PixelScreen, public program_test::ProgramTest {
 protected:
  PixelProgram() : PixelScreen(kScreenWidth, kScreenHeight), ProgramTest(Surface(), Look()) {}
};

class PixelScreens : public PixelProgram, public ::testing::WithParamInterface<ScreenCase> {};

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

program_test::Step Keys(const std::string& keys) {
  return [keys](platform::HeadlessDriver& d) {
    for (const std::string& key : Words(keys)) EXPECT_TRUE(test_support::PressKey(d, key)) << "no key " << key;
  };
}

TEST_P(PixelScreens, EqualTheirGoldenPictures) {
  ASSERT_TRUE(Loaded()) << Error();
  const ScreenCase& screen = GetParam();
  test_support::NoPrintSystem noPrinters;
  fs::copy_file(SALDORA_EXAMPLE_LEDGER_FILE, PathOf("1992.SDO"));
  Run(screen.ledger, {Keys(screen.keys),
                       [&](platform::HeadlessDriver& d) { d.Type(screen.typed); },
                       Keys(screen.then),
                       [&](platform::HeadlessDriver&) {
                         ExpectGoldenPicture(fs::path(SALDORA_PIXEL_SCREENS) / (std::string(screen.name) + ".png"),
                                             Snapshot(), SALDORA_PIXEL_FAILURES);
                       }});
}

// A person's mouse on the pixels: a click on the third row of the list
// selects it, the down arrow of its scroll bar scrolls a row, a double
// click on a row opens the entry dialog on it, and a click on its Exit
// button closes it; the places come from the pixel look's geometry.
TEST_F(PixelProgram, ClicksReachWhatThePixelsShow) {
  ASSERT_TRUE(Loaded()) << Error();
  fs::copy_file(SALDORA_EXAMPLE_LEDGER_FILE, PathOf("1992.SDO"));
  const auto list = [] { return state::mainWindow.transactionList; };
  const int row = Fonts().Metrics(platform::TextFont::kFixed).height;
  Run("1992.SDO",
      {[&](platform::HeadlessDriver& d) { d.Click(list(), 40, 2 * row + row / 2); },
       program_test::Check([&] { EXPECT_EQ(platform::SendMessage(list(), platform::LB_GETCURSEL, 0, 0), 2); }),
       [&](platform::HeadlessDriver& d) {
         platform::RECT client;
         platform::GetClientRect(list(), &client);
         // The vertical bar's down arrow lies right of the client area,
         // above the horizontal bar.
         d.Click(list(), client.right + platform::pixel::PixelLook::kScrollBar / 2,
                 client.bottom - platform::pixel::PixelLook::kScrollBar / 2);
       },
       program_test::Check([&] { EXPECT_EQ(platform::SendMessage(list(), platform::LB_GETTOPINDEX, 0, 0), 1); }),
       [&](platform::HeadlessDriver& d) { d.DoubleClick(list(), 40, 2 * row + row / 2); },
       program_test::Check([&] {
         EXPECT_EQ(program_test::ActiveCaption(), "Tapahtumien kirjaus");
         char number[32] = {};
         platform::GetDlgItemText(platform::GetActiveWindow(), dialogs::IDC_ENTRY_NUMBER, number, sizeof number);
         EXPECT_EQ(std::string(number), "4 / 347") << "the row under the pointer after the scroll";
       }),
       [&](platform::HeadlessDriver& d) {
         d.Click(platform::GetDlgItem(platform::GetActiveWindow(), platform::IDCANCEL));
       },
       program_test::Check([&] { EXPECT_NE(program_test::ActiveCaption(), "Tapahtumien kirjaus"); })});
}

// The caret marks where typing goes: in an edit field, a line of a pixel
// across; a list's current row shows by its colours alone, with no caret
// over its first character (the cell look's list puts one there for the
// terminal's cursor).
TEST_F(PixelProgram, TheCaretStandsInEditFieldsAndNotOnListRows) {
  ASSERT_TRUE(Loaded()) << Error();
  fs::copy_file(SALDORA_EXAMPLE_LEDGER_FILE, PathOf("1992.SDO"));
  const auto caret = [](platform::HeadlessDriver& d) { return d.LastDisplayState(); };
  Run("1992.SDO",
      {[&](platform::HeadlessDriver& d) {
         EXPECT_EQ(platform::GetFocus(), state::mainWindow.transactionList);
         EXPECT_FALSE(caret(d).caretShown) << "the transaction list has the focus";
       },
       Keys("F4"),
       [&](platform::HeadlessDriver& d) {
         ASSERT_TRUE(caret(d).caretShown) << "the entry dialog's date field has the focus";
         EXPECT_EQ(caret(d).caret.right - caret(d).caret.left, 1);
       },
       [&](platform::HeadlessDriver&) {
         platform::SetFocus(platform::GetDlgItem(platform::GetActiveWindow(), dialogs::IDC_ENTRY_ACCOUNTS));
       },
       [&](platform::HeadlessDriver& d) {
         EXPECT_FALSE(caret(d).caretShown) << "the accounts' list has the focus";
       },
       Keys("Escape"),
       [&](platform::HeadlessDriver& d) { EXPECT_FALSE(caret(d).caretShown) << "back in the transaction list"; }});
}

std::string CaseName(const ::testing::TestParamInfo<ScreenCase>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Example, PixelScreens, ::testing::ValuesIn(kScreens), CaseName);

}  // namespace
}  // namespace pixel_test

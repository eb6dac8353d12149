// The print command through the headless driver, as a person prints: the
// message of no printer and the PDF file alone, the file beside the ledger
// with every line of the view, the question before one is replaced, a
// write that fails, a ledger without a name; and with a print system of
// the test's own, its printers with the default chosen, a job that arrives
// and one that is refused with the print system's reason.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/print_command.h"
#include "dialogs/print_dialog_ids.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/surface.h"
#include "state/main_window_state.h"
#include "tests/app/program_fixture.h"
#include "tests/printing/pdf_reading.h"
#include "tests/support/private_cups.h"

namespace program_test {
namespace {

namespace fs = std::filesystem;
using dialogs::IDC_PRINT_TARGETS;
using platform::VK_DOWN;
using platform::VK_END;
using platform::VK_ESCAPE;
using platform::VK_F2;
using platform::VK_F6;
using platform::VK_RETURN;
using print_test::PdfPages;
using print_test::Squeezed;
using test_support::CupsPrinter;
using test_support::ListeningPrinter;
using test_support::NoPrintSystem;
using test_support::PrivateCups;

// Looked for within a whole screen's text, so it need not be the message's full wording.
const std::string kNoPrinter = "Virhe kirjoitinajurin lataamisessa.";
// Compared whole with the target list's last line, after any printers.
const std::string kPdfLine = "PDF-tiedostoon";

// Ctrl+Alt+Shift+F2, the key of "&Kirjoittimelle...".
Step PrintKey() { return Press(VK_F2, true, true, true); }

// The command goes straight to the main window without a key or menu, and SendMessage returns once
// it has been handled, so the next step already sees its effect.
void Graphics() {
  platform::SendMessage(state::mainWindow.handle, platform::WM_COMMAND, state::CMD_GRAPHICS, 0);
}

// Reads the list out of whatever window is active, so it must be called from a step that runs
// while the print dialog is open.
std::vector<std::string> TargetLines() {
  const platform::HWND dialog = platform::GetActiveWindow();
  const auto count = platform::SendDlgItemMessage(dialog, IDC_PRINT_TARGETS, platform::LB_GETCOUNT, 0, 0);
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    // LB_GETTEXT is given an index and a pointer but no size, so a target's text must fit in 127
    // bytes and its closing zero. The buffer is cleared anew for each line.
    char text[128] = {};
    platform::SendDlgItemMessage(dialog, IDC_PRINT_TARGETS, platform::LB_GETTEXT, static_cast<platform::WPARAM>(i),
                                 reinterpret_cast<platform::LPARAM>(text));
    lines.emplace_back(text);
  }
  return lines;
}

// A zero-based index into the lines that TargetLines gives, and like it tied to the dialog being
// the active window.
int TargetSelected() {
  return static_cast<int>(platform::SendDlgItemMessage(platform::GetActiveWindow(), IDC_PRINT_TARGETS,
                                                       platform::LB_GETCURSEL, 0, 0));
}

// The braces pick the vector's range constructor, since string iterators cannot be elements of
// type uint8_t.
std::vector<uint8_t> FileBytes(const std::string& path) {
  const std::string text = print_test::ReadText(path);
  return {text.begin(), text.end()};
}

// Every line of the view, in order, on the PDF's pages after their tops.
void ExpectAllLines(const std::vector<uint8_t>& pdf, const reports::ViewText& view) {
  // The pages are joined into one run of lines, so that a page break may fall anywhere in the
  // view.
  std::vector<std::string> printed;
  for (const std::vector<std::string>& page : PdfPages(pdf)) printed.insert(printed.end(), page.begin(), page.end());
  // front() below needs at least one line; the assertion leaves this function, though not the test
  // that called it.
  ASSERT_FALSE(printed.empty()) << "no text in the PDF";
  EXPECT_EQ(printed.front(), view.title);
  // The position in the printed lines only moves forward, which is what checks the order. With T,
  // A, B printed, A is found at 1 and B at 2; with T, B, A printed, A is found at 2 and the search
  // for B runs to 3, the size, and fails. Printed lines that match nothing, such as a later page's
  // top, are passed over.
  std::size_t at = 0;
  for (std::size_t i = static_cast<std::size_t>(view.headingLines); i < view.lines.size(); ++i) {
    const std::string line = Squeezed(view.lines[i].text);
    // A blank line has no text to look for; searching for it could run past the lines still to be
    // found.
    if (line.empty()) continue;
    while (at < printed.size() && printed[at] != line) ++at;
    ASSERT_LT(at, printed.size()) << "missing or out of order: " << line;
  }
}

TEST(PdfPath, ThePdfIsBesideTheLedgerAndNeverTheLedgerItself) {
  struct Case {
    const char* ledger;
    const char* pdf;
  };
  // A last .SDO in either case gives way to .PDF; any other name has .PDF added. So 1992 keeps its
  // folder's dot out of it, vuosi.1992.SDO loses just its last part, and a bare .SDO counts as a
  // name, not an ending. KOTI.PDF becomes KOTI.PDF.PDF, which keeps the two paths apart.
  const std::vector<Case> cases = {
      {"/koti/KOTI.SDO", "/koti/KOTI.PDF"},       {"/koti/koti.sdo", "/koti/koti.PDF"},
      {"/koti/koti", "/koti/koti.PDF"},           {"/koti.d/1992", "/koti.d/1992.PDF"},
      {"/koti/vuosi.1992.SDO", "/koti/vuosi.1992.PDF"}, {"/koti/.SDO", "/koti/.SDO.PDF"},
      {"/koti/KOTI.PDF", "/koti/KOTI.PDF.PDF"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::PdfPathBeside(c.ledger), c.pdf) << c.ledger;
}

class PrintCommand : public ProgramTest {
 protected:
  // CUPS lets these two variables name the default printer, so one set in the tester's own
  // environment could change which line starts out chosen.
  PrintCommand() {
    unsetenv("LPDEST");
    unsetenv("PRINTER");
  }
  std::string Ledger() { return WriteLedger("KOTI.SDO", SmallLedger()); }
};

TEST_F(PrintCommand, WithoutAPrintSystemTheViewGoesToAPdfBesideTheLedger) {
  NoPrintSystem none;
  Ledger();
  reports::ViewText view;
  std::string message;
  std::string caption;
  std::vector<std::string> targets;
  // One step answers each window in turn: the first Return closes the message of no printer, the
  // second takes the dialog's one line. The F6 presses and Graphics choose the view whose kind and
  // legend are asserted after the run.
  Run("KOTI.SDO", {Press(VK_F6), Press(VK_F6), Check(Graphics), PrintKey(),
                   [&](HeadlessDriver& d) {
                     message = Screen();
                     d.Key(VK_RETURN);
                   },
                   [&](HeadlessDriver& d) {
                     caption = ActiveCaption();
                     targets = TargetLines();
                     EXPECT_EQ(TargetSelected(), 0);
                     // Taken just before the Return that prints, so it is the text the PDF has to
                     // hold.
                     view = app::CurrentViewText();
                     d.Key(VK_RETURN);
                   },
                   Check([] { EXPECT_EQ(platform::GetActiveWindow(), state::mainWindow.handle); })});
  EXPECT_TRUE(Shows(message, kNoPrinter)) << message;
  EXPECT_EQ(caption, "Kirjoitintulostus KOTI.SDO");
  EXPECT_EQ(targets, std::vector<std::string>{kPdfLine});
  ASSERT_TRUE(fs::exists(PathOf("KOTI.PDF")));
  ASSERT_EQ(view.view, state::CMD_VIEW_TOTALS_BY_ACCOUNT);
  ASSERT_TRUE(view.legend);
  ExpectAllLines(FileBytes(PathOf("KOTI.PDF")), view);
}

TEST_F(PrintCommand, ALedgerWithoutANameAndNoPrinterGetsTwoMessagesAndNoDialog) {
  NoPrintSystem none;
  std::vector<std::string> screens;
  Run("", {Check([] {
             // Accounts typed into a new ledger: data, but no file yet.
             saldora::testing::AddAccount(state::TheLedger(), saldora::kIncomeAccount, "Palkka");
           }),
           PrintKey(),
           [&](HeadlessDriver& d) {
             screens.push_back(Screen());
             d.Key(VK_RETURN);
           },
           [&](HeadlessDriver& d) {
             screens.push_back(Screen());
             d.Key(VK_RETURN);
           },
           Check([] { EXPECT_EQ(platform::GetActiveWindow(), state::mainWindow.handle) << "a dialog opened"; })});
  // Stops here if a step did not run, as the lines below index both screens.
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_TRUE(Shows(screens[0], kNoPrinter)) << screens[0];
  EXPECT_TRUE(Shows(screens[1], "ei voi tulostaa PDF-tiedostoon!")) << screens[1];
}

TEST_F(PrintCommand, AnOlderPdfIsReplacedOnlyAfterYes) {
  struct Case {
    platform::WORD answer;
    bool replaced;
  };
  // Each round writes the ledger and the old file afresh, so neither answer depends on the round
  // before. 'E' must leave the five old bytes, 'K' must put a PDF in their place.
  for (const Case& c : {Case{'E', false}, Case{'K', true}}) {
    NoPrintSystem none;
    Ledger();
    print_test::WriteBytes(PathOf("KOTI.PDF"), {'v', 'a', 'n', 'h', 'a'});
    std::string question;
    Run("KOTI.SDO", {PrintKey(), Press(VK_RETURN), Press(VK_RETURN),
                     [&](HeadlessDriver& d) {
                       question = Screen();
                       d.Key(c.answer, false, false, true);
                     },
                     CloseUnchanged()});
    EXPECT_TRUE(Shows(question, "Korvaa olemassaoleva:")) << question;
    EXPECT_TRUE(Shows(question, "KOTI.PDF")) << question;
    const std::vector<uint8_t> bytes = FileBytes(PathOf("KOTI.PDF"));
    EXPECT_EQ(bytes == std::vector<uint8_t>({'v', 'a', 'n', 'h', 'a'}), !c.replaced) << "answer " << c.answer;
    if (c.replaced) {
      EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "%PDF-");
    }
  }
}

TEST_F(PrintCommand, ALedgerCalledLikeItsPdfIsLeftAsItWas) {
  NoPrintSystem none;
  const std::string ledger = WriteLedger("KOTI.PDF", SmallLedger());
  const std::vector<uint8_t> before = FileBytes(ledger);
  bool mainActive = false;
  // The new name KOTI.PDF.PDF is not taken, so no question is due, and the main window must be
  // active right after the second Return.
  Run("KOTI.PDF", {PrintKey(), Press(VK_RETURN), Press(VK_RETURN),
                   Check([&] { mainActive = platform::GetActiveWindow() == state::mainWindow.handle; }),
                   CloseUnchanged()});
  EXPECT_TRUE(mainActive) << "a question or a message after the print";
  EXPECT_EQ(FileBytes(ledger), before);
  EXPECT_EQ(std::string(print_test::ReadText(PathOf("KOTI.PDF.PDF")), 0, 5), "%PDF-");
}

TEST_F(PrintCommand, AFailedWriteSaysWhyAndLeavesWhatWasThere) {
  NoPrintSystem none;
  Ledger();
  // A folder of the PDF's name: no file can be renamed over it.
  fs::create_directory(PathOf("KOTI.PDF"));
  // The file inside keeps the folder from being empty, and shows afterwards that its contents were
  // left alone.
  print_test::WriteBytes(PathOf("KOTI.PDF/sis\xC3\xA4lt\xC3\xB6"), {'x'});
  std::string failure;
  // A folder of that name also brings up the question, hence the 'K' before the failure appears.
  Run("KOTI.SDO", {PrintKey(), Press(VK_RETURN), Press(VK_RETURN), Press('K', false, false, true),
                   [&](HeadlessDriver& d) {
                     // The caption goes on a line of its own, so that the first newline can part
                     // it from the screen's text below.
                     failure = ActiveCaption() + "\n" + Screen();
                     d.Key(VK_RETURN);
                   },
                   CloseUnchanged()});
  EXPECT_EQ(failure.substr(0, failure.find('\n')), "Saldora") << failure;
  EXPECT_TRUE(Shows(failure, PathOf("KOTI.PDF"))) << "the system's text names the file\n" << failure;
  EXPECT_TRUE(fs::is_directory(PathOf("KOTI.PDF")));
  EXPECT_TRUE(fs::exists(PathOf("KOTI.PDF/sis\xC3\xA4lt\xC3\xB6")));
  std::vector<std::string> left;
  // The listing does not go into subfolders, so the file inside KOTI.PDF is not among the three
  // entries.
  for (const auto& entry : fs::directory_iterator(PathOf(""))) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left.size(), 3u) << "a temporary file stayed behind";
}

TEST_F(PrintCommand, ThePrintersWithTheDefaultChosenAndTheJobArrives) {
  // Made before the scheduler, which needs its address, and by C++'s order of destruction it also
  // outlives it.
  ListeningPrinter office;
  // The default is the second printer on purpose: a chosen index of 1 cannot be mistaken for a
  // list that simply starts on its first line.
  PrivateCups cups({{"Alakerta", "socket://127.0.0.1:9", true, ""}, {"Toimisto", office.DeviceUri(), true, ""}},
                   "Toimisto");
  if (!cups.ok()) GTEST_SKIP() << "no scheduler of the test's own: " << cups.why();
  Ledger();
  std::vector<std::string> targets;
  int selected = -1;
  reports::ViewText view;
  std::string after;
  Run("KOTI.SDO", {PrintKey(),
                   [&](HeadlessDriver& d) {
                     targets = TargetLines();
                     selected = TargetSelected();
                     view = app::CurrentViewText();
                     d.Key(VK_RETURN);
                   },
                   Check([&] { after = ActiveCaption(); })});
  EXPECT_EQ(targets, (std::vector<std::string>{"Alakerta", "Toimisto", kPdfLine}));
  EXPECT_EQ(selected, 1);
  // Message boxes carry this caption, as the failed write shows, so another caption means none
  // came up.
  EXPECT_NE(after, "Saldora") << "a message after the job was sent";
  const std::vector<uint8_t> job = office.NextJob();
  // An empty job would have nothing to read pages from; the scheduler's log is printed to say why.
  ASSERT_FALSE(job.empty()) << cups.ErrorLog();
  ExpectAllLines(job, view);
  EXPECT_FALSE(fs::exists(PathOf("KOTI.PDF")));
}

TEST_F(PrintCommand, ADoubleClickOnThePdfLineChoosesItAmongPrinters) {
  ListeningPrinter office;
  PrivateCups cups({{"Toimisto", office.DeviceUri(), true, ""}}, "Toimisto");
  if (!cups.ok()) GTEST_SKIP() << "no scheduler of the test's own: " << cups.why();
  Ledger();
  Run("KOTI.SDO", {PrintKey(),
                   [](HeadlessDriver& d) {
                     const platform::HWND list = platform::GetDlgItem(platform::GetActiveWindow(), IDC_PRINT_TARGETS);
                     // The list's second line, under the printer.
                     d.DoubleClick(list, platform::kCellWidth * 2, platform::kCellHeight + platform::kCellHeight / 2);
                   },
                   CloseUnchanged()});
  EXPECT_EQ(print_test::ReadText(PathOf("KOTI.PDF")).substr(0, 5), "%PDF-");
  EXPECT_EQ(office.JobCount(), 0u);
}

TEST_F(PrintCommand, ARefusedJobShowsThePrintSystemsReason) {
  ListeningPrinter office;
  // This queue exists but takes no jobs, so the dialog offers it and the refusal comes only once
  // the job is sent.
  PrivateCups cups({{"Toimisto", office.DeviceUri(), false, "Huollossa"}}, "Toimisto");
  if (!cups.ok()) GTEST_SKIP() << "no scheduler of the test's own: " << cups.why();
  // The print system words its reason in the user's language; the C locale keeps it in English for
  // the "not accepting" looked for below, so it is set before the run.
  setenv("LANG", "C", 1);
  Ledger();
  std::string message;
  Run("KOTI.SDO", {PrintKey(), Press(VK_RETURN),
                   [&](HeadlessDriver& d) {
                     message = Screen();
                     d.Key(VK_RETURN);
                   },
                   CloseUnchanged()});
  EXPECT_TRUE(Shows(message, "Tulostus keskeytetty: ")) << message;
  EXPECT_TRUE(Shows(message, "not accepting")) << message;
  EXPECT_EQ(office.JobCount(), 0u);
}

TEST_F(PrintCommand, KumoaPrintsNothingAndThePdfWithoutANameIsRefusedInTheDialog) {
  ListeningPrinter office;
  PrivateCups cups({{"Toimisto", office.DeviceUri(), true, ""}}, "Toimisto");
  if (!cups.ok()) GTEST_SKIP() << "no scheduler of the test's own: " << cups.why();
  std::string refusal;
  std::string stillOpen;
  // End moves from the printer to the PDF line, the last one. Without a ledger name that choice is
  // refused by a message, and closing it must lead back to the open dialog, which Escape then
  // leaves.
  Run("", {Check([] { saldora::testing::AddAccount(state::TheLedger(), saldora::kIncomeAccount, "Palkka"); }),
           PrintKey(), Press(VK_END), Press(VK_RETURN),
           [&](HeadlessDriver& d) {
             refusal = Screen();
             d.Key(VK_RETURN);
           },
           [&](HeadlessDriver& d) {
             stillOpen = ActiveCaption();
             d.Key(VK_ESCAPE);
           },
           CloseUnchanged()});
  EXPECT_TRUE(Shows(refusal, "ei voi tulostaa PDF-tiedostoon!")) << refusal;
  // The ledger's name would follow the blank, as in "Kirjoitintulostus KOTI.SDO"; with no name the
  // caption ends there.
  EXPECT_EQ(stillOpen, "Kirjoitintulostus ");
  EXPECT_EQ(office.JobCount(), 0u);
}

}  // namespace
}  // namespace program_test

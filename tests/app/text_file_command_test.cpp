// Command 207 in the program through the headless driver: the view's text
// in NAME.TXT beside the ledger, the dialog's caption, the question before
// a file is replaced, CSV by the name's extension, the refusal without a
// file name, and a failed write that leaves the older file as it was.
#include "app/text_file_command.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/headless.h"
#include "reports/view_csv.h"
#include "tests/app/program_fixture.h"
#include "tests/platform/faulty_file_operations.h"

namespace program_test {
namespace {

using kernel_test::FaultyFileOperations;

// Reads the bytes as they are, so the CSV test sees its \r\n line ends unchanged. A file that
// doesn't exist gives an empty string rather than an error.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TextFileCommand : public ProgramTest {
 protected:
  TextFileCommand() : ProgramTest(80, 25) {}

  // Keeps the screen and the caption of the window that waits, then the
  // step's own keys.
  Step Look(std::string& caption, std::string& screen) {
    // The step holds references and fills them only while Run plays it, so the caller's strings
    // must outlive Run and are checked after it. It sends no key, so the window it looked at is
    // still waiting for the next step.
    return [&caption, &screen](HeadlessDriver& d) {
      caption = ActiveCaption();
      screen = test_support::ScreenText(d);
    };
  }

  static Step Command(platform::UINT command) {
    // Posted rather than sent: the step returns at once, and the box or view that the command
    // brings up is met by the steps after it.
    return [command](HeadlessDriver&) { platform::PostMessage(Main(), platform::WM_COMMAND, command, 0); };
  }

  // The text of the shown view as the command writes it.
  static std::string ViewText(bool csv) { return app::CurrentViewFileText(state::mainWindow.instance, csv); }
};

TEST_F(TextFileCommand, TheViewGoesIntoNameTxtBesideTheLedger) {
  fs::create_directory(PathOf("kirjat"));
  saldora::Ledger sums = SmallLedger();
  saldora::RecomputeTotals(sums);
  const std::string ledger = WriteLedger("kirjat/KOTI.SDO", sums);
  std::string caption, dialog, expected;
  // The expected text is taken inside the run, with the dialog still open, because ViewText
  // depends on the view shown at that moment. Return then accepts the offered name.
  Run(ledger, {Press(platform::VK_F6), Press(platform::VK_F6), Command(state::CMD_GRAPHICS),
               Press(platform::VK_F7, true), Look(caption, dialog),
               Check([&] { expected = ViewText(false); }), Press(platform::VK_RETURN), CloseUnchanged()});
  EXPECT_EQ(caption, "ASCII tulostus KOTI.SDO");
  EXPECT_TRUE(Shows(dialog, "KOTI.TXT")) << dialog;
  const std::string text = ReadText(PathOf("kirjat/KOTI.TXT"));
  EXPECT_EQ(text, expected);
  // rfind from position 0 can match only at the very start, so this is a "starts with" check.
  // Comparing with ViewText alone would not notice a wrong text, since the program makes both; the
  // literal heading and row do.
  EXPECT_EQ(text.rfind("Vuosiraportti vuodelta 1992: Tilien kokonaissaldot:\n\nTili ", 0), 0u) << text;
  // The three escaped bytes are one full block character in UTF-8, the start of the row's bar.
  EXPECT_TRUE(Shows(text, "Palkka                  19700.00  100.00        \xE2\x96\x88")) << text;
}

TEST_F(TextFileCommand, AnExistingFileIsReplacedOnlyAfterTheQuestion) {
  const std::string ledger = WriteLedger("KOTI.SDO", SmallLedger());
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Kyllä" : "Ei");
    // Each round starts from the same old contents, whatever the round before wrote.
    std::ofstream(PathOf("KOTI.TXT"), std::ios::trunc) << "vanha\n";
    std::string caption, question, expected;
    Run(ledger, {Press(platform::VK_F7, true), Press(platform::VK_RETURN), Look(caption, question),
                 Check([&] { expected = ViewText(false); }), Press(yes ? 'K' : 'E'), CloseUnchanged()});
    EXPECT_TRUE(Shows(question, "Korvaa olemassaoleva:")) << question;
    EXPECT_TRUE(Shows(question, PathOf("KOTI.TXT"))) << question;
    EXPECT_EQ(ReadText(PathOf("KOTI.TXT")), yes ? expected : "vanha\n");
  }
}

TEST_F(TextFileCommand, ANameEndingInCsvGetsTheViewAsCsv) {
  const std::string ledger = WriteLedger("KOTI.SDO", SmallLedger());
  std::string expected;
  Run(ledger, {Press(platform::VK_F7, true), Check([&] { expected = ViewText(true); }), TypeName("kuukaudet.csv"),
               CloseUnchanged()});
  const std::string text = ReadText(PathOf("kuukaudet.csv"));
  EXPECT_EQ(text, expected);
  // Pins the header, the \r\n line ends, the year-first date and the decimal point, none of which
  // the comparison with ViewText can prove.
  EXPECT_EQ(text.rfind("no,pvm,Tapahtuma,Summa,Tili\r\n1,1992-01-05,Vuokra tammikuu,-3450.00,Vuokra\r\n", 0), 0u)
      << text;
}

TEST_F(TextFileCommand, ALedgerWithoutAFileNameIsRefusedWith739) {
  std::string caption, box;
  int beeps = 0;
  Run("", {Check([] {
             saldora::testing::AddAccount(state::TheLedger(), saldora::kIncomeAccount, "Palkka");
           }),
           Check([&] { beeps = driver.Beeps(); }), Command(state::CMD_PRINT_TEXT), Look(caption, box),
           Press(platform::VK_RETURN), CloseUnchanged()});
  EXPECT_EQ(caption, "Saldora");
  EXPECT_TRUE(Shows(box, "Tiedostolla ei ole nime\xC3\xA4,")) << box;
  EXPECT_TRUE(Shows(box, "ei voi tulostaa tekstitiedostoon!")) << box;
  EXPECT_EQ(driver.Beeps(), beeps + 1);
}

TEST_F(TextFileCommand, AFailedWriteSaysWhyAndLeavesTheOlderFileOrNone) {
  const std::string ledger = WriteLedger("KOTI.SDO", SmallLedger());
  struct Case {
    const char* name;
    bool existing;
    FaultyFileOperations::Operation operation;
    int error;
    const char* message;  // the system's error text, as the library shows it
  };
  // EIO stands here twice with different texts: the message depends on the operation that failed
  // as well as on the error.
  const Case cases[] = {
      {"the disk is full, over an older file", true, FaultyFileOperations::kWrite, ENOSPC, "No room on disk for"},
      {"the flush fails, over an older file", true, FaultyFileOperations::kFsync, EIO, "File Write fault."},
      {"the disk is full, a new name", false, FaultyFileOperations::kWrite, ENOSPC, "No room on disk for"},
      {"the rename fails, a new name", false, FaultyFileOperations::kRename, EIO, "General failure."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case leaves its old file in place; without this a "new name" case would meet the
    // replace question.
    fs::remove(PathOf("KOTI.TXT"));
    if (c.existing) std::ofstream(PathOf("KOTI.TXT"), std::ios::trunc) << "vanha\n";
    FaultyFileOperations faults;
    faults.Fail(c.operation, 0, c.error);
    std::optional<platform::ScopedFileOperations> scoped;
    std::string caption, box;
    // The faults come into force only once the dialog is open, so the program's start and the
    // loading of the ledger run without them.
    std::vector<Step> steps{Press(platform::VK_F7, true),
                            Check([&] { scoped.emplace(faults); }), Press(platform::VK_RETURN)};
    // The question appears only over an existing file; in the other cases this key would go to the
    // error box instead.
    if (c.existing) steps.push_back(Press('K'));
    steps.push_back(Look(caption, box));
    // Lifted after the box has been captured and before it is closed, so that the rest of the run
    // works on real file calls again.
    steps.push_back(Check([&] { scoped.reset(); }));
    steps.push_back(Press(platform::VK_RETURN));
    steps.push_back(CloseUnchanged());
    Run(ledger, steps);
    EXPECT_EQ(caption, "Saldora");
    EXPECT_TRUE(Shows(box, c.message)) << box;
    // Under a new name not even a partly written file may remain.
    EXPECT_EQ(fs::exists(PathOf("KOTI.TXT")), c.existing);
    if (c.existing) {
      EXPECT_EQ(ReadText(PathOf("KOTI.TXT")), "vanha\n");
    }
  }
}

TEST(TextFileNames, TheOfferedNameAndTheCsvChoice) {
  const struct {
    const char* ledger;
    const char* offered;
  } names[] = {
      {"/home/liisa/1992.SDO", "/home/liisa/1992.TXT"},
      {"/home/liisa/oma.kirja.sdo", "/home/liisa/oma.kirja.TXT"},
      {"/home/liisa/KIRJA", "/home/liisa/KIRJA.TXT"},
      {"/home/liisa/.SDO", "/home/liisa/.SDO.TXT"},
      {"/home/v.1/KIRJA", "/home/v.1/KIRJA.TXT"},
  };
  // Only the last dot of the last path part counts: "oma.kirja.sdo" loses just ".sdo", and the dot
  // in the folder "v.1" is ignored. A name that begins with its only dot, ".SDO", has no extension
  // and gets ".TXT" added.
  for (const auto& n : names) EXPECT_EQ(app::TextFilePath(n.ledger), n.offered) << n.ledger;
  EXPECT_TRUE(app::IsCsvName("/a/b.CSV"));
  EXPECT_TRUE(app::IsCsvName("b.csv"));
  // Only the final extension decides, in either case of letters, and a bare "csv" without a dot is
  // a name, not an extension.
  EXPECT_FALSE(app::IsCsvName("b.csv.TXT"));
  EXPECT_FALSE(app::IsCsvName("csv"));
}

}  // namespace
}  // namespace program_test

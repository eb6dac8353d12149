// LoadLedger and SaveLedger through the headless driver on real files: every
// failure's message with the ledger, the path and the name left as they were,
// the overwrite question, the busy cursor, byte-exact round trips and the
// atomic save under injected faults.
#include "app/ledger_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ledger/ledger_file.h"
#include "platform/headless.h"
#include "platform/virtual_keys.h"
#include "tests/app/app_test_support.h"
#include "tests/platform/faulty_file_operations.h"
#include "tests/platform/kernel_test_support.h"

namespace saldora {
// The string table the program ships. LedgerCommandsStrings at the end of the file loads it beside
// the tests' own kResources, so the qualified and the unqualified name mean different tables.
extern const platform::ResourceModule kResources;
}

namespace app_test {
namespace {

using state::LedgerFileState;
using kernel_test::FaultyFileOperations;
using platform::HeadlessDriver;
using saldora::EncodeLedgerFile;
using saldora::Ledger;
using Step = std::function<void(HeadlessDriver&)>;

// Works on whichever window is active at the call, so a step has to ask while the box is still
// open. A caption longer than the buffer would come back cut.
std::string ActiveCaption() {
  char text[100] = {};
  platform::GetWindowText(platform::GetActiveWindow(), text, sizeof text);
  return text;
}

// Builds the header by hand instead of through EncodeLedgerFile, so a test can state versions and
// counts that a real ledger would not give. The magic is copied as five bytes, its terminating
// zero included, so the argument must have five readable bytes.
Bytes Header(const char magic[5], std::array<uint8_t, 4> version, int16_t transactions, int16_t deleted,
             int16_t accounts) {
  Bytes header(saldora::ledger_file_layout::kHeaderSize);
  std::memcpy(header.data(), magic, 5);
  std::copy(version.begin(), version.end(), header.begin() + 5);
  // The counts lie low byte first at offsets 9, 11 and 13. 1338 is 0x053A and becomes 3A 05; -1
  // becomes FF FF, the cast to unsigned keeping the sign out of the shift.
  const int16_t counts[] = {transactions, deleted, accounts};
  for (int i = 0; i < 3; ++i) {
    header[9 + 2 * i] = static_cast<uint8_t>(counts[i]);
    header[10 + 2 * i] = static_cast<uint8_t>(static_cast<uint16_t>(counts[i]) >> 8);
  }
  return header;
}

// The bytes resize adds are zeros, so a header with zero counts becomes a complete file of an
// empty ledger. A refusal then comes from what the header says and not from a missing end.
Bytes WithTotals(Bytes bytes) {
  bytes.resize(bytes.size() + saldora::kLedgerTotalsSize);
  return bytes;
}

// The lines of the box on the screen, whatever the frame around them.
void ExpectBoxShows(const std::string& screen, const std::vector<std::string>& lines) {
  // Each line is looked for on its own, so neither their order nor the text between them is
  // checked. A failure prints the whole screen.
  for (const std::string& line : lines) EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
}

// Each test gets a fresh folder, driver, program window and ledger. The commands wait inside their
// dialogs, so the answers are queued in the driver beforehand and whatever a box showed is kept in
// boxCaption and boxScreen for checking after the command has returned.
class LedgerCommandsTest : public ::testing::Test {
 protected:
  LedgerCommandsTest() { driver.UseSettingsFolder(folder.path().string()); }

  // Where a save in place keeps the old bytes meanwhile.
  std::string Copies() const { return stateFolder / "saldora"; }

  // The state of a program that last used the file at path.
  void Current(const std::string& path) {
    // strcpy checks no length: the path must fit the state's array with its terminator. The name
    // is then derived from the path, so the two agree when the command starts.
    std::strcpy(state.ledgerPath, path.c_str());
    app::SetLedgerFileName(state);
  }

  // Runs the command with the steps, which must answer everything it asks
  // and be used up: a step left over would act in the next command.
  bool Run(bool (*command)(platform::HWND, bool, LedgerFileState&), bool askName, std::vector<Step> steps) {
    // The steps go in before the call, because the command does not return until its dialogs are
    // answered.
    for (Step& step : steps) driver.Then(std::move(step));
    const bool result = command(program.owner(), askName, state);
    EXPECT_FALSE(driver.Ended()) << driver.EndedWaitingIn();
    return result;
  }

  // Keeps the screen and caption of the message box that a step before
  // opened, and closes it with Enter.

  void CloseBox(HeadlessDriver& d) {
    // Caption and screen are read before the key is sent, since Enter takes the box away and the
    // expectations run after the command has returned.
    boxCaption = ActiveCaption();
    boxScreen = Screen(d.ScreenLines());
    d.Key(platform::VK_RETURN);
  }

  Step Box() {
    // The step holds a pointer to the fixture and writes into its members, so it has to run while
    // the test is alive.
    return [this](HeadlessDriver& d) { CloseBox(d); };
  }

  std::string PathAtCall() const { return state.ledgerPath; }

  TemporaryFolder folder;
  // Never the state folder of whoever runs the tests.
  kernel_test::TempFolder stateFolder;
  // Declared after the folder whose path it uses and before the driver and the program, so the
  // variable is set before either is constructed and the guard outlives both.
  kernel_test::EnvironmentGuard stateHome{"XDG_STATE_HOME", stateFolder.path().c_str()};
  HeadlessDriver driver{80, 25};
  Program program;
  // Declared before state, which is built on it: LoadLedger fills this object through state, and
  // the tests compare its encoding before and after.
  Ledger ledger = FixtureLedger();
  LedgerFileState state{ledger};
  std::string boxCaption;
  std::string boxScreen;
};

// Steps for the file dialogs: the name field by its mnemonic, a name over
// its text, Enter.
Step TypeName(const std::string& name) {
  // The name is captured by value because the step runs later, when the caller's string may be
  // gone. The last argument of Key is the Alt key, which makes N the mnemonic of the name field.
  return [name](HeadlessDriver& d) {
    d.Key('N', false, false, true);
    d.Type(name);
    d.Key(platform::VK_RETURN);
  };
}

TEST_F(LedgerCommandsTest, EveryRefusedFileShowsItsMessageAndLeavesLedgerPathAndName) {
  struct Case {
    const char* name;
    const char* file;  // under the folder, unless a full path
    Bytes bytes;
    // False where the path must stay as it is: missing, a folder, a pipe or a device. Writing to a
    // pipe with no reader would itself wait.
    bool write;
    std::vector<std::string> lines;  // the %s of a line is the full path
  };
  const std::array<uint8_t, 4> v098 = {0x29, 0x5C, 0x7B, 0x3F};  // single 0.98
  const std::array<uint8_t, 4> v1 = {0x00, 0x00, 0x80, 0x3F};    // single 1.0
  // The cases follow the checks through the header. An empty file fails on the magic and is
  // foreign, while five bytes holding just the right magic get past it and are called an older
  // version. With magic and version right, a negative or too large count makes the file foreign
  // again.
  const Case cases[] = {
      {"missing file", "puuttuu.SDO", {}, false, {"Ei voi avata:", "%s"}},
      // Nothing is read from what is no file, and nothing waits for a pipe.
      {"a folder", "kansio.SDO", {}, false, {"Ei voi avata:", "%s"}},
      {"a pipe", "putki.SDO", {}, false, {"Ei voi avata:", "%s"}},
      {"a device", "/dev/zero", {}, false, {"Ei voi avata:", "%s"}},
      {"another program's file", "muu.SDO", WithTotals(Header("SLDX", saldora::kLedgerFileVersion, 0, 0, 0)),
       true, {"Tiedosto ei sovi tämän ohjelman käyttöön!"}},
      {"empty file", "tyhja.SDO", {}, true, {"Tiedosto ei sovi tämän ohjelman käyttöön!"}},
      {"version 0.98", "v098.SDO", WithTotals(Header("SLDW", v098, 0, 0, 0)), true,
       {"Tiedosto on tehty aiemmalla versiolla!", "Käytä SDOCONV muunnosohjelmaa."}},
      {"version 1.0", "v1.SDO", WithTotals(Header("SLDW", v1, 0, 0, 0)), true,
       {"Tiedosto on tehty aiemmalla versiolla!", "Käytä SDOCONV muunnosohjelmaa."}},
      {"only the magic", "lyhyt.SDO", {'S', 'L', 'D', 'W', 0}, true,
       {"Tiedosto on tehty aiemmalla versiolla!"}},
      {"a negative count", "neg.SDO", WithTotals(Header("SLDW", saldora::kLedgerFileVersion, -1, 0, 0)), true,
       {"Tiedosto ei sovi tämän ohjelman käyttöön!"}},
      {"too many transactions", "t.SDO", WithTotals(Header("SLDW", saldora::kLedgerFileVersion, 1338, 0, 0)),
       true, {"Tiedosto ei sovi tämän ohjelman käyttöön!"}},
      {"too many deleted", "d.SDO", WithTotals(Header("SLDW", saldora::kLedgerFileVersion, 0, 1338, 0)), true,
       {"Tiedosto ei sovi tämän ohjelman käyttöön!"}},
      {"too many accounts", "a.SDO", WithTotals(Header("SLDW", saldora::kLedgerFileVersion, 0, 0, 288)), true,
       {"Tiedosto ei sovi tämän ohjelman käyttöön!"}},
  };
  fs::create_directory(folder.path() / "kansio.SDO");
  // The pipe has no writer, so a plain blocking open for reading would hang the test instead of
  // failing it.
  ASSERT_EQ(mkfifo(folder.PathOf("putki.SDO").c_str(), 0600), 0);
  // Comparing encodings checks in one step everything that a file holds of the ledger.
  const Bytes before = EncodeLedgerFile(ledger);
  for (const Case& c : cases) {
    // A name starting with a slash is taken as a full path, as /dev/zero is; the others go under
    // the test's folder.
    const std::string path = c.file[0] == '/' ? c.file : folder.PathOf(c.file);
    if (c.write) WriteFile(path, c.bytes);
    Current(path);
    const std::string name = state.ledgerFileName;
    // The driver counts beeps over the whole test, so each case compares against the count before
    // it.
    const int beeps = driver.Beeps();
    // Cleared so that a case that opens no box cannot pass on the screen of the case before it.
    boxScreen.clear();

    EXPECT_FALSE(Run(app::LoadLedger, false, {Box()})) << c.name;
    EXPECT_EQ(boxCaption, "Saldora") << c.name;
    std::vector<std::string> lines = c.lines;
    // Just an entry that is exactly %s is replaced, since the path is known first inside the loop.
    for (std::string& line : lines) {
      if (line == "%s") line = path;
    }
    ExpectBoxShows(boxScreen, lines);
    EXPECT_EQ(driver.Beeps(), beeps + 1) << c.name;
    EXPECT_EQ(EncodeLedgerFile(ledger), before) << c.name;
    EXPECT_EQ(std::string(state.ledgerPath), path) << c.name;
    EXPECT_EQ(std::string(state.ledgerFileName), name) << c.name;
    // These refusals are the command's own messages; nothing may pass through the library's error
    // reports, unlike the read error in the next test.
    EXPECT_TRUE(Reports().empty()) << c.name;
  }
}

TEST_F(LedgerCommandsTest, AReadErrorIsReportedThroughTheLibraryWithoutABeep) {
  const std::string path = folder.PathOf("1992.SDO");
  WriteFile(path, EncodeLedgerFile(FixtureLedger()));
  Ledger other = saldora::testing::MakeLedger();
  // A separate state on an empty ledger, so that any transaction taken from the file would show.
  // The name deliberately disagrees with the path: had the command derived it anew, it would read
  // 1992.SDO.
  LedgerFileState fresh{other};
  std::strcpy(fresh.ledgerPath, path.c_str());
  std::strcpy(fresh.ledgerFileName, "vanha.SDO");

  FaultyFileOperations faults;
  // The open succeeds and the first read fails with EIO, which separates this from the files that
  // cannot be opened at all.
  faults.Fail(FaultyFileOperations::kRead, 1, EIO);
  platform::ScopedFileOperations scoped(faults);
  // Queued directly, because Run passes the fixture's own state and this test uses another.
  driver.Then([this](HeadlessDriver& d) { CloseBox(d); });
  EXPECT_FALSE(app::LoadLedger(program.owner(), false, fresh));

  EXPECT_EQ(Reports(), (std::vector<ErrorReport>{{platform::kErrorReadFault, "", 600}}));
  ExpectBoxShows(boxScreen, {"Read fault ."});
  EXPECT_EQ(driver.Beeps(), 0);
  EXPECT_EQ(other.transactionCount, 0);
  EXPECT_EQ(std::string(fresh.ledgerPath), path);
  EXPECT_EQ(std::string(fresh.ledgerFileName), "vanha.SDO");
  // The cursor was busy while the file was open and is back afterwards.
  EXPECT_EQ(driver.CursorChanges(), (std::vector<bool>{true, false}));
}

TEST_F(LedgerCommandsTest, ARefusedFileChosenInTheDialogPutsBackThePreviousFile) {
  const std::string previous = folder.PathOf("1992.SDO");
  WriteFile(previous, EncodeLedgerFile(ledger));
  // At 300 bytes the file is longer than a complete empty ledger of 233, so it is refused for its
  // content and not for its length.
  WriteFile(folder.PathOf("VIERAS.SDO"), Bytes(300, 'x'));
  Current(previous);
  const Bytes before = EncodeLedgerFile(ledger);

  EXPECT_FALSE(Run(app::LoadLedger, true, {TypeName("VIERAS.SDO"), Box()}));
  ExpectBoxShows(boxScreen, {"Tiedosto ei sovi tämän ohjelman käyttöön!"});
  EXPECT_EQ(std::string(state.ledgerPath), previous);
  EXPECT_EQ(std::string(state.ledgerFileName), "1992.SDO");
  EXPECT_EQ(EncodeLedgerFile(ledger), before);

  // The following save writes the previous ledger to the previous file.
  WriteFile(previous, {});
  EXPECT_TRUE(app::SaveLedger(program.owner(), false, state));
  EXPECT_EQ(ReadBack(previous), before);
}

TEST_F(LedgerCommandsTest, CancellingEitherDialogChangesNothingAndSaysNothing) {
  Current(folder.PathOf("1992.SDO"));
  const Bytes before = EncodeLedgerFile(ledger);
  for (auto command : {app::LoadLedger, app::SaveLedger}) {
    // One Escape is queued for each round, for the open dialog first and then for the save dialog.
    driver.Then([](HeadlessDriver& d) { d.Key(platform::VK_ESCAPE); });
    EXPECT_FALSE(command(program.owner(), true, state));
    EXPECT_EQ(std::string(state.ledgerPath), folder.PathOf("1992.SDO"));
    EXPECT_EQ(std::string(state.ledgerFileName), "1992.SDO");
  }
  EXPECT_EQ(EncodeLedgerFile(ledger), before);
  EXPECT_EQ(driver.Beeps(), 0);
  // 1992.SDO was never written, so an empty folder shows that the cancelled save created nothing.
  EXPECT_TRUE(folder.Entries().empty());
}

TEST_F(LedgerCommandsTest, SaveAndLoadGiveBackTheSameBytes) {
  const Bytes expected = EncodeLedgerFile(ledger);
  // A relative name is completed to the full path.
  std::strcpy(state.ledgerPath, "1992.SDO");
  ASSERT_TRUE(app::SaveLedger(program.owner(), false, state));
  EXPECT_EQ(std::string(state.ledgerPath), folder.PathOf("1992.SDO"));
  EXPECT_EQ(std::string(state.ledgerFileName), "1992.SDO");
  EXPECT_EQ(ReadBack(folder.PathOf("1992.SDO")), expected);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"1992.SDO"});

  Ledger loaded = saldora::testing::MakeLedger();
  // Starts from another order, so the expectation below shows that loading sets the sort key to
  // the date.
  loaded.sortKey = saldora::SORT_BY_AMOUNT;
  LedgerFileState other{loaded};
  std::strcpy(other.ledgerPath, "1992.SDO");
  ASSERT_TRUE(app::LoadLedger(program.owner(), false, other));
  EXPECT_EQ(std::string(other.ledgerPath), folder.PathOf("1992.SDO"));
  EXPECT_EQ(loaded.sortKey, saldora::SORT_BY_DATE);
  EXPECT_EQ(EncodeLedgerFile(loaded), expected);

  // Saved under another name in the save-as dialog, the same bytes again.
  driver.Then(TypeName("kopio"));
  ASSERT_TRUE(app::SaveLedger(program.owner(), true, other));
  EXPECT_EQ(std::string(other.ledgerPath), folder.PathOf("kopio.SDO"));
  EXPECT_EQ(std::string(other.ledgerFileName), "kopio.SDO");
  EXPECT_EQ(ReadBack(folder.PathOf("kopio.SDO")), expected);
  EXPECT_EQ(driver.Beeps(), 0);
  // Three commands have run but there is one pair of changes: the load shows the busy cursor and
  // the two saves do not.
  EXPECT_EQ(driver.CursorChanges(), (std::vector<bool>{true, false}));
}

TEST_F(LedgerCommandsTest, AnEmptyLedgerSavesAs233Bytes) {
  Ledger empty = saldora::testing::MakeLedger();
  LedgerFileState fresh{empty};
  std::strcpy(fresh.ledgerPath, "tyhja.SDO");
  ASSERT_TRUE(app::SaveLedger(program.owner(), false, fresh));
  const Bytes bytes = ReadBack(folder.PathOf("tyhja.SDO"));
  // The 15 bytes of the header and 218 of totals; with all three counts zero there are no records
  // between them.
  ASSERT_EQ(bytes.size(), 233u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 15), Header("SLDW", saldora::kLedgerFileVersion, 0, 0, 0));
  EXPECT_TRUE(std::all_of(bytes.begin() + 15, bytes.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(LedgerCommandsTest, ACutOffFileLoadsShorterTablesAndZeroTotals) {
  const Bytes whole = EncodeLedgerFile(ledger);
  // The whole transaction tables and the first account, then half of the
  // second.
  const std::size_t accountsStart = 15 + 49 * 4;
  // 211 + 228 + 100 = 539 bytes, where 228 is the size of one account.
  const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(accountsStart + 228 + 100));
  WriteFile(folder.PathOf("katkennut.sdo"), cut);

  Ledger loaded = saldora::testing::MakeLedger();
  LedgerFileState other{loaded};
  driver.Then(TypeName("katkennut.sdo"));
  ASSERT_TRUE(app::LoadLedger(program.owner(), true, other));
  EXPECT_EQ(loaded.transactionCount, 3);
  EXPECT_EQ(loaded.deletedCount, 1);
  // The second account is there in part and must not be counted, although the header promises it.
  // The count follows what was read, not what the header says.
  EXPECT_EQ(loaded.accountCount, 1);
  EXPECT_STREQ(loaded.accounts[0].name, "Palkka");
  // The file ends before the totals, so they have to be zero and not leftovers or bytes of the
  // broken account.
  EXPECT_EQ(loaded.totals.year, 0);
  EXPECT_EQ(loaded.totals.openingBalance, 0.0);
  EXPECT_EQ(std::string(other.ledgerPath), folder.PathOf("katkennut.sdo"));
  EXPECT_EQ(std::string(other.ledgerFileName), "katkennut.sdo");
}

TEST_F(LedgerCommandsTest, ReplacingAnExistingFileIsAskedFirst) {
  struct Case {
    const char* name;
    // The letter pressed with Alt in the question: K for Kyllä, E for Ei.
    platform::WORD answer;
    bool saved;
    const char* file;  // there before, and "vanha" typed
  };
  const Case cases[] = {
      {"Yes", 'K', true, "vanha.SDO"},
      {"No", 'E', false, "vanha.SDO"},
      // Not a second file beside the one the list shows.
      {"the extension in another case", 'K', true, "vanha.sdo"},
  };
  const Bytes old = {1, 2, 3};
  for (const Case& c : cases) {
    // The first two cases leave vanha.SDO behind. The third needs vanha.sdo alone in the folder,
    // or the check for a single file at the end would fail. Removing a file that is not there is
    // no error.
    fs::remove(folder.PathOf("vanha.SDO"));
    const std::string target = folder.PathOf(c.file);
    WriteFile(target, old);
    Current(folder.PathOf("1992.SDO"));
    std::string question;
    const bool result = Run(app::SaveLedger, true,
                            {TypeName("vanha"), [&](HeadlessDriver& d) {
                               EXPECT_EQ(ActiveCaption(), "Saldora") << c.name;
                               question = Screen(d.ScreenLines());
                               d.Key(c.answer, false, false, true);
                             }});
    EXPECT_EQ(result, c.saved) << c.name;
    // In the third case the target is vanha.sdo although vanha was typed, so the question must
    // name the existing file and not the name with the default extension.
    ExpectBoxShows(question, {"Korvaa olemassaoleva:", target, "Kyllä", "Ei"});
    if (c.saved) {
      EXPECT_EQ(ReadBack(target), EncodeLedgerFile(ledger)) << c.name;
      EXPECT_EQ(std::string(state.ledgerPath), target) << c.name;
      EXPECT_EQ(std::string(state.ledgerFileName), c.file) << c.name;
    } else {
      EXPECT_EQ(ReadBack(target), old) << c.name;
      EXPECT_EQ(std::string(state.ledgerPath), folder.PathOf("1992.SDO")) << c.name;
      EXPECT_EQ(std::string(state.ledgerFileName), "1992.SDO") << c.name;
    }
    EXPECT_EQ(driver.Beeps(), 0) << c.name;
    // One entry shows both that no second spelling appeared and that no temporary file was left.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{c.file}) << c.name;
  }
}

TEST_F(LedgerCommandsTest, AFailedSaveKeepsTheOldFileLeavesNothingBehindAndSays732) {
  struct Case {
    const char* name;
    FaultyFileOperations::Operation operation;
    // Counted from 1 among the calls of that operation alone, starting anew with each case's
    // FaultyFileOperations.
    int nth;
    int error;
    const char* message;
  };
  // The write numbers follow the order of the file: header first, then the two transaction tables,
  // and the accounts fourth. A change in how the save splits its writes moves these faults to
  // other places. The short write and the error code are both tried, since a write that falls
  // short gives no error of its own.
  const Case cases[] = {
      {"the header falls short", FaultyFileOperations::kWrite, 1, FaultyFileOperations::kShortWrite,
       "Ei voi kirjoittaa:"},
      {"the accounts fall short", FaultyFileOperations::kWrite, 4, FaultyFileOperations::kShortWrite,
       "Ei voi kirjoittaa:"},
      {"the disk is full", FaultyFileOperations::kWrite, 2, ENOSPC, "Ei voi kirjoittaa:"},
      {"a write fails", FaultyFileOperations::kWrite, 5, EIO, "Ei voi kirjoittaa:"},
      {"the flush fails", FaultyFileOperations::kFsync, 1, EIO, "Ei voi kirjoittaa:"},
      {"the rename fails", FaultyFileOperations::kRename, 1, EIO, "Ei voi kirjoittaa:"},
      // A ledger this user may not write is refused, whatever the folder
      // allows; the first open is that question.
      {"the ledger may not be written", FaultyFileOperations::kOpen, 1, EACCES, "Ei voi luoda:"},
      {"the temporary file cannot be made", FaultyFileOperations::kOpen, 2, ENOSPC, "Ei voi luoda:"},
  };
  const std::string target = folder.PathOf("1992.SDO");
  const Bytes old = EncodeLedgerFile(FixtureLedger());
  // Twenty more transactions make the new file 980 bytes longer than the old one, so a target that
  // was even partly replaced cannot compare equal to old.
  for (int i = 0; i < 20; ++i) {
    saldora::testing::AddTransaction(ledger, saldora::testing::Transaction("1.6.92", "Lisää", i, 0));
  }
  for (const Case& c : cases) {
    WriteFile(target, old);
    // Set explicitly so that the check below can tell whether the failed save left the file's
    // permissions alone.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    // The path is relative and the name does not match it. The message must show the completed
    // path, yet after the failure the state must hold these two strings exactly as they were
    // given.
    std::strcpy(state.ledgerPath, "1992.SDO");
    std::strcpy(state.ledgerFileName, "entinen.SDO");
    const int beeps = driver.Beeps();
    boxScreen.clear();
    FaultyFileOperations faults;
    faults.Fail(c.operation, c.nth, c.error);
    bool saved;
    {
      platform::ScopedFileOperations scoped(faults);
      saved = Run(app::SaveLedger, false, {Box()});
    }
    EXPECT_FALSE(saved) << c.name;
    ExpectBoxShows(boxScreen, {c.message, target});
    EXPECT_EQ(driver.Beeps(), beeps + 1) << c.name;
    EXPECT_EQ(ReadBack(target), old) << c.name;
    EXPECT_EQ(ModeOf(target), 0640u) << c.name;
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"1992.SDO"}) << c.name;
    EXPECT_EQ(std::string(state.ledgerPath), "1992.SDO") << c.name;
    EXPECT_EQ(std::string(state.ledgerFileName), "entinen.SDO") << c.name;
    EXPECT_TRUE(Reports().empty()) << c.name;
  }
}

// The ledger's other name, in another folder, sees every save; a save that
// fails puts the old bytes back under both.
TEST_F(LedgerCommandsTest, ALedgerWithAnotherNameIsSavedInPlace) {
  const std::string target = folder.PathOf("1992.SDO");
  const std::string other = folder.PathOf("arkisto/1992.SDO");
  fs::create_directory(folder.PathOf("arkisto"));
  const Bytes old = EncodeLedgerFile(FixtureLedger());
  WriteFile(target, old);
  // Both names now lead to one file. Replacing the target by a rename would cut them apart and
  // leave the old bytes under this one, which is why such a ledger is written in place.
  fs::create_hard_link(target, other);
  Current(target);
  saldora::testing::AddTransaction(ledger, saldora::testing::Transaction("1.6.92", "Lisää", 5.0, 0));

  FaultyFileOperations faults;
  faults.Fail(FaultyFileOperations::kWrite, 3, EIO);  // the copy, the header, then the transactions
  bool saved;
  {
    platform::ScopedFileOperations scoped(faults);
    saved = Run(app::SaveLedger, false, {Box()});
  }
  EXPECT_FALSE(saved);
  ExpectBoxShows(boxScreen, {"Ei voi kirjoittaa:", target});
  EXPECT_EQ(ReadBack(target), old);
  EXPECT_EQ(ReadBack(other), old);

  // The same save again without faults and without steps: it must succeed and ask nothing. Reading
  // through the other name then proves that the link still holds.
  ASSERT_TRUE(Run(app::SaveLedger, false, {}));
  EXPECT_EQ(ReadBack(other), EncodeLedgerFile(ledger));
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"1992.SDO", "arkisto"}));
  // The copy was made in the program's state folder, and is gone.
  EXPECT_TRUE(fs::is_directory(Copies()));
  EXPECT_TRUE(fs::is_empty(Copies()));
}

TEST_F(LedgerCommandsTest, APathTooLongToKeepIsRefusedAndNothingIsSaved) {
  // Relative, it fits; completed against the current folder, it does not.
  const std::string name(app::kLedgerPathSize - 8, 'p');
  // Checks the premise of the test: with a very short temporary folder the completed path would
  // fit and nothing would be refused.
  ASSERT_GE(folder.PathOf(name).size(), static_cast<std::size_t>(app::kLedgerPathSize));
  std::strcpy(state.ledgerPath, name.c_str());
  std::strcpy(state.ledgerFileName, "entinen.SDO");
  EXPECT_FALSE(Run(app::SaveLedger, false, {Box()}));
  ExpectBoxShows(boxScreen, {"Ei voi luoda:"});
  EXPECT_EQ(std::string(state.ledgerPath), name);
  EXPECT_EQ(std::string(state.ledgerFileName), "entinen.SDO");
  EXPECT_TRUE(folder.Entries().empty());
}

TEST_F(LedgerCommandsTest, SavingIntoAMissingFolderCannotCreate) {
  std::strcpy(state.ledgerPath, "ei/ole.SDO");
  EXPECT_FALSE(Run(app::SaveLedger, false, {Box()}));
  ExpectBoxShows(boxScreen, {"Ei voi luoda:", folder.PathOf("ei/ole.SDO")});
  // The completed path appears in the message alone; the state keeps the relative one, and the
  // missing folder is not created.
  EXPECT_EQ(std::string(state.ledgerPath), "ei/ole.SDO");
  EXPECT_TRUE(folder.Entries().empty());
}

// The tests read their messages from a string table of their own; the
// program ships its own table. Both must say, byte for byte, what the
// program shows.
TEST(LedgerCommandsStrings, TheTestsMessagesAreTheOnesThatShip) {
  struct Case {
    platform::UINT id;
    const char* text;  // Windows-1252
  };
  // E4 is ä and F6 is ö. A hex escape takes in every hex digit that follows it, so a new text with
  // a letter from a to f or a digit right after one must split the literal there.
  const Case cases[] = {
      {101, "Saldora"},
      {602, "File %s not found."},
      {605, "Access denied to %s."},
      {729, "Ei voi avata:\n%s"},
      {730, "Korvaa olemassaoleva:\n%s"},
      {731, "Ei voi luoda:\n%s"},
      {732, "Ei voi kirjoittaa:\n%s"},
      {736, "Tiedosto ei sovi t\xE4m\xE4n ohjelman k\xE4ytt\xF6\xF6n!"},
      {737, "Tiedosto on tehty aiemmalla versiolla!\nK\xE4yt\xE4 SDOCONV muunnosohjelmaa."},
  };
  HeadlessDriver driver{80, 25};
  // The unqualified name is the tests' table and the qualified one below is the program's. Each
  // gets its own instance, so the same id can be loaded from both.
  const platform::HINSTANCE tests = platform::CreateModuleInstance(&kResources);
  const platform::HINSTANCE shipped = platform::CreateModuleInstance(&saldora::kResources);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Zeroed for each case, so a string that fails to load cannot match through text left from the
    // id before.
    char fromTests[200] = {};
    char fromProgram[200] = {};
    platform::LoadString(tests, c.id, fromTests, sizeof fromTests);
    platform::LoadString(shipped, c.id, fromProgram, sizeof fromProgram);
    // Both are compared with the literal and not with each other, so a change made alike in both
    // tables still fails.
    EXPECT_STREQ(fromProgram, c.text);
    EXPECT_STREQ(fromTests, c.text);
  }
  platform::DestroyModuleInstance(shipped);
  platform::DestroyModuleInstance(tests);
}

TEST(LedgerCommandsHidden, AHiddenOwnerShowsNoBusyCursor) {
  TemporaryFolder folder;
  HeadlessDriver driver{80, 25};
  driver.UseSettingsFolder(folder.path().string());
  // The false makes the owner window hidden. The fixture builds a shown one, which is why this
  // test sets up its own folder, driver and program.
  Program program(false);
  WriteFile(folder.PathOf("1992.SDO"), EncodeLedgerFile(FixtureLedger()));
  Ledger ledger = saldora::testing::MakeLedger();
  LedgerFileState state{ledger};
  std::strcpy(state.ledgerPath, "1992.SDO");
  ASSERT_TRUE(app::LoadLedger(program.owner(), false, state));
  // Shows that the file was really read, so the empty list of cursor changes below does not come
  // from a load that did nothing.
  EXPECT_EQ(ledger.transactionCount, 3);
  EXPECT_TRUE(driver.CursorChanges().empty());
}

}  // namespace
}  // namespace app_test

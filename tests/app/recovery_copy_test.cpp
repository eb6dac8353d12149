// The recovery copy through the headless driver: it follows every change,
// goes when the changes are saved or let go, stays when the session ends
// without a question, and the next start offers it back. And the question
// before "&Talleta" replaces a file that another program changed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/recovery_copy.h"
#include "ledger/ledger_file.h"
#include "platform/instance_lock.h"
#include "state/main_window_state.h"
#include "tests/app/program_fixture.h"

namespace program_test {
namespace {

using platform::VK_ESCAPE;
using platform::VK_F1;
using platform::VK_F2;
using platform::VK_F4;
using platform::VK_F5;
using platform::VK_RETURN;

const std::string kTitle = "Windows-ohjelma: Saldora - ";

// A change as the dialogs make it.
void ChangeBalance(double balance) {
  state::TheLedger().totals.openingBalance = balance;
  state::MarkLedgerDirty();
}

Step Save() { return Press(VK_F2, true, false, true); }

bool HasCopy(const std::string& ledgerPath) { return fs::exists(app::RecoveryCopyPath(ledgerPath)); }

class RecoveryCopy : public ProgramTest {
 protected:
  std::vector<std::string> StateFiles() const {
    std::vector<std::string> names;
    const fs::path folder = fs::path(StateFolder()) / "saldora";
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
  }
};

// Each change is in the copy by the time the program next waits.
TEST_F(RecoveryCopy, FollowsEveryChangeWhileTheProgramWaits) {
  const std::string koti = WriteLedger("KOTI.SDO", SmallLedger());
  std::vector<double> copied;
  const auto copiedBalance = [&] {
    copied.push_back(ReadLedger(app::RecoveryCopyPath(koti)).totals.openingBalance);
    struct stat copy {};
    ASSERT_EQ(stat(app::RecoveryCopyPath(koti).c_str(), &copy), 0);
    EXPECT_EQ(copy.st_mode & 0777, 0600u) << "the copy is the user's alone";
  };
  Run("KOTI.SDO", {Check([&] { EXPECT_FALSE(HasCopy(koti)); }), [](HeadlessDriver&) { ChangeBalance(1.0); },
                   Check(copiedBalance), [](HeadlessDriver&) { ChangeBalance(2.0); }, Check(copiedBalance),
                   // A change made inside a dialog is copied while the dialog is open.
                   Press(platform::VK_F4),
                   [](HeadlessDriver& d) {
                     d.Type("Aamukahvi");
                     d.Key(platform::VK_TAB);
                     d.Type("2.50");
                     d.Key('P', false, false, true);
                     d.Type("1.1.");
                     d.Key(VK_RETURN);
                   },
                   Check([&] { EXPECT_EQ(ReadLedger(app::RecoveryCopyPath(koti)).transactionCount, 6); }),
                   // Once the dialog has closed, the copy has what its runner did
                   // too: the new transaction sorted first.
                   Press(VK_ESCAPE), Check([&] {
                     std::ifstream in(app::RecoveryCopyPath(koti), std::ios::binary);
                     const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
                     EXPECT_EQ(bytes, saldora::EncodeLedgerFile(state::TheLedger()));
                     EXPECT_STREQ(state::TheLedger().transactions[0].description, "Aamukahvi");
                   }),
                   CloseUnchanged()});
  EXPECT_EQ(copied, (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(ReadLedger(koti).totals.openingBalance, 0.0);
}

// Saved, emptied, replaced by another file or closed by the user's answer:
// nothing is left to recover, and nothing is left in the state folder.
TEST_F(RecoveryCopy, GoesWhenTheChangesAreSavedOrLetGo) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"saved", {Save()}},
      {"saved under another name", {Alt(VK_F2), TypeName("MUU")}},
      {"emptied by Uusi, No", {Press(VK_F1, false, true), Alt('E')}},
      {"another file opened, No", {Press(VK_F2, false, true), Alt('E'), TypeName("TOINEN.SDO")}},
      {"closed, No", {Press(VK_F4, false, false, true), Alt('E')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string koti = WriteLedger("KOTI.SDO", SmallLedger());
    WriteLedger("TOINEN.SDO", SmallLedger());
    std::vector<Step> steps = {[](HeadlessDriver&) { ChangeBalance(5.0); },
                               Check([&] { EXPECT_TRUE(HasCopy(koti)); })};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    steps.push_back(Check([this] { EXPECT_TRUE(StateFiles().empty()); }));
    steps.push_back(CloseUnchanged());
    Run("KOTI.SDO", steps);
    EXPECT_TRUE(StateFiles().empty());
  }
}

// A Cancel keeps the changes, and so their copy.
TEST_F(RecoveryCopy, StaysWhileTheChangesStay) {
  const std::string koti = WriteLedger("KOTI.SDO", SmallLedger());
  Run("KOTI.SDO", {[](HeadlessDriver&) { ChangeBalance(5.0); },
                   // No to the question, then Kumoa in the open dialog.
                   Press(VK_F2, false, true), Alt('E'), Press(VK_ESCAPE),
                   Check([&] { EXPECT_TRUE(HasCopy(koti)); }), Press(VK_F4, false, false, true), Press(VK_ESCAPE),
                   Check([&] { EXPECT_TRUE(HasCopy(koti)); }), CloseUnchanged()});
}

// The end of the session with no question (the terminal went away, or a
// second request to end came while the first still asked): the program
// ends, the file as it was, the changes in their copy; the next start on
// the ledger offers them, and Yes takes them up unsaved, No removes them.
TEST_F(RecoveryCopy, AnEndWithoutAQuestionKeepsTheChangesForTheNextStart) {
  struct Case {
    const char* name;
    std::vector<Step> end;
  };
  const std::vector<Case> ends = {
      {"hang-up", {[](HeadlessDriver& d) { d.HangUp(); }}},
      {"a hang-up in a dialog", {Press(VK_F5), [](HeadlessDriver& d) { d.HangUp(); }}},
      {"a second end while the question asks",
       {[](HeadlessDriver& d) { d.EndSession(); }, [](HeadlessDriver& d) { d.EndSession(); }}},
  };
  for (const Case& end : ends) {
    for (const bool takeUp : {true, false}) {
      SCOPED_TRACE(std::string(end.name) + (takeUp ? ", taken up" : ", not taken up"));
      const std::string koti = WriteLedger("KOTI.SDO", SmallLedger());
      std::vector<Step> steps = {[](HeadlessDriver&) { ChangeBalance(321.5); }};
      steps.insert(steps.end(), end.end.begin(), end.end.end());
      EXPECT_EQ(Run("KOTI.SDO", steps), 0);
      EXPECT_FALSE(driver.Ended()) << "still waiting in " << driver.EndedWaitingIn();
      EXPECT_EQ(ReadLedger(koti).totals.openingBalance, 0.0);
      ASSERT_TRUE(HasCopy(koti));
      EXPECT_EQ(ReadLedger(app::RecoveryCopyPath(koti)).totals.openingBalance, 321.5);

      std::string question;
      Run("KOTI.SDO", {[&](HeadlessDriver& d) {
                         question = Screen();
                         d.Key(takeUp ? 'K' : 'E', false, false, true);
                       },
                       Check([&] {
                         EXPECT_EQ(Caption(Main()), kTitle + "KOTI.SDO");
                         EXPECT_EQ(state::mainWindow.ledgerDirty, takeUp);
                         EXPECT_EQ(state::TheLedger().totals.openingBalance, takeUp ? 321.5 : 0.0);
                         EXPECT_EQ(state::mainWindow.currentView, state::CMD_VIEW_TRANSACTIONS);
                         EXPECT_EQ(HasCopy(koti), takeUp);
                       }),
                       CloseUnchanged()});
      EXPECT_TRUE(Shows(question, "Tallettamattomat muutokset")) << question;
      EXPECT_TRUE(Shows(question, "KOTI.SDO")) << question;
      EXPECT_TRUE(StateFiles().empty());
    }
  }
}

// The question tells when the copy was made, in the program's date format.
TEST_F(RecoveryCopy, TheQuestionTellsTheCopysDateAndTime) {
  WriteSettings("WIN.INI", "[intl]\niDate=1\nsDate=-\n");
  const std::string koti = WriteLedger("KOTI.SDO", SmallLedger());
  Run("KOTI.SDO", {[](HeadlessDriver& d) {
                     ChangeBalance(1.0);
                     d.HangUp();
                   }});
  // 1995-06-10 17:45:30 UTC: 13.45 in the library's zone rule without TZ,
  // North American Eastern time, in summer.
  const timespec times[2] = {{802806330, 0}, {802806330, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, app::RecoveryCopyPath(koti).c_str(), times, 0), 0);
  std::string question;
  Run("KOTI.SDO", {[&](HeadlessDriver& d) {
                     question = Screen();
                     d.Key('E', false, false, true);
                   },
                   CloseUnchanged()});
  EXPECT_TRUE(Shows(question, "Tallettamattomat muutokset 10-06-95 klo 13.45:")) << question;
}

// A ledger that never had a name has its copy too, offered at the next
// start without a file; a start on a file does not offer it.
TEST_F(RecoveryCopy, TheUnnamedLedgerHasItsOwnCopy) {
  WriteLedger("KOTI.SDO", SmallLedger());
  Run("", {[](HeadlessDriver& d) {
             ChangeBalance(12.0);
             d.HangUp();
           }});
  ASSERT_TRUE(HasCopy(""));
  std::string screen;
  Run("KOTI.SDO", {Check([&] { screen = Screen(); }), CloseUnchanged()});
  EXPECT_FALSE(Shows(screen, "Tallettamattomat")) << screen;
  Run("", {[&](HeadlessDriver& d) {
             screen = Screen();
             d.Key('K', false, false, true);
           },
           Check([] {
             EXPECT_EQ(Caption(Main()), kTitle + "(nimet\xF6n)");
             EXPECT_TRUE(state::mainWindow.ledgerDirty);
             EXPECT_EQ(state::TheLedger().totals.openingBalance, 12.0);
           }),
           CloseUnchanged()});
  EXPECT_TRUE(Shows(screen, "(nimetön)")) << screen;
}

// The copy is the instance's that works on its ledger: another instance on
// the same ledger neither offers it nor writes over it with its own changes,
// while one on another ledger (which the old check of "a second instance"
// would have stopped) still offers its own.
TEST_F(RecoveryCopy, AnotherInstanceOnTheSameLedgerLeavesTheCopyAlone) {
  const std::string koti = WriteLedger("KOTI.SDO", SmallLedger());
  WriteLedger("MUU.SDO", SmallLedger());
  for (const char* ledger : {"KOTI.SDO", "MUU.SDO"}) {
    Run(ledger, {[](HeadlessDriver& d) {
                   ChangeBalance(1.0);
                   d.HangUp();
                 }});
  }
  platform::InstanceLock other;
  ASSERT_TRUE(other.TryLock(app::RecoveryCopyLockName(app::RecoveryCopyPath(koti)).c_str()));
  ASSERT_TRUE(other.Held());
  std::string screen;
  Run("KOTI.SDO", {Check([&] { screen = Screen(); }), [](HeadlessDriver& d) {
                     ChangeBalance(2.0);
                     d.HangUp();
                   }},
      true);
  EXPECT_FALSE(Shows(screen, "Tallettamattomat")) << screen;
  EXPECT_EQ(ReadLedger(app::RecoveryCopyPath(koti)).totals.openingBalance, 1.0);
  Run("MUU.SDO", {[&](HeadlessDriver& d) {
                    screen = Screen();
                    d.Key('E', false, false, true);
                  },
                  CloseUnchanged()},
      true);
  EXPECT_TRUE(Shows(screen, "Tallettamattomat")) << screen;
}

// A session that ends while a dialog is open, after No to the question:
// the dialog's runner still finishes on the ledger.
TEST_F(RecoveryCopy, TheEndOfTheSessionInADialogLetsItsRunnerFinish) {
  WriteLedger("KOTI.SDO", SmallLedger());
  const int exitCode = Run("KOTI.SDO", {Press(VK_F5), Press(platform::VK_END),
                                        [](HeadlessDriver& d) { d.Type("Uusi tili"); }, Press(VK_RETURN),
                                        [](HeadlessDriver& d) { d.EndSession(); }, Alt('E')});
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(driver.Ended()) << "still waiting in " << driver.EndedWaitingIn();
  EXPECT_TRUE(StateFiles().empty());
}

// "&Talleta" over a file that another program wrote after this one loaded
// or saved it asks first; No leaves that file and keeps the changes.
TEST_F(RecoveryCopy, TalletaAsksBeforeReplacingAFileChangedOnDisk) {
  struct Case {
    const char* name;
    bool replace;
    bool answerYes;
  };
  const Case cases[] = {{"written again, No", false, false},
                        {"written again, Yes", false, true},
                        {"replaced by another file, No", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string koti = WriteLedger("KOTI.SDO", SmallLedger());
    saldora::Ledger theirs = SmallLedger();
    theirs.totals.openingBalance = 42.0;
    std::string question;
    Run("KOTI.SDO",
        {[](HeadlessDriver&) { ChangeBalance(7.0); },
         // Saved once: the program's own save asks nothing.
         Save(), Check([] { EXPECT_FALSE(state::mainWindow.ledgerDirty); }),
         [&](HeadlessDriver& d) {
           ChangeBalance(8.0);
           if (c.replace) {
             // The same size, the same time: only the file is another.
             WriteLedger("UUSI.SDO", theirs);
             struct stat old {};
             stat(koti.c_str(), &old);
             const timespec times[2] = {old.st_mtim, old.st_mtim};
             utimensat(AT_FDCWD, PathOf("UUSI.SDO").c_str(), times, 0);
             fs::rename(PathOf("UUSI.SDO"), koti);
           } else {
             theirs.totals.year = 93;
             WriteLedger("KOTI.SDO", theirs);
           }
           d.Key(VK_F2, true, false, true);
         },
         [&](HeadlessDriver& d) {
           question = Screen();
           d.Key(c.answerYes ? 'K' : 'E', false, false, true);
         },
         Check([&] { EXPECT_EQ(state::mainWindow.ledgerDirty, !c.answerYes); }), CloseUnchanged()});
    EXPECT_TRUE(Shows(question, "Tiedostoa on muutettu muualla:")) << question;
    EXPECT_TRUE(Shows(question, koti)) << question;
    EXPECT_EQ(ReadLedger(koti).totals.openingBalance, c.answerYes ? 8.0 : 42.0);
  }
}

}  // namespace
}  // namespace program_test

// Refusals by permission as an unprivileged user meets them, through the
// program itself: a ledger this user may not write is never replaced,
// whatever its folder allows, and the program goes on with its changes; a
// writable ledger in a folder this user may not write is saved in place,
// where its other name sees it. Permissions do not bind the superuser, so
// this program runs through tests/run_unprivileged.sh, which drops to an
// unprivileged user when the tests run as root.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/recovery_copy.h"
#include "state/main_window_state.h"
#include "platform/file.h"
#include "tests/app/program_fixture.h"
#include "tests/platform/kernel_test_support.h"

namespace program_test {
namespace {

using platform::VK_F2;
using platform::VK_F4;
using platform::VK_RETURN;

const std::string kTitle = "Windows-ohjelma: Saldora - ";

class Permissions : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NE(geteuid(), 0u) << "permissions do not bind the superuser: run this program through "
                                "tests/run_unprivileged.sh";
  }

  std::string Copies() const { return state / "saldora"; }

  // Where a save in place keeps the old bytes meanwhile: never the state
  // folder of whoever runs the tests.
  kernel_test::TempFolder state;
  kernel_test::EnvironmentGuard stateHome{"XDG_STATE_HOME", state.path().c_str()};
};

Step Save() { return Press(VK_F2, true, false, true); }

// "&Talleta" on a read-only ledger, and Yes when the program closes with
// the change unsaved: both are refused, the file stays as it was, and the
// program runs on with its change.
TEST_F(Permissions, AReadOnlyLedgerIsNeverReplacedAndTheProgramGoesOn) {
  const std::string koti = WriteLedger("KOTI.SDO", SmallLedger());
  const std::vector<uint8_t> before = saldora::EncodeLedgerFile(SmallLedger());
  ASSERT_EQ(chmod(koti.c_str(), 0444), 0);
  std::vector<std::string> messages;
  const auto keepMessage = [&messages, this](HeadlessDriver& d) {
    messages.push_back(Screen());
    d.Key(VK_RETURN);
  };
  Run("KOTI.SDO", {[](HeadlessDriver&) { ChangeOpeningBalance(777.0); }, Save(), keepMessage,
                   Press(VK_F4, false, false, true), Alt('K'), keepMessage, Check([&] {
                     EXPECT_EQ(ActiveCaption(), kTitle + "KOTI.SDO");
                     EXPECT_TRUE(state::mainWindow.ledgerDirty);
                     EXPECT_EQ(state::TheLedger().totals.openingBalance, 777.0);
                   })});
  ASSERT_EQ(messages.size(), 2u);
  for (const std::string& message : messages) {
    EXPECT_TRUE(Shows(message, "Ei voi luoda:")) << message;
    EXPECT_TRUE(Shows(message, koti)) << message;
  }
  EXPECT_EQ(ReadLedger(koti).totals.openingBalance, 0.0);
  std::ifstream in(koti, std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), before);
  struct stat info {};
  ASSERT_EQ(stat(koti.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0444u);
  // No copy of the old bytes stays; the unsaved change has its recovery
  // copy, as the run ended without a question.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(Copies())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{fs::path(app::RecoveryCopyPath(koti)).filename()});
}

// The save-as dialog refuses the same file, and stays open.
TEST_F(Permissions, TheSaveDialogRefusesAReadOnlyLedger) {
  const std::string koti = WriteLedger("KOTI.SDO", SmallLedger());
  ASSERT_EQ(chmod(koti.c_str(), 0444), 0);
  std::string message;
  Run("KOTI.SDO", {[](HeadlessDriver&) { ChangeOpeningBalance(777.0); }, Alt(VK_F2), TypeName("KOTI"),
                   [&](HeadlessDriver& d) {
                     message = Screen();
                     d.Key(VK_RETURN);
                   },
                   Check([] { EXPECT_EQ(ActiveCaption(), "Talleta tiedosto nimell\xE4..."); }),
                   Press(platform::VK_ESCAPE), Check([] { EXPECT_TRUE(state::mainWindow.ledgerDirty); })});
  EXPECT_TRUE(Shows(message, "Ei voi luoda:")) << message;
  EXPECT_EQ(ReadLedger(koti).totals.openingBalance, 0.0);
}

// The folder may not be written, so no new file can take the old one's
// place: the file is written where it is, and every name of it sees that.
TEST_F(Permissions, AWritableLedgerInAReadOnlyFolderSavesInPlace) {
  struct Case {
    const char* name;
    bool otherName;
  };
  const Case cases[] = {{"alone", false}, {"with another name elsewhere", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(PathOf("lukittu"));
    fs::create_directories(PathOf("muualla"));
    const std::string koti = WriteLedger("lukittu/KOTI.SDO", SmallLedger());
    const std::string other = PathOf("muualla/KOTI.SDO");
    if (c.otherName) fs::create_hard_link(koti, other);
    ASSERT_EQ(chmod(PathOf("lukittu").c_str(), 0555), 0);

    Run("lukittu/KOTI.SDO", {[](HeadlessDriver&) { ChangeOpeningBalance(777.0); }, Save(),
                             Check([] { EXPECT_FALSE(state::mainWindow.ledgerDirty); }), CloseUnchanged()});
    EXPECT_EQ(ReadLedger(koti).totals.openingBalance, 777.0);
    if (c.otherName) {
      EXPECT_EQ(ReadLedger(other).totals.openingBalance, 777.0);
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(PathOf("lukittu"))) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"KOTI.SDO"});
    EXPECT_TRUE(fs::is_empty(Copies()));

    ASSERT_EQ(chmod(PathOf("lukittu").c_str(), 0755), 0);
    fs::remove_all(PathOf("lukittu"));
    fs::remove_all(PathOf("muualla"));
  }
}

// A ledger this user may not read does not load: the program starts empty.
TEST_F(Permissions, AnUnreadableLedgerIsRefusedAtStart) {
  const std::string koti = WriteLedger("KOTI.SDO", SmallLedger());
  ASSERT_EQ(chmod(koti.c_str(), 0), 0);
  std::string message;
  Run("KOTI.SDO", {[&](HeadlessDriver& d) {
                     message = Screen();
                     d.Key(VK_RETURN);
                   },
                   Check([] { EXPECT_EQ(state::TheLedger().transactionCount, 0); })});
  EXPECT_TRUE(Shows(message, "Ei voi avata:")) << message;
  EXPECT_TRUE(Shows(message, koti)) << message;
}

// The file services' own refusals, as the host gives them.
TEST_F(Permissions, TheHostsRefusalsAreAccessDenied) {
  const std::string locked = WriteLedger("lukittu.SDO", SmallLedger());
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  fs::create_directory(PathOf("vainluku"));
  ASSERT_EQ(chmod(PathOf("vainluku").c_str(), 0500), 0);
  struct Case {
    std::string name;
    platform::UINT mode;
  };
  const Case cases[] = {
      {locked, platform::OF_READ},
      {locked, platform::OF_EXIST | platform::OF_WRITE},
      {PathOf("vainluku/uusi.SDO"), platform::OF_CREATE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " mode " << c.mode);
    platform::OFSTRUCT info;
    EXPECT_EQ(platform::OpenFile(c.name.c_str(), &info, c.mode), platform::HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, platform::kErrorAccessDenied);
  }
  EXPECT_EQ(platform::CreateNewFile(PathOf("vainluku/uusi.SDO").c_str(), 0600), platform::HFILE_ERROR);
  EXPECT_EQ(platform::GetLastFileError(), platform::kErrorAccessDenied);
  ASSERT_EQ(chmod(PathOf("vainluku").c_str(), 0700), 0);
  EXPECT_TRUE(fs::is_empty(PathOf("vainluku")));
}

}  // namespace
}  // namespace program_test

// The ledger's file system over the platform's file services, on real files
// with faults put into the host calls beneath them: the platform's codes in
// every failure, the file written in its five parts, permissions and links
// kept, and no failure that touches the old file or leaves a temporary one.
#include "app/platform_ledger_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "ledger/ledger_file.h"
#include "platform/file.h"
#include "tests/app/app_test_support.h"
#include "tests/platform/faulty_file_operations.h"
#include "tests/platform/kernel_test_support.h"

namespace app_test {
namespace {

using app::PlatformLedgerFileSystem;
using kernel_test::FaultyFileOperations;
using saldora::EncodeLedgerFile;
using saldora::FileError;
using saldora::LoadResult;
using saldora::SaveResult;

// Sets the last error to a code that no save gives.
void ResetLastError() {
  ASSERT_EQ(platform::_llseek(0, 0, 99), platform::HFILE_ERROR);
  ASSERT_EQ(platform::GetLastFileError(), platform::kErrorInvalidFunction);
}

TEST(PlatformLedgerFileSystem, SavesInFiveWritesAndLoadsBackTheSameBytes) {
  TemporaryFolder folder;
  PlatformLedgerFileSystem files;
  const std::string path = folder.PathOf("1992.SDO");
  FaultyFileOperations counting;
  {
    platform::ScopedFileOperations scoped(counting);
    ASSERT_EQ(saldora::SaveLedgerFile(files, path, FixtureLedger()).result, SaveResult::kSaved);
  }
  EXPECT_EQ(counting.Calls(FaultyFileOperations::kWrite), 5);
  EXPECT_EQ(ReadBack(path), EncodeLedgerFile(FixtureLedger()));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"1992.SDO"});

  saldora::Ledger ledger = saldora::testing::MakeLedger();
  ASSERT_EQ(saldora::LoadLedgerFile(files, path, ledger).result, LoadResult::kLoaded);
  EXPECT_EQ(EncodeLedgerFile(ledger), EncodeLedgerFile(FixtureLedger()));

  // Saving over the file replaces it whole, also by a shorter one.
  ASSERT_EQ(saldora::SaveLedgerFile(files, path, saldora::testing::MakeLedger()).result, SaveResult::kSaved);
  EXPECT_EQ(ReadBack(path).size(), 233u);
}

TEST(PlatformLedgerFileSystem, LoadFailuresCarryThePlatformsCode) {
  TemporaryFolder folder;
  const std::string path = folder.PathOf("1992.SDO");
  WriteFile(path, EncodeLedgerFile(FixtureLedger()));
  struct Case {
    const char* name;
    std::string path;
    FaultyFileOperations::Operation operation;
    int error;
    LoadResult result;
    platform::WORD code;
  };
  const Case cases[] = {
      {"missing", folder.PathOf("puuttuu.SDO"), FaultyFileOperations::kOperationCount, 0,
       LoadResult::kCannotOpen, platform::kErrorFileNotFound},
      {"a folder", folder.path().string(), FaultyFileOperations::kOperationCount, 0, LoadResult::kCannotOpen,
       platform::kErrorAccessDenied},
      {"not allowed", path, FaultyFileOperations::kOpen, EACCES, LoadResult::kCannotOpen,
       platform::kErrorAccessDenied},
      {"the read fails", path, FaultyFileOperations::kRead, EIO, LoadResult::kReadFailed,
       platform::kErrorReadFault},
  };
  for (const Case& c : cases) {
    FaultyFileOperations faults;
    if (c.operation != FaultyFileOperations::kOperationCount) faults.Fail(c.operation, 1, c.error);
    platform::ScopedFileOperations scoped(faults);
    PlatformLedgerFileSystem files;
    saldora::Ledger ledger = saldora::testing::MakeLedger();
    const saldora::LoadOutcome outcome = saldora::LoadLedgerFile(files, c.path, ledger);
    EXPECT_EQ(outcome.result, c.result) << c.name;
    EXPECT_EQ(outcome.error, c.code) << c.name;
    EXPECT_EQ(platform::GetLastFileError(), c.code) << c.name;
    EXPECT_EQ(ledger.transactionCount, 0) << c.name;
  }
}

TEST(PlatformLedgerFileSystem, AnInterruptedReadIsRetried) {
  TemporaryFolder folder;
  const std::string path = folder.PathOf("1992.SDO");
  WriteFile(path, EncodeLedgerFile(FixtureLedger()));
  FaultyFileOperations faults;
  faults.Fail(FaultyFileOperations::kRead, 1, EINTR);
  platform::ScopedFileOperations scoped(faults);
  PlatformLedgerFileSystem files;
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  ASSERT_EQ(saldora::LoadLedgerFile(files, path, ledger).result, LoadResult::kLoaded);
  EXPECT_EQ(EncodeLedgerFile(ledger), EncodeLedgerFile(FixtureLedger()));
}

TEST(PlatformLedgerFileSystem, TheReadingIndicatorSpansOnlyAnOpenFile) {
  TemporaryFolder folder;
  WriteFile(folder.PathOf("1992.SDO"), EncodeLedgerFile(FixtureLedger()));
  std::vector<bool> calls;
  PlatformLedgerFileSystem files([&calls](bool reading) { calls.push_back(reading); });
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  saldora::LoadLedgerFile(files, folder.PathOf("puuttuu.SDO"), ledger);
  EXPECT_TRUE(calls.empty());
  saldora::LoadLedgerFile(files, folder.PathOf("1992.SDO"), ledger);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST(PlatformLedgerFileSystem, FailedSavesKeepTheOldFileAndLeaveNothingBehind) {
  struct Case {
    const char* name;
    FaultyFileOperations::Operation operation;
    int nth;
    int error;
    SaveResult result;
    platform::WORD code;
  };
  const Case cases[] = {
      {"the first write falls short", FaultyFileOperations::kWrite, 1, FaultyFileOperations::kShortWrite,
       SaveResult::kWriteFailed, platform::kErrorDiskFull},
      {"the totals fall short", FaultyFileOperations::kWrite, 5, FaultyFileOperations::kShortWrite,
       SaveResult::kWriteFailed, platform::kErrorDiskFull},
      {"the disk fills", FaultyFileOperations::kWrite, 3, ENOSPC, SaveResult::kWriteFailed,
       platform::kErrorDiskFull},
      {"a write fails", FaultyFileOperations::kWrite, 2, EIO, SaveResult::kWriteFailed,
       platform::kErrorWriteFault},
      {"the flush fails", FaultyFileOperations::kFsync, 1, EIO, SaveResult::kWriteFailed,
       platform::kErrorWriteFault},
      // The first close ends the look whether the ledger may be written.
      {"the close fails", FaultyFileOperations::kClose, 2, EIO, SaveResult::kWriteFailed,
       platform::DosErrorFromErrno(EIO)},
      {"the rename fails", FaultyFileOperations::kRename, 1, EIO, SaveResult::kWriteFailed,
       platform::kErrorGeneralFailure},
      // The first open asks whether this user may write the ledger at all.
      {"the ledger may not be written", FaultyFileOperations::kOpen, 1, EACCES, SaveResult::kCannotCreate,
       platform::kErrorAccessDenied},
      {"the temporary file cannot be made", FaultyFileOperations::kOpen, 2, ENOSPC, SaveResult::kCannotCreate,
       platform::kErrorDiskFull},
      {"the links cannot be followed", FaultyFileOperations::kRealPath, 1, EACCES, SaveResult::kCannotCreate,
       platform::kErrorAccessDenied},
      {"the old file cannot be looked at", FaultyFileOperations::kStat, 1, EIO, SaveResult::kCannotCreate,
       platform::kErrorGeneralFailure},
  };
  TemporaryFolder folder;
  const std::string path = folder.PathOf("1992.SDO");
  const Bytes old = EncodeLedgerFile(FixtureLedger());
  saldora::Ledger bigger = FixtureLedger();
  for (int i = 0; i < 20; ++i) {
    saldora::testing::AddTransaction(bigger, saldora::testing::Transaction("1.6.92", "Lisää", i, 0));
  }
  for (const Case& c : cases) {
    WriteFile(path, old);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    FaultyFileOperations faults;
    faults.Fail(c.operation, c.nth, c.error);
    saldora::SaveOutcome outcome;
    {
      platform::ScopedFileOperations scoped(faults);
      PlatformLedgerFileSystem files;
      outcome = saldora::SaveLedgerFile(files, path, bigger);
    }
    EXPECT_EQ(outcome.result, c.result) << c.name;
    EXPECT_EQ(outcome.error, c.code) << c.name;
    // Removing the temporary file does not hide the failure's code.
    EXPECT_EQ(platform::GetLastFileError(), c.code) << c.name;
    EXPECT_EQ(ReadBack(path), old) << c.name;
    EXPECT_EQ(ModeOf(path), 0640u) << c.name;
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"1992.SDO"}) << c.name;
  }
}

// A read-only ledger is refused, by the tests of an unprivileged user: the
// superuser may write it.
// Once the new file has its name, a folder that cannot be synced endangers
// neither file: the save stands, and says nothing of it.
TEST(PlatformLedgerFileSystem, AFolderThatCannotBeSyncedAfterTheRenameLeavesTheSaveStanding) {
  struct Case {
    const char* name;
    FaultyFileOperations::Operation operation;
    int nth;
  };
  // The second open is the temporary file's, the third the folder's; the
  // first flush is the file's.
  const Case cases[] = {{"the folder cannot be opened", FaultyFileOperations::kOpen, 3},
                        {"the folder's flush fails", FaultyFileOperations::kFsync, 2}};
  TemporaryFolder folder;
  const std::string path = folder.PathOf("1992.SDO");
  for (const Case& c : cases) {
    WriteFile(path, {1, 2, 3});
    FaultyFileOperations faults;
    faults.Fail(c.operation, c.nth, EIO);
    ResetLastError();
    {
      platform::ScopedFileOperations scoped(faults);
      PlatformLedgerFileSystem files;
      EXPECT_EQ(saldora::SaveLedgerFile(files, path, FixtureLedger()).result, SaveResult::kSaved) << c.name;
    }
    EXPECT_EQ(faults.Calls(c.operation), c.nth) << c.name;
    EXPECT_EQ(ReadBack(path), EncodeLedgerFile(FixtureLedger())) << c.name;
    EXPECT_EQ(platform::GetLastFileError(), platform::kErrorInvalidFunction) << c.name;
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"1992.SDO"}) << c.name;
  }
}

TEST(PlatformLedgerFileSystem, PermissionsOwnerAndGroupOfTheOldFileAreKept) {
  TemporaryFolder folder;
  PlatformLedgerFileSystem files;
  const mode_t oldMask = umask(022);
  const std::string fresh = folder.PathOf("uusi.SDO");
  EXPECT_EQ(saldora::SaveLedgerFile(files, fresh, saldora::testing::MakeLedger()).result, SaveResult::kSaved);
  EXPECT_EQ(ModeOf(fresh), 0644u);
  // Another owner only where this user may give files away; the set-group
  // bit, which a change of owner clears, is put back after it.
  const bool superuser = geteuid() == 0;
  const uid_t owner = superuser ? 65534 : geteuid();
  const gid_t group = superuser ? 65534 : getegid();
  for (const unsigned mode : {0600u, 0640u, 0604u, 02750u}) {
    const std::string path = folder.PathOf("vanha.SDO");
    WriteFile(path, {1, 2, 3});
    ASSERT_EQ(chown(path.c_str(), owner, group), 0);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    EXPECT_EQ(saldora::SaveLedgerFile(files, path, saldora::testing::MakeLedger()).result, SaveResult::kSaved);
    EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(ReadBack(path).size(), 233u);
    fs::remove(path);
  }
  umask(oldMask);
}

TEST(PlatformLedgerFileSystem, SavingThroughALinkReplacesItsFile) {
  TemporaryFolder folder;
  const std::string file = folder.PathOf("real.SDO");
  const std::string link = folder.PathOf("link.SDO");
  WriteFile(file, {1, 2, 3});
  fs::create_symlink(file, link);
  PlatformLedgerFileSystem files;
  ASSERT_EQ(saldora::SaveLedgerFile(files, link, FixtureLedger()).result, SaveResult::kSaved);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBack(file), EncodeLedgerFile(FixtureLedger()));
}

TEST(PlatformLedgerFileSystem, WhatIsNoFileIsNeverSavedOver) {
  TemporaryFolder folder;
  ASSERT_EQ(mkfifo(folder.PathOf("putki.SDO").c_str(), 0600), 0);
  fs::create_directory(folder.PathOf("kansio.SDO"));
  PlatformLedgerFileSystem files;
  for (const std::string& path : {folder.PathOf("putki.SDO"), folder.PathOf("kansio.SDO"), std::string("/dev/null")}) {
    const saldora::SaveOutcome outcome = saldora::SaveLedgerFile(files, path, FixtureLedger());
    EXPECT_EQ(outcome.result, SaveResult::kCannotCreate) << path;
    EXPECT_EQ(outcome.error, platform::kErrorAccessDenied) << path;
  }
  EXPECT_TRUE(fs::is_fifo(folder.PathOf("putki.SDO")));
  EXPECT_TRUE(fs::is_empty(folder.PathOf("kansio.SDO")));
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"kansio.SDO", "putki.SDO"}));
}

// ---------------------------------------------------------------- in place

// A ledger with another name in a folder of its own, and a folder for the
// copies of old bytes that is not there yet.
class InPlaceSave : public ::testing::Test {
 protected:
  InPlaceSave() {
    fs::create_directory(folder.PathOf("muualla"));
    WriteFile(path, old);
    EXPECT_EQ(chmod(path.c_str(), 0640), 0);
  }

  void LinkElsewhere() { fs::create_hard_link(path, other); }

  static ino_t InodeOf(const std::string& file) {
    struct stat info {};
    EXPECT_EQ(stat(file.c_str(), &info), 0);
    return info.st_ino;
  }

  std::vector<std::string> Copies() const {
    std::vector<std::string> names;
    if (!fs::exists(copies)) return names;
    for (const auto& entry : fs::directory_iterator(copies)) names.push_back(entry.path().filename().string());
    return names;
  }

  TemporaryFolder folder;
  kernel_test::TempFolder state;
  const std::string path = folder.PathOf("1992.SDO");
  const std::string other = folder.PathOf("muualla/toinen.SDO");
  const std::string copies = state / "tila/saldora";
  const Bytes old = EncodeLedgerFile(FixtureLedger());
  const Bytes fresh = EncodeLedgerFile(saldora::testing::MakeLedger());
};

TEST_F(InPlaceSave, AFileWithOtherNamesIsWrittenWhereItIsAndEveryNameSeesIt) {
  LinkElsewhere();
  const ino_t inode = InodeOf(path);
  PlatformLedgerFileSystem files(copies);
  ASSERT_EQ(saldora::SaveLedgerFile(files, path, saldora::testing::MakeLedger()).result, SaveResult::kSaved);
  EXPECT_EQ(ReadBack(path), fresh);
  EXPECT_EQ(ReadBack(other), fresh);
  EXPECT_EQ(InodeOf(path), inode);
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"1992.SDO", "muualla"}));
  // The copy's folder was made for it, private, and the copy is gone.
  EXPECT_EQ(ModeOf(copies), 0700u);
  EXPECT_TRUE(Copies().empty());
}

// Where the rename cannot put the new file in the old one's place as it
// was, the old file is written where it is.
TEST_F(InPlaceSave, RefusalsOfTheRenamingSaveSaveInPlace) {
  struct Case {
    const char* name;
    FaultyFileOperations::Operation operation;
    int nth;
    int error;
  };
  const Case cases[] = {
      {"a folder this user may not write", FaultyFileOperations::kOpen, 2, EACCES},
      {"a sticky folder refuses the rename", FaultyFileOperations::kRename, 1, EPERM},
      {"the owner cannot be kept", FaultyFileOperations::kFchown, 1, EPERM},
      {"the mode cannot be kept", FaultyFileOperations::kFchmod, 1, EPERM},
  };
  for (const Case& c : cases) {
    WriteFile(path, old);
    const ino_t inode = InodeOf(path);
    FaultyFileOperations faults;
    faults.Fail(c.operation, c.nth, c.error);
    ResetLastError();
    {
      platform::ScopedFileOperations scoped(faults);
      PlatformLedgerFileSystem files(copies);
      EXPECT_EQ(saldora::SaveLedgerFile(files, path, saldora::testing::MakeLedger()).result, SaveResult::kSaved)
          << c.name;
    }
    EXPECT_EQ(ReadBack(path), fresh) << c.name;
    EXPECT_EQ(InodeOf(path), inode) << c.name;
    EXPECT_EQ(ModeOf(path), 0640u) << c.name;
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"1992.SDO", "muualla"})) << c.name;
    EXPECT_TRUE(Copies().empty()) << c.name;
    // The refusal that was got round is no failure to report.
    EXPECT_EQ(platform::GetLastFileError(), platform::kErrorInvalidFunction) << c.name;
  }
}

TEST_F(InPlaceSave, WithoutAFolderForTheCopyNothingIsSavedInPlace) {
  LinkElsewhere();
  PlatformLedgerFileSystem files;
  const saldora::SaveOutcome outcome = saldora::SaveLedgerFile(files, path, saldora::testing::MakeLedger());
  EXPECT_EQ(outcome.result, SaveResult::kCannotCreate);
  EXPECT_EQ(outcome.error, platform::kErrorPathNotFound);
  EXPECT_EQ(ReadBack(path), old);
}

// The calls of an in-place save of a file with two names, in order: opens
// 1 may it be written, 2 the old file to read, 3 the copy, 4 the copy's
// folder to flush, 5 the file to write, and while putting back 6 the copy,
// 7 the file; writes 1 the copy, 2 to 6 the five parts; flushes 1 the copy,
// 2 its folder, 3 the file; closes 1 the look, 2 the copy, 3 the old file,
// 4 the folder, 5 the file.
TEST_F(InPlaceSave, AFailureLeavesTheOldBytesInTheFileAndNoCopy) {
  struct Case {
    const char* name;
    FaultyFileOperations::Operation operation;
    int nth;
    int error;
    SaveResult result;
    platform::WORD code;
  };
  const Case cases[] = {
      // Before the file is touched: it cannot be made safe, so it is not made.
      {"the copy's folder cannot be made", FaultyFileOperations::kMkdir, 0, EACCES, SaveResult::kCannotCreate,
       platform::kErrorAccessDenied},
      {"the old bytes cannot be read", FaultyFileOperations::kRead, 1, EIO, SaveResult::kCannotCreate,
       platform::kErrorReadFault},
      {"the old file cannot be opened", FaultyFileOperations::kOpen, 2, EACCES, SaveResult::kCannotCreate,
       platform::kErrorAccessDenied},
      {"the copy cannot be made", FaultyFileOperations::kOpen, 3, ENOSPC, SaveResult::kCannotCreate,
       platform::kErrorDiskFull},
      {"the copy falls short", FaultyFileOperations::kWrite, 1, FaultyFileOperations::kShortWrite,
       SaveResult::kCannotCreate, platform::kErrorDiskFull},
      {"the copy cannot be flushed", FaultyFileOperations::kFsync, 1, EIO, SaveResult::kCannotCreate,
       platform::kErrorWriteFault},
      {"the copy cannot be closed", FaultyFileOperations::kClose, 2, EIO, SaveResult::kCannotCreate,
       platform::kErrorGeneralFailure},
      {"the file cannot be opened for writing", FaultyFileOperations::kOpen, 5, EACCES,
       SaveResult::kCannotCreate, platform::kErrorAccessDenied},
      // Once it has been: the old bytes are put back.
      {"the header falls short", FaultyFileOperations::kWrite, 2, FaultyFileOperations::kShortWrite,
       SaveResult::kWriteFailed, platform::kErrorDiskFull},
      {"the totals fail", FaultyFileOperations::kWrite, 6, EIO, SaveResult::kWriteFailed,
       platform::kErrorWriteFault},
      {"the flush fails", FaultyFileOperations::kFsync, 3, EIO, SaveResult::kWriteFailed,
       platform::kErrorWriteFault},
      {"the close fails", FaultyFileOperations::kClose, 5, EIO, SaveResult::kWriteFailed,
       platform::kErrorGeneralFailure},
  };
  LinkElsewhere();
  saldora::Ledger bigger = FixtureLedger();
  for (int i = 0; i < 20; ++i) {
    saldora::testing::AddTransaction(bigger, saldora::testing::Transaction("1.6.92", "Lisää", i, 0));
  }
  for (const Case& c : cases) {
    WriteFile(path, old);
    FaultyFileOperations faults;
    faults.Fail(c.operation, c.nth, c.error);
    saldora::SaveOutcome outcome;
    {
      platform::ScopedFileOperations scoped(faults);
      PlatformLedgerFileSystem files(copies);
      outcome = saldora::SaveLedgerFile(files, path, bigger);
    }
    EXPECT_EQ(outcome.result, c.result) << c.name;
    EXPECT_EQ(outcome.error, c.code) << c.name;
    EXPECT_EQ(platform::GetLastFileError(), c.code) << c.name;
    EXPECT_EQ(ReadBack(path), old) << c.name;
    EXPECT_EQ(ReadBack(other), old) << c.name;
    EXPECT_EQ(ModeOf(path), 0640u) << c.name;
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"1992.SDO", "muualla"})) << c.name;
    EXPECT_TRUE(Copies().empty()) << c.name;
  }
}

// Only a copy that could not be put back is kept: it is all that is left
// of the old file.
TEST_F(InPlaceSave, ACopyThatCannotBePutBackStays) {
  LinkElsewhere();
  FaultyFileOperations faults;
  faults.Fail(FaultyFileOperations::kWrite, 2, FaultyFileOperations::kShortWrite);
  faults.Fail(FaultyFileOperations::kOpen, 6, EACCES);
  saldora::SaveOutcome outcome;
  {
    platform::ScopedFileOperations scoped(faults);
    PlatformLedgerFileSystem files(copies);
    outcome = saldora::SaveLedgerFile(files, path, saldora::testing::MakeLedger());
  }
  EXPECT_EQ(outcome.result, SaveResult::kWriteFailed);
  EXPECT_EQ(outcome.error, platform::kErrorDiskFull);
  const std::vector<std::string> kept = Copies();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].rfind("1992.SDO.", 0), 0u) << kept[0];
  EXPECT_EQ(ReadBack(copies + "/" + kept[0]), old);
  EXPECT_EQ(ModeOf(copies + "/" + kept[0]), 0600u);
}

TEST(PlatformLedgerFileSystem, TheStateFolderFollowsTheEnvironment) {
  struct Case {
    const char* state;
    const char* home;
    std::string folder;
  };
  const Case cases[] = {
      {"/var/tila", "/home/maija", "/var/tila/ohjelma"},
      {nullptr, "/home/maija", "/home/maija/.local/state/ohjelma"},
      {"", "/home/maija", "/home/maija/.local/state/ohjelma"},
      {"suhteellinen", "/home/maija", "/home/maija/.local/state/ohjelma"},
      {nullptr, nullptr, ""},
      {nullptr, "koti", ""},
  };
  for (const Case& c : cases) {
    kernel_test::EnvironmentGuard state("XDG_STATE_HOME", c.state);
    kernel_test::EnvironmentGuard home("HOME", c.home);
    EXPECT_EQ(app::UserStateFolder("ohjelma"), c.folder) << (c.state ? c.state : "-") << " " << (c.home ? c.home : "-");
  }
}

TEST(PlatformLedgerFileSystem, SavingIntoAMissingFolderCannotCreate) {
  TemporaryFolder folder;
  PlatformLedgerFileSystem files;
  const saldora::SaveOutcome outcome =
      saldora::SaveLedgerFile(files, folder.PathOf("ei/ole.SDO"), saldora::testing::MakeLedger());
  EXPECT_EQ(outcome.result, SaveResult::kCannotCreate);
  EXPECT_EQ(outcome.error, platform::kErrorPathNotFound);
  EXPECT_TRUE(folder.Entries().empty());
}

}  // namespace
}  // namespace app_test

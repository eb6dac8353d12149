// The ledger's file system over the platform's file services, on real files
// with faults put into the host calls beneath them: the platform's codes in
// every failure, the file written in its five parts, permissions and links
// kept, and no failure that touches the old file or leaves a temporary one.
#include "app/platform_ledger_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "ledger/ledger_file.h"
#include "platform/file.h"
#include "tests/app/app_test_support.h"
#include "tests/platform/faulty_file_operations.h"

namespace app_test {
namespace {

using app::PlatformLedgerFileSystem;
using kernel_test::FaultyFileOperations;
using saldora::EncodeLedgerFile;
using saldora::FileError;
using saldora::LoadResult;
using saldora::SaveResult;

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
      {"the close fails", FaultyFileOperations::kClose, 1, EIO, SaveResult::kWriteFailed,
       platform::DosErrorFromErrno(EIO)},
      {"the rename fails", FaultyFileOperations::kRename, 1, EACCES, SaveResult::kWriteFailed,
       platform::kErrorAccessDenied},
      {"the temporary file cannot be made", FaultyFileOperations::kOpen, 1, EACCES, SaveResult::kCannotCreate,
       platform::kErrorAccessDenied},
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

TEST(PlatformLedgerFileSystem, PermissionsOfTheOldFileAreKept) {
  TemporaryFolder folder;
  PlatformLedgerFileSystem files;
  const mode_t oldMask = umask(022);
  const std::string fresh = folder.PathOf("uusi.SDO");
  EXPECT_EQ(saldora::SaveLedgerFile(files, fresh, saldora::testing::MakeLedger()).result, SaveResult::kSaved);
  EXPECT_EQ(ModeOf(fresh), 0644u);
  for (const unsigned mode : {0600u, 0640u, 0444u}) {
    const std::string path = folder.PathOf("vanha.SDO");
    WriteFile(path, {1, 2, 3});
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    EXPECT_EQ(saldora::SaveLedgerFile(files, path, saldora::testing::MakeLedger()).result, SaveResult::kSaved);
    EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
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

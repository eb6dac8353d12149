// The file services: OpenFile's modes and completed paths, the error codes of
// failures, writes that fall short or fail through injected host calls,
// renaming and removing, and the current directory.
#include "platform/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/platform/faulty_file_operations.h"
#include "tests/platform/kernel_test_support.h"

namespace platform {
namespace {

using kernel_test::FaultyFileOperations;
using kernel_test::ReadFile;
using kernel_test::WriteFile;

// Runs the file services in a fresh folder on the real disk and checks their results, the code
// GetLastFileError gives and what the folder holds afterwards. Failures that the disk does not
// give on demand are injected: a FaultyFileOperations is told what to fail, a ScopedFileOperations
// installs it for a block, and the service called there runs into it.
// ResetLastErrorToInvalidFunction has to come before the call whose code is checked, and
// OpenDescriptors is compared before and after to find a descriptor left open.
int OpenDescriptors() {
  // Reading the folder takes a descriptor of its own, which is counted too; the number is fit for
  // comparing two calls, not for use by itself.
  const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
  return static_cast<int>(std::distance(begin(entries), end(entries)));
}

// Sets the last error to a code that no case below expects, so that a case
// sees its own code being recorded and not a leftover.
void ResetLastErrorToInvalidFunction() {
  // The unknown origin 99 makes the seek fail and record the code. ASSERT_EQ needs a function
  // returning void, and a failure here ends this helper but not the test that called it.
  ASSERT_EQ(_llseek(0, 0, 99), HFILE_ERROR);
  ASSERT_EQ(GetLastFileError(), kErrorInvalidFunction);
}

// Every test works in a fresh folder that is also the current directory.
class FileTest : public testing::Test {
 protected:
  // The members are built before this body runs, so the guard exists before the directory changes
  // and the folder before it is entered.
  FileTest() { std::filesystem::current_path(folder.path()); }

  std::string Path(const std::string& name) const { return folder / name; }

  kernel_test::CurrentDirectoryGuard restoreDirectory;
  kernel_test::TempFolder folder;
};

TEST_F(FileTest, EachAccessModeAllowsItsOwnTransfers) {
  struct Case {
    UINT mode;
    bool reads;
    bool writes;
    // Reading and writing share one position. With OF_WRITE the refused read leaves it at 0 and
    // the x lands on the a; with OF_READWRITE the read has moved it to 6 and the x is appended.
    const char* after;
  };
  const Case cases[] = {
      {OF_READ, true, false, "abcdef"},
      {OF_WRITE, false, true, "xbcdef"},
      {OF_READWRITE, true, true, "abcdefx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    WriteFile(Path("data.sdo"), "abcdef");
    OFSTRUCT info;
    const HFILE file = OpenFile("data.sdo", &info, c.mode);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(std::string(info.szPathName), Path("data.sdo"));
    char buffer[16] = {};
    EXPECT_EQ(_lread(file, buffer, sizeof buffer), c.reads ? 6 : HFILE_ERROR);
    if (!c.reads) {
      // A handle opened without the right to read is reported as an invalid handle, not as access
      // denied.
      EXPECT_EQ(GetLastFileError(), kErrorInvalidHandle);
    }
    EXPECT_EQ(_lwrite(file, "x", 1), c.writes ? 1 : HFILE_ERROR);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(ReadFile(Path("data.sdo")), c.after);
  }
}

TEST_F(FileTest, CreateMakesAnEmptyFileForReadingAndWriting) {
  WriteFile(Path("old.sdo"), "old contents");
  for (const char* name : {"new.sdo", "old.sdo"}) {
    SCOPED_TRACE(name);
    const HFILE file = OpenFile(name, nullptr, OF_CREATE);
    ASSERT_NE(file, HFILE_ERROR);
    // An end at 0 shows that the twelve bytes of old.sdo are gone already at the open, before
    // anything is written.
    EXPECT_EQ(_llseek(file, 0, FILE_END), 0);
    EXPECT_EQ(_lwrite(file, "SLDW", 4), 4);
    EXPECT_EQ(_llseek(file, 0, FILE_BEGIN), 0);
    char buffer[8] = {};
    EXPECT_EQ(_lread(file, buffer, sizeof buffer), 4);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(ReadFile(Path(name)), "SLDW");
  }
}

TEST_F(FileTest, ExistTestsWithoutLeavingAFileOpenOrChangingIt) {
  WriteFile(Path("here.sdo"), "data");
  const int descriptors = OpenDescriptors();
  OFSTRUCT info;

  // A test of existence answers 0, not a handle, so there is nothing for the caller to close; the
  // descriptor counts around these calls confirm it.
  EXPECT_EQ(OpenFile("here.sdo", &info, OF_EXIST), 0);
  EXPECT_EQ(std::string(info.szPathName), Path("here.sdo"));
  EXPECT_EQ(OpenFile("here.sdo", &info, OF_EXIST | OF_WRITE), 0);
  EXPECT_EQ(ReadFile(Path("here.sdo")), "data");

  // The path tried is reported with the failure: the program names it.
  EXPECT_EQ(OpenFile("gone.sdo", &info, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, kErrorFileNotFound);
  EXPECT_EQ(std::string(info.szPathName), Path("gone.sdo"));
  EXPECT_EQ(OpenFile("gone.sdo", &info, OF_EXIST | OF_WRITE), HFILE_ERROR);
  // Asking for write access to a missing file must not make it; ReadFile gives no value for a file
  // that is not there.
  EXPECT_FALSE(ReadFile(Path("gone.sdo")));

  EXPECT_EQ(OpenFile("made.sdo", &info, OF_CREATE | OF_EXIST), 0);
  EXPECT_EQ(ReadFile(Path("made.sdo")), "");

  EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST_F(FileTest, FailuresReportTheirCode) {
  WriteFile(Path("plain.txt"), "x");
  std::filesystem::create_directory(Path("folder"));
  struct Case {
    const char* name;
    UINT mode;
    WORD code;
  };
  // The code tells which part of the path is at fault: a missing last name is a file not found,
  // while a missing folder before it, a plain file used as a folder, or a slash at the end is a
  // path not found. OF_WRITE | OF_READWRITE asks for two access modes at once, which is refused.
  const Case cases[] = {
      {"missing.sdo", OF_READ, kErrorFileNotFound},
      {"missing.sdo", OF_WRITE, kErrorFileNotFound},
      {"", OF_READ, kErrorFileNotFound},
      {"nofolder/missing.sdo", OF_READ, kErrorPathNotFound},
      {"nofolder/new.sdo", OF_CREATE, kErrorPathNotFound},
      {"nofolder/deeper/new.sdo", OF_CREATE | OF_EXIST, kErrorPathNotFound},
      {"plain.txt/inside.sdo", OF_READ, kErrorPathNotFound},
      {"missing.sdo/", OF_READ, kErrorPathNotFound},
      // A folder is no file, whatever the access; this also stands in for
      // a refused permission when the tests run with every permission.
      {"folder", OF_READ, kErrorAccessDenied},
      {"folder", OF_WRITE, kErrorAccessDenied},
      {"folder", OF_CREATE, kErrorAccessDenied},
      {"folder", OF_EXIST, kErrorAccessDenied},
      {"plain.txt", OF_WRITE | OF_READWRITE, kErrorInvalidAccess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.name << "\" mode " << c.mode);
    // Neighbouring cases expect the same code, so without the reset a call that recorded nothing
    // could pass on the code of the case before.
    ResetLastErrorToInvalidFunction();
    OFSTRUCT info;
    EXPECT_EQ(OpenFile(c.name, &info, c.mode), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, c.code);
    EXPECT_EQ(GetLastFileError(), c.code);
  }
  EXPECT_EQ(ReadFile(Path("plain.txt")), "x");
}

// The host's refusals, put in where the calls are made, so that they bind
// whoever runs the tests; the real ones are tested as an unprivileged user.
TEST_F(FileTest, RefusedPermissionIsAccessDenied) {
  WriteFile(Path("locked.sdo"), "x");
  struct Case {
    const char* name;
    UINT mode;
    int error;
  };
  const Case cases[] = {
      {"locked.sdo", OF_READ, EACCES},
      {"locked.sdo", OF_WRITE, EACCES},
      {"locked.sdo", OF_EXIST | OF_WRITE, EPERM},
      {"readonly/new.sdo", OF_CREATE, EACCES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " mode " << c.mode);
    FaultyFileOperations faults;
    // The folder readonly is not on the disk, yet its case ends in access denied like the others:
    // the injected error of the open decides the code, not the state of the disk.
    faults.Fail(FaultyFileOperations::kOpen, 1, c.error);
    // Declared after faults, so it is destroyed first and the operations are put back while the
    // object they pointed to still lives.
    const ScopedFileOperations installed(faults);
    ResetLastErrorToInvalidFunction();
    OFSTRUCT info;
    EXPECT_EQ(OpenFile(c.name, &info, c.mode), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, kErrorAccessDenied);
    EXPECT_EQ(GetLastFileError(), kErrorAccessDenied);
  }
  EXPECT_EQ(ReadFile(Path("locked.sdo")), "x");
  EXPECT_EQ(kernel_test::Listing(folder.path()), "locked.sdo\n");
}

// A pipe would hold up an open for reading until someone writes, and a
// device gives what it gives; neither is a ledger, and neither is opened.
TEST_F(FileTest, WhatIsNoRegularFileIsRefusedAtOnceInEveryMode) {
  ASSERT_EQ(mkfifo(Path("putki.sdo").c_str(), 0600), 0);
  std::filesystem::create_directory(Path("kansio.sdo"));
  std::filesystem::create_symlink(Path("putki.sdo"), Path("linkki.sdo"));
  for (const std::string& name : {Path("putki.sdo"), Path("kansio.sdo"), Path("linkki.sdo"),
                                 std::string("/dev/null"), std::string("/dev/zero")}) {
    for (const UINT mode : {OF_READ, OF_WRITE, OF_READWRITE, OF_EXIST, OF_EXIST | OF_WRITE, OF_CREATE}) {
      SCOPED_TRACE(testing::Message() << name << " mode " << mode);
      // No fault is set: the object passes the calls on to the system and just counts them.
      FaultyFileOperations counting;
      const ScopedFileOperations installed(counting);
      OFSTRUCT info;
      EXPECT_EQ(OpenFile(name.c_str(), &info, mode), HFILE_ERROR);
      EXPECT_EQ(info.nErrCode, kErrorAccessDenied);
      // No open at all: the refusal has to come from the look at the name, which follows links, so
      // a link to a pipe is refused like the pipe.
      EXPECT_EQ(counting.Calls(FaultyFileOperations::kOpen), 0);
    }
  }
  FileStatus status;
  ASSERT_TRUE(GetFileStatus(Path("putki.sdo").c_str(), &status));
  EXPECT_EQ(status.kind, FileStatus::kOther);
}

// Should a pipe take a file's place after the look at its name, the open
// neither waits on it nor keeps it.
TEST_F(FileTest, APipeSlippedInBeforeTheOpenIsRefusedWithoutWaiting) {
  ASSERT_EQ(mkfifo(Path("putki.sdo").c_str(), 0600), 0);
  // Stat reports the pipe as a regular file, while Open and Fstat stay the system's. The refusal
  // must then come after the open: an open that waited for a writer would hang the test, and the
  // descriptor count shows that the opened pipe was closed again.
  struct LooksLikeAFile : FileOperations {
    int Stat(const char*, FileStatus& status) override {
      status.kind = FileStatus::kRegular;
      return 0;
    }
  } fooled;
  const ScopedFileOperations installed(fooled);
  const int descriptors = OpenDescriptors();
  OFSTRUCT info;
  EXPECT_EQ(OpenFile("putki.sdo", &info, OF_READ), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, kErrorAccessDenied);
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST_F(FileTest, StatusTellsKindPermissionsOwnerAndNames) {
  WriteFile(Path("a.sdo"), "x");
  // Set outright, since the permissions of a new file depend on the process's umask.
  chmod(Path("a.sdo").c_str(), 0640);
  std::filesystem::create_hard_link(Path("a.sdo"), Path("b.sdo"));
  std::filesystem::create_directory(Path("kansio"));
  std::filesystem::create_symlink(Path("a.sdo"), Path("linkki.sdo"));
  FileStatus status;
  ASSERT_TRUE(GetFileStatus("linkki.sdo", &status));  // the file behind the link
  EXPECT_EQ(status.kind, FileStatus::kRegular);
  EXPECT_EQ(status.permissions, 0640u);
  EXPECT_EQ(status.links, 2u);
  EXPECT_EQ(status.owner, static_cast<UINT>(geteuid()));
  EXPECT_EQ(status.group, static_cast<UINT>(getegid()));
  ASSERT_TRUE(GetFileStatus("kansio", &status));
  EXPECT_EQ(status.kind, FileStatus::kFolder);
  ASSERT_TRUE(GetFileStatus("/dev/null", &status));
  EXPECT_EQ(status.kind, FileStatus::kOther);

  struct Case {
    const char* name;
    WORD code;
  };
  const Case failures[] = {
      {"puuttuu.sdo", kErrorFileNotFound},
      {"eiole/a.sdo", kErrorPathNotFound},
      {"a.sdo/sisalla", kErrorPathNotFound},
      {"", kErrorFileNotFound},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(c.name);
    ResetLastErrorToInvalidFunction();
    EXPECT_FALSE(GetFileStatus(c.name, &status));
    EXPECT_EQ(GetLastFileError(), c.code);
  }
  FaultyFileOperations faults;
  // EIO from a status call comes out as a general failure; reads, writes and syncs turn the same
  // error into fault codes of their own.
  faults.Fail(FaultyFileOperations::kStat, 1, EIO);
  const ScopedFileOperations installed(faults);
  EXPECT_FALSE(GetFileStatus("a.sdo", &status));
  EXPECT_EQ(GetLastFileError(), kErrorGeneralFailure);
}

TEST_F(FileTest, CreateNewFileMakesOnlyAFileThatIsNotThere) {
  // The mode asked for passes through the umask: 0666 without the bits of 022 is 0644. The old
  // mask returns at once, before the test makes more files.
  const mode_t oldMask = umask(022);
  const HFILE file = CreateNewFile(Path("uusi.sdo").c_str(), 0666);
  umask(oldMask);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_lwrite(file, "SLDW", 4), 4);
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(ReadFile(Path("uusi.sdo")), "SLDW");
  struct stat made {};
  ASSERT_EQ(stat(Path("uusi.sdo").c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 07777, 0644u);

  // Nothing that has the name is opened: not a file, not a link's target,
  // not even a link to nowhere, which would otherwise make its target.
  WriteFile(Path("vanha.sdo"), "old");
  std::filesystem::create_symlink(Path("vanha.sdo"), Path("linkki.sdo"));
  std::filesystem::create_symlink(Path("tyhjyys.sdo"), Path("orpo.sdo"));
  std::filesystem::create_directory(Path("kansio"));
  struct Case {
    const char* name;
    WORD code;
  };
  const Case cases[] = {
      {"vanha.sdo", kErrorFileExists},  {"linkki.sdo", kErrorFileExists}, {"orpo.sdo", kErrorFileExists},
      {"kansio", kErrorFileExists},     {"eiole/x.sdo", kErrorPathNotFound}, {"", kErrorFileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetLastErrorToInvalidFunction();
    EXPECT_EQ(CreateNewFile(c.name, 0600), HFILE_ERROR);
    EXPECT_EQ(GetLastFileError(), c.code);
  }
  EXPECT_EQ(ReadFile(Path("vanha.sdo")), "old");
  EXPECT_FALSE(std::filesystem::exists(Path("tyhjyys.sdo")));

  FaultyFileOperations faults;
  faults.Fail(FaultyFileOperations::kOpen, 1, ENOSPC);
  const ScopedFileOperations installed(faults);
  EXPECT_EQ(CreateNewFile(Path("toinen.sdo").c_str(), 0600), HFILE_ERROR);
  EXPECT_EQ(GetLastFileError(), kErrorDiskFull);
}

TEST_F(FileTest, ModeAndOwnerOfAnOpenFileChangeOrReportWhyNot) {
  const HFILE file = OpenFile("a.sdo", nullptr, OF_CREATE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_TRUE(SetFileMode(file, 0604));
  EXPECT_TRUE(SetFileOwner(file, static_cast<UINT>(geteuid()), static_cast<UINT>(getegid())));
  FileStatus status;
  ASSERT_TRUE(GetFileStatus("a.sdo", &status));
  EXPECT_EQ(status.permissions, 0604u);

  struct Case {
    FaultyFileOperations::Operation operation;
    int error;
    WORD code;
  };
  const Case cases[] = {
      {FaultyFileOperations::kFchmod, EPERM, kErrorAccessDenied},
      {FaultyFileOperations::kFchmod, EROFS, kErrorWriteProtected},
      {FaultyFileOperations::kFchown, EPERM, kErrorAccessDenied},
      {FaultyFileOperations::kFchown, EIO, kErrorGeneralFailure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "operation " << c.operation << " errno " << c.error);
    FaultyFileOperations faults;
    faults.Fail(c.operation, 0, c.error);
    const ScopedFileOperations installed(faults);
    ResetLastErrorToInvalidFunction();
    // The injected refusal answers in place of the system, so the owner 0 is not set even when the
    // tests run as root.
    const bool changed = c.operation == FaultyFileOperations::kFchmod ? SetFileMode(file, 0600)
                                                                      : SetFileOwner(file, 0, 0);
    EXPECT_FALSE(changed);
    EXPECT_EQ(GetLastFileError(), c.code);
  }
  EXPECT_FALSE(SetFileMode(HFILE_ERROR, 0600));
  EXPECT_EQ(GetLastFileError(), kErrorInvalidHandle);
  _lclose(file);
  ASSERT_TRUE(GetFileStatus("a.sdo", &status));
  EXPECT_EQ(status.permissions, 0604u);
}

TEST_F(FileTest, ResolvingLinksGivesTheFileBehindThem) {
  std::filesystem::create_directory(Path("real"));
  WriteFile(Path("real/a.sdo"), "a");
  std::filesystem::create_directory_symlink(Path("real"), Path("kansiolinkki"));
  // Its target leads through the linked folder, so resolving has to follow links in the middle of
  // a path as well as at its end.
  std::filesystem::create_symlink(Path("kansiolinkki/a.sdo"), Path("linkki.sdo"));
  std::filesystem::create_symlink("linkki.sdo", Path("toinen.sdo"));  // relative, a chain
  std::filesystem::create_symlink(Path("toinen.sdo"), Path("silmukka1"));
  std::filesystem::create_symlink(Path("silmukka2"), Path("silmukka1b"));
  // These two links point at each other. Following them has no end, and the host's refusal comes
  // out as a path not found.
  std::filesystem::create_symlink(Path("silmukka1b"), Path("silmukka2"));
  for (const char* name : {"real/a.sdo", "linkki.sdo", "toinen.sdo", "kansiolinkki/../real/a.sdo"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ResolveLinks(name), Path("real/a.sdo"));
  }
  struct Case {
    const char* name;
    WORD code;
  };
  const Case cases[] = {
      {"puuttuu.sdo", kErrorFileNotFound},
      {"eiole/a.sdo", kErrorPathNotFound},
      {"silmukka2", kErrorPathNotFound},
      {"", kErrorFileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetLastErrorToInvalidFunction();
    EXPECT_EQ(ResolveLinks(c.name), "");
    EXPECT_EQ(GetLastFileError(), c.code);
  }
  FaultyFileOperations faults;
  faults.Fail(FaultyFileOperations::kRealPath, 1, EACCES);
  const ScopedFileOperations installed(faults);
  EXPECT_EQ(ResolveLinks("linkki.sdo"), "");
  EXPECT_EQ(GetLastFileError(), kErrorAccessDenied);
}

TEST_F(FileTest, FlushingAFolderOpensSyncsAndClosesIt) {
  const int descriptors = OpenDescriptors();
  {
    FaultyFileOperations counting;
    const ScopedFileOperations installed(counting);
    EXPECT_TRUE(FlushFolder(folder.path().c_str()));
    EXPECT_EQ(counting.Calls(FaultyFileOperations::kOpen), 1);
    EXPECT_EQ(counting.Calls(FaultyFileOperations::kFsync), 1);
    EXPECT_EQ(counting.Calls(FaultyFileOperations::kClose), 1);
  }
  WriteFile(Path("a.sdo"), "a");
  struct Case {
    const char* what;
    const char* folder;
    FaultyFileOperations::Operation operation;
    int error;
    WORD code;
  };
  // A missing folder and a plain file both give a path not found here, although OpenFile calls a
  // missing last name a file not found. kOperationCount marks the cases with no injected fault.
  const Case cases[] = {
      {"missing", "eiole", FaultyFileOperations::kOperationCount, 0, kErrorPathNotFound},
      {"a file", "a.sdo", FaultyFileOperations::kOperationCount, 0, kErrorPathNotFound},
      {"refused", ".", FaultyFileOperations::kOpen, EACCES, kErrorAccessDenied},
      {"the sync fails", ".", FaultyFileOperations::kFsync, EIO, kErrorWriteFault},
      {"the close fails", ".", FaultyFileOperations::kClose, EIO, kErrorGeneralFailure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FaultyFileOperations faults;
    // kOperationCount is the size of the fault table, one past its last entry, so it must not be
    // handed to Fail.
    if (c.operation != FaultyFileOperations::kOperationCount) faults.Fail(c.operation, 1, c.error);
    const ScopedFileOperations installed(faults);
    ResetLastErrorToInvalidFunction();
    EXPECT_FALSE(FlushFolder(c.folder));
    EXPECT_EQ(GetLastFileError(), c.code);
  }
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST_F(FileTest, CreatingAFolderMakesTheMissingOnesAboveIt) {
  const mode_t oldMask = umask(022);
  // 0700 has no bits that 022 would clear, so the three folders show the mode as given, the ones
  // made on the way included.
  EXPECT_TRUE(CreateFolder(Path("a/b/c").c_str(), 0700));
  umask(oldMask);
  for (const char* made : {"a", "a/b", "a/b/c"}) {
    SCOPED_TRACE(made);
    FileStatus status;
    ASSERT_TRUE(GetFileStatus(Path(made).c_str(), &status));
    EXPECT_EQ(status.kind, FileStatus::kFolder);
    EXPECT_EQ(status.permissions, 0700u);
  }
  // There already, and named with slashes to spare.
  EXPECT_TRUE(CreateFolder(Path("a/b").c_str(), 0700));
  EXPECT_TRUE(CreateFolder((Path("a//b/c") + "/").c_str(), 0700));

  WriteFile(Path("tiedosto"), "x");
  struct Case {
    std::string path;
    FaultyFileOperations::Operation operation;
    int error;
    WORD code;
  };
  // A path that exists as a plain file is a failure, while an existing folder was a success above.
  // The EIO case names a folder that is there: when its status cannot be read, the call fails
  // instead of taking it for granted.
  const Case cases[] = {
      {Path("tiedosto"), FaultyFileOperations::kOperationCount, 0, kErrorPathNotFound},
      {Path("tiedosto/alla"), FaultyFileOperations::kOperationCount, 0, kErrorPathNotFound},
      {"", FaultyFileOperations::kOperationCount, 0, kErrorPathNotFound},
      {Path("uusi"), FaultyFileOperations::kMkdir, EACCES, kErrorAccessDenied},
      {Path("toinen"), FaultyFileOperations::kMkdir, ENOSPC, kErrorDiskFull},
      {Path("a/b"), FaultyFileOperations::kStat, EIO, kErrorGeneralFailure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    FaultyFileOperations faults;
    if (c.operation != FaultyFileOperations::kOperationCount) faults.Fail(c.operation, 0, c.error);
    const ScopedFileOperations installed(faults);
    ResetLastErrorToInvalidFunction();
    EXPECT_FALSE(CreateFolder(c.path.c_str(), 0700));
    EXPECT_EQ(GetLastFileError(), c.code);
  }
  EXPECT_FALSE(std::filesystem::exists(Path("uusi")));
}

TEST_F(FileTest, AnotherCaseOfTheSuffixIsFoundBesideAMissingName) {
  for (const char* name : {"budjetti.sdo", "kaksi.sdo", "kaksi.Sdo", "Iso.SDO", "\xC3\xA4iti.s\xC3\xA4\xC3\xA4"}) {
    WriteFile(Path(name), "x");
  }
  std::filesystem::create_directory(Path("kansio.sdo"));
  struct Case {
    std::string path;
    // How many bytes at the end of the path may differ in case, the dot included: 4 for .SDO. For
    // the suffix with letters beyond ASCII it is 6, one byte each for the dot and the S and two
    // for each of the two letters. A length of 0 or one longer than the path finds nothing.
    std::size_t suffix;
    // Empty when nothing is found. With both kaksi.Sdo and kaksi.sdo there, the first wins because
    // the capital S (0x53) sorts before the small one (0x73).
    std::string found;
  };
  const Case cases[] = {
      {Path("budjetti.SDO"), 4, Path("budjetti.sdo")},
      {"budjetti.SDO", 4, "budjetti.sdo"},  // beside a relative name, relative
      {Path("Budjetti.SDO"), 4, ""},        // the rest of the name must be the same
      {Path("budjetti.SD"), 3, ""},         // so must its length
      {Path("kaksi.SDO"), 4, Path("kaksi.Sdo")},  // the first in byte order
      {Path("iso.sdo"), 4, ""},
      {Path("Iso.sdo"), 4, Path("Iso.SDO")},
      {Path("budjetti.sdo"), 4, ""},  // there itself
      {Path("kansio.SDO"), 4, Path("kansio.sdo")},
      // Windows-1252's capitals beyond ASCII, in the host's UTF-8.
      {Path("\xC3\xA4iti.S\xC3\x84\xC3\x84"), 6, Path("\xC3\xA4iti.s\xC3\xA4\xC3\xA4")},
      {Path("eiole/budjetti.SDO"), 4, ""},
      {Path("budjetti.SDO"), 0, ""},
      {Path("budjetti.SDO"), 200, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.path << " " << c.suffix);
    ResetLastErrorToInvalidFunction();
    EXPECT_EQ(FindSuffixInOtherCase(c.path.c_str(), c.suffix), c.found);
    EXPECT_EQ(GetLastFileError(), kErrorInvalidFunction);  // looking is no failure
  }
}

TEST_F(FileTest, ParseCompletesNamesByTheirTextAlone) {
  // The folder above, for the case that starts with "..". When that is the root itself, its slash
  // is left out so that the expected path does not start with two.
  const std::string parent = std::filesystem::path(folder.path()).parent_path().string();
  struct Case {
    std::string name;
    std::string full;
  };
  // The folder sub is not on the disk, yet "sub/../a.sdo" is completed. A ".." at the root stays
  // at the root, repeated slashes count as one, and a wildcard passes through like an ordinary
  // name.
  const Case cases[] = {
      {"a.sdo", Path("a.sdo")},
      {"./a.sdo", Path("a.sdo")},
      {"sub/../a.sdo", Path("a.sdo")},
      {"sub//deeper///a.sdo", Path("sub/deeper/a.sdo")},
      {"sub/./deeper/../a.sdo", Path("sub/a.sdo")},
      {"../a.sdo", (parent == "/" ? "" : parent) + "/a.sdo"},
      {"/x/./y/../z.sdo", "/x/z.sdo"},
      {"/../../a.sdo", "/a.sdo"},
      {"//a//b.sdo", "/a/b.sdo"},
      {"*.SDO", Path("*.SDO")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OFSTRUCT info;
    EXPECT_EQ(OpenFile(c.name.c_str(), &info, OF_PARSE), 0);
    EXPECT_EQ(std::string(info.szPathName), c.full);
  }
  // Nothing on the disk is looked at or made, whatever else the mode asks.
  OFSTRUCT info;
  EXPECT_EQ(OpenFile("sub/new.sdo", &info, OF_PARSE | OF_CREATE), 0);
  EXPECT_EQ(OpenFile("new.sdo", &info, OF_PARSE | OF_CREATE | OF_EXIST), 0);
  EXPECT_EQ(kernel_test::Listing(folder.path()), "");
}

TEST_F(FileTest, PathsLongerThanTheRecordFailCleanly) {
  // The record's last byte is for the NUL. A relative name also shares the room with the folder's
  // path and the slash between them.
  const std::size_t longest = OFS_MAXPATHNAME - 1;
  const std::size_t relativeRoom = longest - folder.path().size() - 1;
  struct Case {
    std::string name;
    bool fits;
  };
  // The limit is met exactly and then missed by one, for absolute and for relative names. The last
  // name is five characters longer than the room as written, but resolves to the folder's path and
  // "/d".
  const Case cases[] = {
      {"/" + std::string(longest - 1, 'a'), true},
      {"/" + std::string(longest, 'a'), false},
      {std::string(relativeRoom, 'b'), true},
      {std::string(relativeRoom + 1, 'b'), false},
      // Long only before its ".." are resolved: what counts is the result.
      {std::string(relativeRoom, 'c') + "/../d", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name.size() << " characters");
    OFSTRUCT info;
    // Fills the record, so that the empty string after a failure must have been written by the
    // call.
    std::memset(info.szPathName, 'x', sizeof info.szPathName);
    const HFILE result = OpenFile(c.name.c_str(), &info, OF_PARSE);
    if (c.fits) {
      EXPECT_EQ(result, 0);
      EXPECT_LE(std::strlen(info.szPathName), longest);
    } else {
      EXPECT_EQ(result, HFILE_ERROR);
      EXPECT_EQ(info.nErrCode, kErrorPathNotFound);
      EXPECT_STREQ(info.szPathName, "");
    }
  }
}

TEST_F(FileTest, WritesThatFallShortAreToldFromWritesThatFail) {
  struct Case {
    const char* fault;
    int error;
    // A full disk, a quota or a size limit gives the count written, even when that is 0, while a
    // device error or a bad handle gives HFILE_ERROR. Callers have to check for both.
    int32_t result;
    WORD code;
    const char* contents;
  };
  const Case cases[] = {
      {"short count", FaultyFileOperations::kShortWrite, 3, kErrorDiskFull, "abcdefabc"},
      {"disk full", ENOSPC, 0, kErrorDiskFull, "abcdef"},
      {"quota", EDQUOT, 0, kErrorDiskFull, "abcdef"},
      {"too large", EFBIG, 0, kErrorDiskFull, "abcdef"},
      {"device error", EIO, HFILE_ERROR, kErrorWriteFault, "abcdef"},
      {"bad handle", EBADF, HFILE_ERROR, kErrorInvalidHandle, "abcdef"},
      {"interrupted", EINTR, 6, kErrorInvalidFunction, "abcdefabcdef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    FaultyFileOperations faults;
    // Only the second call fails, so a retry would succeed. The interrupted write is retried and
    // gives 6 with the last error untouched; the short one writes 6 / 2 = 3 bytes, "abc", and is
    // not continued, or it would give 6 too.
    faults.Fail(FaultyFileOperations::kWrite, 2, c.error);
    const ScopedFileOperations installed(faults);
    const HFILE file = OpenFile("out.sdo", nullptr, OF_CREATE | OF_WRITE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lwrite(file, "abcdef", 6), 6);
    ResetLastErrorToInvalidFunction();
    EXPECT_EQ(_lwrite(file, "abcdef", 6), c.result);
    EXPECT_EQ(GetLastFileError(), c.code);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(ReadFile(Path("out.sdo")), c.contents);
  }
}

TEST_F(FileTest, ReadsRetryAfterInterruptsAndReportFaults) {
  WriteFile(Path("in.sdo"), "abcdef");
  struct Case {
    int error;
    int32_t result;
    WORD code;
  };
  // EIO is a read fault here, where DosErrorFromErrno has 31 for it. An interrupt is retried, so
  // the second host call delivers the 6 bytes and no code is recorded.
  const Case cases[] = {
      {EINTR, 6, kErrorInvalidFunction},
      {EIO, HFILE_ERROR, kErrorReadFault},
      {EISDIR, HFILE_ERROR, kErrorAccessDenied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    FaultyFileOperations faults;
    faults.Fail(FaultyFileOperations::kRead, 1, c.error);
    const ScopedFileOperations installed(faults);
    const HFILE file = OpenFile("in.sdo", nullptr, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    ResetLastErrorToInvalidFunction();
    char buffer[16] = {};
    EXPECT_EQ(_lread(file, buffer, sizeof buffer), c.result);
    EXPECT_EQ(GetLastFileError(), c.code);
    EXPECT_EQ(_lclose(file), 0);
  }
}

TEST_F(FileTest, ReadsGatherWhatTheHostDeliversInPieces) {
  // Hands out at most two bytes per host call. The read of 5 is then gathered from 2, 2 and 1; the
  // next one asks for 11, gets the last 2 and stops at the end of the file, which makes a short
  // result and not a failure.
  struct Trickle : FileOperations {
    long Read(int fd, void* buffer, std::size_t count) override {
      return FileOperations::Read(fd, buffer, std::min<std::size_t>(count, 2));
    }
  } trickle;
  WriteFile(Path("in.sdo"), "abcdefg");
  const ScopedFileOperations installed(trickle);
  const HFILE file = OpenFile("in.sdo", nullptr, OF_READ);
  char buffer[16] = {};
  EXPECT_EQ(_lread(file, buffer, 5), 5);
  EXPECT_EQ(_lread(file, buffer + 5, sizeof buffer - 5), 2);
  EXPECT_STREQ(buffer, "abcdefg");
  EXPECT_EQ(_lread(file, buffer, sizeof buffer), 0);
  _lclose(file);
}

TEST_F(FileTest, FlushRenameAndRemoveReportTheirFailures) {
  struct Case {
    FaultyFileOperations::Operation operation;
    int error;
    WORD code;
  };
  const Case cases[] = {
      {FaultyFileOperations::kFsync, EIO, kErrorWriteFault},
      {FaultyFileOperations::kFsync, ENOSPC, kErrorDiskFull},
      {FaultyFileOperations::kRename, EXDEV, kErrorNotSameDevice},
      {FaultyFileOperations::kRename, EACCES, kErrorAccessDenied},
      {FaultyFileOperations::kUnlink, EROFS, kErrorWriteProtected},
      {FaultyFileOperations::kUnlink, EBUSY, kErrorSharingViolation},
      {FaultyFileOperations::kClose, EIO, kErrorGeneralFailure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "operation " << c.operation << " errno " << c.error);
    WriteFile(Path("a.sdo"), "a");
    FaultyFileOperations faults;
    faults.Fail(c.operation, 0, c.error);
    const ScopedFileOperations installed(faults);
    ResetLastErrorToInvalidFunction();
    const HFILE file = OpenFile("a.sdo", nullptr, OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    const bool flushed = FlushFile(file);
    const bool closed = _lclose(file) == 0;
    const bool renamed = RenameFile("a.sdo", "b.sdo");
    // Removes the file under the name it has now: after a failed rename that is still a.sdo, and
    // removing b.sdo would add a second failure and overwrite the code.
    const bool removed = RemoveFile(renamed ? "b.sdo" : "a.sdo");
    EXPECT_EQ(flushed, c.operation != FaultyFileOperations::kFsync);
    EXPECT_EQ(closed, c.operation != FaultyFileOperations::kClose);
    EXPECT_EQ(renamed, c.operation != FaultyFileOperations::kRename);
    EXPECT_EQ(removed, c.operation != FaultyFileOperations::kUnlink);
    // Each call but the failing one succeeds, and success leaves the code.
    EXPECT_EQ(GetLastFileError(), c.code);
    // Cleans up through the standard library, which the installed faults do not reach; when the
    // unlink was the failing call, b.sdo is still there.
    std::filesystem::remove(Path("a.sdo"));
    std::filesystem::remove(Path("b.sdo"));
  }
}

TEST_F(FileTest, TheSystemOperationsComeBackAfterTheTest) {
  FaultyFileOperations faults;
  faults.Fail(FaultyFileOperations::kOpen, 0, EMFILE);
  {
    const ScopedFileOperations installed(faults);
    OFSTRUCT info;
    EXPECT_EQ(OpenFile("a.sdo", &info, OF_CREATE), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, kErrorTooManyOpenFiles);
    EXPECT_EQ(&CurrentFileOperations(), &faults);
  }
  EXPECT_NE(&CurrentFileOperations(), &faults);
  EXPECT_EQ(OpenFile("a.sdo", nullptr, OF_CREATE | OF_EXIST), 0);

  // Setting returns the operations that were installed before, and a null pointer brings back the
  // system's.
  SetFileOperations(&faults);
  EXPECT_EQ(SetFileOperations(nullptr), &faults);
  EXPECT_EQ(OpenFile("a.sdo", nullptr, OF_EXIST), 0);
  // One open in all, the refused one inside the block: the later opens did not pass through
  // faults.
  EXPECT_EQ(faults.Calls(FaultyFileOperations::kOpen), 1);
}

TEST_F(FileTest, RenameReplacesItsTargetAndNamesWhatIsMissing) {
  WriteFile(Path("new.tmp"), "new");
  WriteFile(Path("data.sdo"), "old");
  EXPECT_TRUE(RenameFile("new.tmp", "data.sdo"));
  EXPECT_EQ(ReadFile(Path("data.sdo")), "new");
  EXPECT_FALSE(ReadFile(Path("new.tmp")));

  std::filesystem::create_directory(Path("folder"));
  struct Case {
    const char* from;
    const char* to;
    WORD code;
  };
  // The host reports a missing source and a missing target folder with the same ENOENT, so the
  // service has to tell file not found from path not found by itself.
  const Case renames[] = {
      {"missing.sdo", "x.sdo", kErrorFileNotFound},
      {"nofolder/missing.sdo", "x.sdo", kErrorPathNotFound},
      {"data.sdo", "nofolder/x.sdo", kErrorPathNotFound},
      {"data.sdo", "folder", kErrorAccessDenied},
  };
  for (const Case& c : renames) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    EXPECT_FALSE(RenameFile(c.from, c.to));
    EXPECT_EQ(GetLastFileError(), c.code);
  }
  const Case removals[] = {
      {"missing.sdo", nullptr, kErrorFileNotFound},
      {"nofolder/missing.sdo", nullptr, kErrorPathNotFound},
      {"folder", nullptr, kErrorAccessDenied},
  };
  for (const Case& c : removals) {
    SCOPED_TRACE(c.from);
    EXPECT_FALSE(RemoveFile(c.from));
    EXPECT_EQ(GetLastFileError(), c.code);
  }
  EXPECT_TRUE(RemoveFile("data.sdo"));
  EXPECT_EQ(kernel_test::Listing(folder.path()), "folder\n");
}

TEST_F(FileTest, SeekFailuresReportTheirCode) {
  int pipeEnds[2];
  // A pipe is a valid descriptor without a position, so it gives the seek error and not the one
  // for a bad handle. Its end is passed directly as an HFILE: handles here are host descriptors.
  ASSERT_EQ(pipe(pipeEnds), 0);
  const HFILE file = OpenFile("a.sdo", nullptr, OF_CREATE);
  struct Case {
    const char* what;
    HFILE file;
    int origin;
    WORD code;
  };
  const Case cases[] = {
      {"no handle", HFILE_ERROR, FILE_BEGIN, kErrorInvalidHandle},
      {"unknown origin", file, 3, kErrorInvalidFunction},
      {"a pipe", pipeEnds[0], FILE_BEGIN, kErrorSeek},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(_llseek(c.file, 0, c.origin), HFILE_ERROR);
    EXPECT_EQ(GetLastFileError(), c.code);
  }
  EXPECT_EQ(_llseek(file, -1, FILE_BEGIN), HFILE_ERROR);
  EXPECT_EQ(GetLastFileError(), kErrorInvalidFunction);
  _lclose(file);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

TEST_F(FileTest, SuccessLeavesTheLastErrorAsItWas) {
  // This failure plants the code that the successful calls below have to leave alone. The last
  // error is therefore worth reading after a failed call; read after a success it tells of
  // something older.
  EXPECT_EQ(OpenFile("missing.sdo", nullptr, OF_READ), HFILE_ERROR);
  const HFILE file = OpenFile("a.sdo", nullptr, OF_CREATE);
  EXPECT_EQ(_lwrite(file, "x", 1), 1);
  EXPECT_TRUE(FlushFile(file));
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_TRUE(RenameFile("a.sdo", "b.sdo"));
  EXPECT_EQ(GetLastFileError(), kErrorFileNotFound);
}

TEST(FileErrors, HostErrorsMapToTheOldCodes) {
  // The codes stand as plain numbers, so the test does not move along if a named constant changes.
  // EHOSTDOWN and an errno of 0 come out as 31, the same as EIO.
  const struct {
    int error;
    WORD code;
  } cases[] = {
      {ENOSPC, 0},  {EINVAL, 1},  {ENOENT, 2},  {ENOTDIR, 3},  {ENAMETOOLONG, 3},
      {EMFILE, 4},  {ENFILE, 4},  {EACCES, 5},  {EPERM, 5},    {EISDIR, 5},
      {EBADF, 6},   {ENOMEM, 8},  {EXDEV, 17},  {EROFS, 19},   {ENOMEDIUM, 21},
      {EIO, 31},    {EBUSY, 32},  {ETXTBSY, 32}, {EAGAIN, 33}, {EEXIST, 80},
      {EHOSTDOWN, 31}, {0, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::strerror(c.error));
    EXPECT_EQ(DosErrorFromErrno(c.error), c.code);
  }
}

TEST_F(FileTest, CurrentDirectoryMovesAndRefusesWhatIsNoFolder) {
  std::filesystem::create_directory(Path("folder"));
  WriteFile(Path("plain.txt"), "x");

  EXPECT_TRUE(SetCurrentDir("folder"));
  EXPECT_EQ(GetCurrentDir(), Path("folder"));
  OFSTRUCT info;
  // A relative name is completed from the directory as it is at the call, so the same name gives
  // another path after a move.
  EXPECT_EQ(OpenFile("a.sdo", &info, OF_PARSE), 0);
  EXPECT_EQ(std::string(info.szPathName), Path("folder/a.sdo"));
  EXPECT_TRUE(SetCurrentDir(".."));
  EXPECT_EQ(GetCurrentDir(), folder.path());

  for (const char* name : {"nofolder", "plain.txt", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(SetCurrentDir(name));
    EXPECT_EQ(GetLastFileError(), kErrorPathNotFound);
    EXPECT_EQ(GetCurrentDir(), folder.path());
  }
}

TEST_F(FileTest, CurrentDirectoryIntoABufferSaysWhatItNeeds) {
  const UINT length = static_cast<UINT>(folder.path().size());
  // Two bytes more than the longest path record, for a guard on either side of the part handed to
  // the call.
  char buffer[OFS_MAXPATHNAME + 2];
  struct Case {
    UINT size;
    UINT result;
  };
  // With room for the text and its NUL the result is the length without the NUL. Otherwise it is
  // the size needed, NUL included, so a result not below the size given means that the buffer was
  // too small: a size of length gives length + 1.
  const Case cases[] = {{length + 1, length}, {length, length + 1}, {1, length + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetCurrentDir(buffer + 1, c.size), c.result);
    EXPECT_EQ(std::string(buffer + 1), c.result < c.size ? folder.path() : "");
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(buffer[1 + c.size], '#');
  }
}

TEST_F(FileTest, ARemovedCurrentDirectoryIsAPathNotFound) {
  std::filesystem::create_directory(Path("gone"));
  ASSERT_TRUE(SetCurrentDir("gone"));
  // Linux lets a directory go while a process stands in it; from then on its path can no longer be
  // found out.
  std::filesystem::remove(Path("gone"));
  char buffer[OFS_MAXPATHNAME];
  EXPECT_EQ(GetCurrentDir(buffer, sizeof buffer), 0u);
  EXPECT_EQ(GetLastFileError(), kErrorPathNotFound);
  OFSTRUCT info;
  // Even OF_PARSE, which looks at no file, fails: a relative name has no directory to be completed
  // from.
  EXPECT_EQ(OpenFile("a.sdo", &info, OF_PARSE), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, kErrorPathNotFound);
}

}  // namespace
}  // namespace platform

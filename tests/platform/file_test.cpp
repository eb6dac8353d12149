// The file services: OpenFile's modes and completed paths, the error codes of
// failures, writes that fall short or fail through injected host calls,
// renaming and removing, and the current directory.
#include "platform/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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

int OpenDescriptors() {
  const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
  return static_cast<int>(std::distance(begin(entries), end(entries)));
}

// Sets the last error to a code that no case below expects, so that a case
// sees its own code being recorded and not a leftover.
void ResetLastErrorToInvalidFunction() {
  ASSERT_EQ(_llseek(0, 0, 99), HFILE_ERROR);
  ASSERT_EQ(GetLastFileError(), kErrorInvalidFunction);
}

// Every test works in a fresh folder that is also the current directory.
class FileTest : public testing::Test {
 protected:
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

  EXPECT_EQ(OpenFile("here.sdo", &info, OF_EXIST), 0);
  EXPECT_EQ(std::string(info.szPathName), Path("here.sdo"));
  EXPECT_EQ(OpenFile("here.sdo", &info, OF_EXIST | OF_WRITE), 0);
  EXPECT_EQ(ReadFile(Path("here.sdo")), "data");

  // The path tried is reported with the failure: the program names it.
  EXPECT_EQ(OpenFile("gone.sdo", &info, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, kErrorFileNotFound);
  EXPECT_EQ(std::string(info.szPathName), Path("gone.sdo"));
  EXPECT_EQ(OpenFile("gone.sdo", &info, OF_EXIST | OF_WRITE), HFILE_ERROR);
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
    ResetLastErrorToInvalidFunction();
    OFSTRUCT info;
    EXPECT_EQ(OpenFile(c.name, &info, c.mode), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, c.code);
    EXPECT_EQ(GetLastFileError(), c.code);
  }
  EXPECT_EQ(ReadFile(Path("plain.txt")), "x");
}

TEST_F(FileTest, RefusedPermissionIsAccessDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  WriteFile(Path("locked.sdo"), "x");
  chmod(Path("locked.sdo").c_str(), 0);
  std::filesystem::create_directory(Path("readonly"));
  chmod(Path("readonly").c_str(), 0500);
  OFSTRUCT info;
  EXPECT_EQ(OpenFile("locked.sdo", &info, OF_READ), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, kErrorAccessDenied);
  EXPECT_EQ(OpenFile("readonly/new.sdo", &info, OF_CREATE), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, kErrorAccessDenied);
  chmod(Path("readonly").c_str(), 0700);
}

TEST_F(FileTest, ParseCompletesNamesByTheirTextAlone) {
  const std::string parent = std::filesystem::path(folder.path()).parent_path().string();
  struct Case {
    std::string name;
    std::string full;
  };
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
  const std::size_t longest = OFS_MAXPATHNAME - 1;
  const std::size_t relativeRoom = longest - folder.path().size() - 1;
  struct Case {
    std::string name;
    bool fits;
  };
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
    const bool removed = RemoveFile(renamed ? "b.sdo" : "a.sdo");
    EXPECT_EQ(flushed, c.operation != FaultyFileOperations::kFsync);
    EXPECT_EQ(closed, c.operation != FaultyFileOperations::kClose);
    EXPECT_EQ(renamed, c.operation != FaultyFileOperations::kRename);
    EXPECT_EQ(removed, c.operation != FaultyFileOperations::kUnlink);
    // Each call but the failing one succeeds, and success leaves the code.
    EXPECT_EQ(GetLastFileError(), c.code);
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

  SetFileOperations(&faults);
  EXPECT_EQ(SetFileOperations(nullptr), &faults);
  EXPECT_EQ(OpenFile("a.sdo", nullptr, OF_EXIST), 0);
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
  EXPECT_EQ(OpenFile("missing.sdo", nullptr, OF_READ), HFILE_ERROR);
  const HFILE file = OpenFile("a.sdo", nullptr, OF_CREATE);
  EXPECT_EQ(_lwrite(file, "x", 1), 1);
  EXPECT_TRUE(FlushFile(file));
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_TRUE(RenameFile("a.sdo", "b.sdo"));
  EXPECT_EQ(GetLastFileError(), kErrorFileNotFound);
}

TEST(FileErrors, HostErrorsMapToTheOldCodes) {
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
  char buffer[OFS_MAXPATHNAME + 2];
  struct Case {
    UINT size;
    UINT result;
  };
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
  std::filesystem::remove(Path("gone"));
  char buffer[OFS_MAXPATHNAME];
  EXPECT_EQ(GetCurrentDir(buffer, sizeof buffer), 0u);
  EXPECT_EQ(GetLastFileError(), kErrorPathNotFound);
  OFSTRUCT info;
  EXPECT_EQ(OpenFile("a.sdo", &info, OF_PARSE), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, kErrorPathNotFound);
}

}  // namespace
}  // namespace platform

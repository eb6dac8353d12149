// The instance lock: a second process finds the first one's lock, and finds
// it free again once the first lets go or ends.
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "tests/platform/kernel_test_support.h"

namespace platform {
namespace {

// Runs the check in a child process and gives its exit code: 1 for true,
// 0 for false, anything else for a child that did not get that far.
int InChild(const std::function<bool()>& check) {
  const pid_t child = fork();
  if (child == 0) _exit(check() ? 1 : 0);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool FirstInstance(const char* name) {
  InstanceLock lock;
  return lock.TryLock(name);
}

class InstanceLockTest : public testing::Test {
 protected:
  kernel_test::TempFolder folder;
  kernel_test::EnvironmentGuard runtime{"XDG_RUNTIME_DIR", folder.path().c_str()};
};

TEST_F(InstanceLockTest, ASecondProcessSeesTheFirst) {
  InstanceLock lock;
  ASSERT_TRUE(lock.TryLock("Saldora"));
  EXPECT_TRUE(lock.Held());
  EXPECT_EQ(InChild([] { return FirstInstance("Saldora"); }), 0);
  // Another program's lock is its own.
  EXPECT_EQ(InChild([] { return FirstInstance("Other"); }), 1);
  // Asking again keeps what is held.
  EXPECT_TRUE(lock.TryLock("Saldora"));

  lock.Release();
  EXPECT_FALSE(lock.Held());
  EXPECT_EQ(InChild([] { return FirstInstance("Saldora"); }), 1);
}

TEST_F(InstanceLockTest, TheLockEndsWithItsHolder) {
  // The child takes the lock and ends without letting go.
  EXPECT_EQ(InChild([] {
              static InstanceLock kept;
              return kept.TryLock("Saldora");
            }),
            1);
  InstanceLock lock;
  EXPECT_TRUE(lock.TryLock("Saldora"));
  EXPECT_TRUE(lock.Held());
}

TEST_F(InstanceLockTest, AMovedLockIsStillHeld) {
  InstanceLock first;
  ASSERT_TRUE(first.TryLock("Saldora"));
  InstanceLock second = std::move(first);
  EXPECT_FALSE(first.Held());
  EXPECT_TRUE(second.Held());
  EXPECT_EQ(InChild([] { return FirstInstance("Saldora"); }), 0);
}

TEST_F(InstanceLockTest, WithoutALockFileTheProgramStillCountsAsFirst) {
  const kernel_test::EnvironmentGuard missing("XDG_RUNTIME_DIR", (folder / "missing").c_str());
  InstanceLock lock;
  EXPECT_TRUE(lock.TryLock("Saldora"));
  EXPECT_FALSE(lock.Held());
}

TEST(InstanceLockPath, LivesInTheRuntimeFolderOrInTmpByUser) {
  const std::string user = std::to_string(geteuid());
  struct Case {
    const char* runtime;
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"/run/user/7", "Saldora", "/run/user/7/Saldora.lock"},
      {nullptr, "Saldora", "/tmp/Saldora-" + user + ".lock"},
      {"", "Saldora", "/tmp/Saldora-" + user + ".lock"},
      {"relative", "Saldora", "/tmp/Saldora-" + user + ".lock"},
      {"/run/user/7", "a/b", "/run/user/7/a_b.lock"},
      {"/run/user/7", "", "/run/user/7/instance.lock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.runtime ? c.runtime : "(unset)") << " " << c.name);
    const kernel_test::EnvironmentGuard runtime("XDG_RUNTIME_DIR", c.runtime);
    EXPECT_EQ(InstanceLock::LockPath(c.name), c.path);
  }
}

}  // namespace
}  // namespace platform

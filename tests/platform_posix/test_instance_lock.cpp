/*
 * Checks that a named lock has one holder at a time for each user and display, and that it is free
 * again once the holder is destroyed or killed. The lock's path comes from the environment, so the
 * fixture points that at a folder of its own before each test. Rivals are further lock objects in
 * this process or a forked child, and a launched program shows that children do not keep the lock.
 */
#include "platform/posix/instance_lock.h"
#include "platform/posix/launcher.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vx::posix::instance_lock {
namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    // Sets both variables afresh for each test, so a test may change or unset them without
    // affecting the next.
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("vx-lock-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        setenv("DISPLAY", ":42", 1);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
    const std::string name_ = "vexilune-test";
};

TEST_F(InstanceLockTest, OneHolderAtATimeAndFreeAgainWhenItGoes) {
    auto first = std::make_unique<InstanceLock>();
    EXPECT_TRUE(first->acquire(name_));
    EXPECT_TRUE(first->acquire(name_)); // asking again keeps it
    {
        InstanceLock second;
        // Refused although both objects live in one process, so the lock must belong to the object
        // and not to the process.
        EXPECT_FALSE(second.acquire(name_));
        EXPECT_FALSE(second.held());
    }
    first.reset();
    InstanceLock third;
    EXPECT_TRUE(third.acquire(name_));
}

TEST_F(InstanceLockTest, TheLockFileLivesInTheRuntimeFolderPerUserAndDisplay) {
    const std::string path = InstanceLock::path_for(name_);
    EXPECT_EQ(path.rfind(dir_.string() + "/", 0), 0u) << path;
    EXPECT_NE(path.find(std::to_string(getuid())), std::string::npos) << path;

    InstanceLock here;
    ASSERT_TRUE(here.acquire(name_));
    setenv("DISPLAY", ":43", 1); // another display: its own copy may run
    EXPECT_NE(InstanceLock::path_for(name_), path);
    InstanceLock there;
    EXPECT_TRUE(there.acquire(name_));

    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceLock::path_for(name_).rfind("/tmp/", 0), 0u);
}

TEST_F(InstanceLockTest, AKilledHolderLeavesNoStaleLock) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock lock;
        const char answer = lock.acquire(name_) ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        pause(); // until killed
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies without answering makes
    // the read below return 0 instead of blocking forever.
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    ASSERT_EQ(answer, 'y');
    {
        InstanceLock mine;
        EXPECT_FALSE(mine.acquire(name_));
    }
    kill(child, SIGKILL);
    // Waits until the child is really gone, since kill() returns before the lock is sure to be
    // released.
    waitpid(child, nullptr, 0);
    InstanceLock mine;
    EXPECT_TRUE(mine.acquire(name_));
}

TEST_F(InstanceLockTest, ProgramsWeStartDoNotKeepTheLock) {
    auto lock = std::make_unique<InstanceLock>();
    ASSERT_TRUE(lock->acquire(name_));
    // Like the help viewer, this child outlives the lock's owner.
    ASSERT_EQ(launch_program({"sleep", "1"}), "");
    lock.reset();
    InstanceLock next;
    EXPECT_TRUE(next.acquire(name_));
}

} // namespace
} // namespace vx::posix::instance_lock

/*
 * Starts real programs through launch_program and judges the result from outside. An empty string
 * means the program was started; anything else is an error text, which names the program when one
 * was given. A launch can return before the program has done its work, so the first test polls the
 * file system for the file that touch creates.
 */
#include "platform/posix/launcher.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace vx::posix::launcher {
namespace {

// The last look after the loop catches a file created during the final 10 ms sleep, and gives a
// zero timeout one check.
bool appears_within(const std::filesystem::path& p, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(p)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(p);
}

TEST(Launcher, ArgumentsReachTheProgramUntouchedByAnyShell) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("vx-launch-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // A shell would split this name, expand the variable and run the substitution.
    const auto target = dir / "a b $HOME $(echo x) ;*";
    EXPECT_EQ(launch_program({"touch", target.string()}), "");
    EXPECT_TRUE(appears_within(target, std::chrono::seconds(5)));
    // Exactly one entry: a name split at its blanks would have left several files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    std::filesystem::remove_all(dir);
}

TEST(Launcher, AMissingProgramIsReportedByName) {
    const std::string err = launch_program({"vx-no-such-program", "--help"});
    EXPECT_NE(err.find("vx-no-such-program"), std::string::npos) << err;
    EXPECT_NE(err.find("No such file"), std::string::npos) << err;

    const std::string err2 = launch_program({"/nonexistent/folder/tool"});
    EXPECT_NE(err2.find("/nonexistent/folder/tool"), std::string::npos) << err2;

    // An empty list and an empty program name are both errors, although there is no name to
    // report.
    EXPECT_FALSE(launch_program({}).empty());
    EXPECT_FALSE(launch_program({""}).empty());
}

} // namespace
} // namespace vx::posix::launcher

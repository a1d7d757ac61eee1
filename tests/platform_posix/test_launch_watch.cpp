// A desktop tool that cannot start says so by its exit status at once: such a start has
// failed. Finding a tool on the program path as the launcher would.
#include "platform/posix/launcher.h"
#include "platform/posix/programs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vx::posix::launch_watch {
namespace {

constexpr int kWatchMs = 400;

TEST(LaunchWatch, EndingAtOnceWithAFailureIsAFailedStart) {
    const std::string failed = launch_program({"false"}, kWatchMs);
    EXPECT_NE(failed.find("ended at once with status 1"), std::string::npos) << failed;
    // An opener that hands the work on and ends well has started.
    EXPECT_EQ(launch_program({"true"}, kWatchMs), "");
    // Still running when the watch ends: started.
    EXPECT_EQ(launch_program({"sleep", "2"}, kWatchMs), "");
    EXPECT_NE(launch_program({"vx-no-such-tool"}, kWatchMs).find("vx-no-such-tool"),
              std::string::npos);
}

TEST(LaunchWatch, FindsOnlyExecutableFilesInPathOrder) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("vx-path-test-" + std::to_string(getpid()));
    const auto first = dir / "a", second = dir / "b";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    std::filesystem::create_directories(first / "tool-dir"); // a folder is no program
    std::ofstream(first / "tool") << "#!/bin/sh\n";          // not executable
    std::ofstream(second / "tool") << "#!/bin/sh\n";
    chmod((second / "tool").c_str(), 0755);
    std::ofstream(second / "tool-dir") << "#!/bin/sh\n";
    chmod((second / "tool-dir").c_str(), 0755);
    const std::string path = first.string() + ":" + second.string();

    EXPECT_EQ(find_on_path("tool", path), (second / "tool").string());
    EXPECT_EQ(find_on_path("tool-dir", path), (second / "tool-dir").string());
    EXPECT_EQ(find_on_path("missing", path), "");
    EXPECT_EQ(find_on_path("", path), "");
    EXPECT_EQ(find_on_path((second / "tool").string(), ""), (second / "tool").string());
    EXPECT_EQ(find_on_path((first / "tool").string(), path), "");
    std::filesystem::remove_all(dir);
}

// The desktop's tools are looked up where posix_spawnp would start them from: $PATH, and
// its own default when PATH is unset (a program started with an empty environment).
TEST(LaunchWatch, ProgramsAreFoundOnPathElseOnTheSystemDefault) {
    const char* saved = std::getenv("PATH");
    const std::string kept = saved ? saved : "";
    const auto dir =
        std::filesystem::temp_directory_path() / ("vx-find-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "vx-tool") << "#!/bin/sh\n";
    chmod((dir / "vx-tool").c_str(), 0755);

    setenv("PATH", dir.c_str(), 1);
    EXPECT_EQ(find_program("vx-tool"), (dir / "vx-tool").string());
    EXPECT_EQ(find_program("sh"), "");
    unsetenv("PATH");
    EXPECT_EQ(find_program("sh"), "/bin/sh");
    EXPECT_EQ(find_program("vx-tool"), "");

    if (saved) setenv("PATH", kept.c_str(), 1);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace vx::posix::launch_watch

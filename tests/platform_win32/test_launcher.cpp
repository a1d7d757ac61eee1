#include "platform/win32/launcher.h"

#include <gtest/gtest.h>

namespace vx::win32::launcher_test {
namespace {

// cmd.exe is on every Windows (and wine) PATH: it stands in for the desktop's tools.
TEST(Win32Launcher, ProgramsAreFoundOnThePathWithOrWithoutTheirExtension) {
    const std::string cmd = find_program("cmd");
    ASSERT_FALSE(cmd.empty());
    EXPECT_NE(cmd.find('\\'), std::string::npos) << cmd;
    EXPECT_EQ(find_program("cmd.exe"), cmd);
    EXPECT_EQ(find_program(cmd), cmd);
    EXPECT_EQ(find_program("no-such-program-anywhere"), "");
    EXPECT_EQ(find_program("C:\\no\\such\\folder\\tool.exe"), "");
    EXPECT_EQ(find_program(""), "");
}

TEST(Win32Launcher, AProgramThatFailsAtOnceOrCannotStartHasFailed) {
    struct Case {
        std::vector<std::string> argv;
        std::string says; // empty: started
    };
    const Case cases[] = {
        {{"cmd", "/c", "exit 3"}, "ended at once with status 3"},
        {{"cmd", "/c", "exit 0"}, ""},
        {{"no-such-program-anywhere"}, "there is no such program"},
        {{}, "No program was named"},
    };
    for (const Case& c : cases) {
        const std::string error = launch_program(c.argv, 5000);
        if (c.says.empty())
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(Win32Launcher, AProgramStillRunningAfterTheWatchHasStarted) {
    // Waits about two seconds (ping's pause), longer than the watch.
    EXPECT_EQ(launch_program({"cmd", "/c", "ping -n 3 127.0.0.1 > nul & exit 5"}, 200), "");
}

} // namespace
} // namespace vx::win32::launcher_test

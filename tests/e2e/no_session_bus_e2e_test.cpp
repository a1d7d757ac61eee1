// The program started outside a desktop session (a bare X server, no D-Bus session bus):
// it starts no bus of its own, which would outlive it, and the programs it launches get the
// environment it was given.
#include "harness/e2e_session.h"
#include "harness/process_stats.h"
#include "main_window_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace vx::e2e::no_session_bus {
namespace {

constexpr int kW = 1024, kH = 768;

// The variables of a running process.
std::vector<std::string> environment_of(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> vars;
    for (size_t start = 0; start < all.size();) {
        const size_t end = std::min(all.find('\0', start), all.size());
        vars.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return vars;
}

TEST(NoSessionBusE2e, NoBusIsStartedAndLaunchedProgramsGetTheEnvironmentAsItWas) {
    // D-Bus starts a session bus through dbus-launch, looked for in its own folder first.
    if (access("/usr/bin/dbus-launch", X_OK) == 0)
        GTEST_SKIP() << "/usr/bin/dbus-launch would be started instead of the test's own";
    E2eSession session;
    ASSERT_EQ(session.start_display({kW, kH, 24}), "");
    // A dbus-launch of the test's own leaves a mark when started.
    const std::string dir = session.file_prefix() + "-nobus";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/bin");
    std::filesystem::create_directories(dir + "/run");
    chmod((dir + "/run").c_str(), 0700);
    const std::string mark = dir + "/dbus-launch-was-started";
    {
        std::ofstream fake(dir + "/bin/dbus-launch");
        fake << "#!/bin/sh\ntouch '" << mark << "'\nexit 1\n";
    }
    chmod((dir + "/bin/dbus-launch").c_str(), 0755);
    const char* path = std::getenv("PATH");
    const std::string test_path = dir + "/bin:" + (path ? path : "/usr/bin:/bin");
    ASSERT_EQ(session.start_program({VX_PROGRAM}, {{"PATH", test_path},
                                                   {"XDG_RUNTIME_DIR", dir + "/run"},
                                                   {"DBUS_SESSION_BUS_ADDRESS", ""}}),
              "");

    ASSERT_TRUE(main_window_alone(session, kW, kH)) << session.program_stderr();
    EXPECT_FALSE(std::filesystem::exists(mark)) << "the program started a session bus";
    const auto viewers = children_named(session.program().pid(), "vexilune-help");
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(mark)) << "the help viewer started a session bus";
    const auto env = environment_of(viewers[0]);
    EXPECT_NE(std::find(env.begin(), env.end(), "DBUS_SESSION_BUS_ADDRESS="), env.end())
        << "the help viewer got another bus address than the program";
    EXPECT_NE(std::find(env.begin(), env.end(), "PATH=" + test_path), env.end());
}

} // namespace
} // namespace vx::e2e::no_session_bus

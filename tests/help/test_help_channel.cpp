// The program's end of the help channel: the client, which starts the viewer, restarts it
// when it has died, and lets it end when the program goes (also when the program is killed).
#include "help_channel_support.h"
#include "platform/posix/help_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vx::help_channel {
namespace {

using namespace std::chrono_literals;
using namespace help_channel_support;

// --- the program's client ---------------------------------------------------------------------

// True once pid has ended: gone, or a zombie nobody collects (a grandchild of ours).
bool ended(pid_t pid) {
    // waitpid only knows our own children and collects one that has ended; for a grandchild it
    // returns -1 and the checks below decide.
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    // Signal 0 delivers nothing and only asks whether the process exists. A zombie still does,
    // hence the look into /proc.
    if (kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pid_field, name, state;
    // The state is the third field, as in "412 (stub) Z", so splitting at blanks needs a program
    // name without spaces.
    stat >> pid_field >> name >> state;
    return state == "Z";
}

// Runs the real client against a stub viewer that is given a log file's path. The tests judge the
// client by the log's whole text, which grows across viewers, so a restarted viewer's lines follow
// those of the dead one.
class HelpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's log.
        log_ = std::filesystem::temp_directory_path() /
               ("vx_help_client_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log");
        std::filesystem::remove(log_);
    }
    void TearDown() override { std::filesystem::remove(log_); }

    std::vector<std::string> viewer() const { return {VX_HELP_STUB, log_.string()}; }
    // A log that does not exist yet reads as empty text, so polling may begin before the viewer
    // has written anything.
    std::string received() const {
        std::ifstream in(log_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Compares for equality, not containment: text must list everything logged since the test
    // began, and an extra or repeated line fails.
    bool received_eventually(const std::string& text) const {
        return eventually([&] { return received() == text; });
    }

    std::filesystem::path log_;
};

TEST_F(HelpClientTest, StartsTheViewerOnTheFirstTopicAndKeepsIt) {
    posix::HelpClient client(viewer());
    EXPECT_EQ(client.send(quit()), "");
    EXPECT_FALSE(client.running()) << "quit starts no viewer";

    EXPECT_EQ(client.send(topic(1820, "/opt/v/VexiluneHelp.HLP")), "");
    ASSERT_TRUE(client.running());
    const pid_t first = client.pid();
    EXPECT_EQ(client.send(topic(2010, "/opt/v/VexiluneHelp.HLP", "HlpWnd02")), "");
    EXPECT_EQ(client.send(quit()), "");
    EXPECT_EQ(client.pid(), first) << "one viewer serves every request";
    // The "-" stands where a request names no window; the second request shows HlpWnd02 in that
    // place.
    EXPECT_TRUE(received_eventually("context 1820 - /opt/v/VexiluneHelp.HLP\n"
                                    "context 2010 HlpWnd02 /opt/v/VexiluneHelp.HLP\n"
                                    "quit\n"));
}

TEST_F(HelpClientTest, StartsANewViewerWhenTheOldOneDied) {
    posix::HelpClient client(viewer());
    ASSERT_EQ(client.send(topic(160, "f")), "");
    // Waits for the line before killing, or the viewer might die without having logged it and the
    // final comparison would fail.
    ASSERT_TRUE(received_eventually("context 160 - f\n"));
    const pid_t first = client.pid();
    kill(first, SIGKILL);
    // The kill takes effect a little later; until the client sees the death, the quit below could
    // still be meant for the old viewer.
    ASSERT_TRUE(eventually([&] { return !client.running(); }));

    EXPECT_EQ(client.send(quit()), "");
    EXPECT_FALSE(client.running()) << "a quit for a dead viewer starts none";
    EXPECT_EQ(client.send(topic(1840, "f")), "");
    EXPECT_TRUE(client.running());
    EXPECT_NE(client.pid(), first);
    // No "quit" stands between the two topics: the one sent while no viewer ran was dropped, not
    // kept for the next viewer.
    EXPECT_TRUE(received_eventually("context 160 - f\ncontext 1840 - f\n"));
}

// The owner is told to the running viewer when it changes, and to every new viewer before
// its first topic.
TEST_F(HelpClientTest, EveryViewerHearsOfTheOwnerBeforeItsFirstTopic) {
    posix::HelpClient client(viewer());
    client.set_owner(77);
    ASSERT_EQ(client.send(topic(160, "f")), "");
    // The same owner again sends nothing, so the log goes from the topic straight to "owner 88".
    client.set_owner(77);
    client.set_owner(88);
    ASSERT_TRUE(received_eventually("owner 77\ncontext 160 - f\nowner 88\n"));
    kill(client.pid(), SIGKILL);
    ASSERT_TRUE(eventually([&] { return !client.running(); }));
    ASSERT_EQ(client.send(topic(1840, "f")), "");
    // The first "owner 88" is the change told to the running viewer, the second is for its
    // successor, which hears only the latest owner and not 77.
    EXPECT_TRUE(
        received_eventually("owner 77\ncontext 160 - f\nowner 88\nowner 88\ncontext 1840 - f\n"));
}

TEST_F(HelpClientTest, TheViewerEndsWhenTheClientGoes) {
    // Copied out of the block because the client, and its pid(), are gone when the check is made.
    pid_t viewer_pid = -1;
    {
        posix::HelpClient client(viewer());
        ASSERT_EQ(client.send(topic(160, "f")), "");
        viewer_pid = client.pid();
    }
    EXPECT_TRUE(eventually([&] { return ended(viewer_pid); }));
    // "EOF" shows that the viewer saw its input close; no quit was logged before it.
    EXPECT_TRUE(received_eventually("context 160 - f\nEOF\n"));
}

// The program is played by a forked child, which makes the viewer a grandchild of the test. The
// child passes the viewer's process id back through a pipe.
TEST_F(HelpClientTest, TheViewerEndsWhenTheProgramIsKilled) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        // The program: starts the viewer, says which process it is, and waits to be killed.
        posix::HelpClient client(viewer());
        client.send(topic(1820, "f"));
        const pid_t pid = client.pid();
        (void)!write(report[1], &pid, sizeof pid);
        // Never returns into the test framework. SIGKILL ends the child here, so the client's
        // destructor does not run and only the system closes the viewer's input.
        for (;;) pause();
    }
    // While the test held its own write end, the read below could never meet the end of the pipe.
    close(report[1]);
    pid_t viewer_pid = -1;
    ASSERT_EQ(read(report[0], &viewer_pid, sizeof viewer_pid), ssize_t(sizeof viewer_pid));
    close(report[0]);
    ASSERT_TRUE(received_eventually("context 1820 - f\n"));
    EXPECT_FALSE(ended(viewer_pid));

    kill(program, SIGKILL);
    // Collects the killed child only; the viewer is not ours to wait for, so ended() falls back on
    // kill and /proc.
    waitpid(program, nullptr, 0);
    EXPECT_TRUE(eventually([&] { return ended(viewer_pid); }));
    EXPECT_TRUE(received_eventually("context 1820 - f\nEOF\n"));
}

// Constructing the client succeeds even with a wrong path; the failure comes back as text from the
// send that tries to start the viewer.
TEST_F(HelpClientTest, AMissingViewerIsReportedAndNothingElseHappens) {
    posix::HelpClient client({"/nonexistent/vexilune-help"});
    const std::string error = client.send(topic(160, "f"));
    EXPECT_NE(error.find("cannot start the help viewer \"/nonexistent/vexilune-help\""),
              std::string::npos)
        << error;
    EXPECT_FALSE(client.running());
}

} // namespace
} // namespace vx::help_channel

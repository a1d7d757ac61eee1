// The channel between the program and the help viewer: the request lines, the viewer's
// reading thread, and the program's client, which starts the viewer, restarts it when it
// has died, and lets it end when the program goes (also when the program is killed).
#include "help/line_reader.h"
#include "platform/help_protocol.h"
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
using Command = HelpRequest::Command;

HelpRequest topic(int context, std::string file, std::string window = {}) {
    HelpRequest r;
    r.context = context;
    r.file = std::move(file);
    r.window = std::move(window);
    return r;
}

HelpRequest quit() {
    HelpRequest r;
    r.command = Command::Quit;
    return r;
}

// --- request lines ---------------------------------------------------------------------------

TEST(HelpProtocol, RequestsTravelAsOneLineEach) {
    struct Case {
        HelpRequest request;
        std::string line;
    };
    const Case cases[] = {
        {topic(1840, "/opt/vexilune/VexiluneHelp.HLP"),
         "context 1840 - /opt/vexilune/VexiluneHelp.HLP"},
        {topic(2010, "/opt/vexilune/VexiluneHelp.HLP", "HlpWnd02"),
         "context 2010 HlpWnd02 /opt/vexilune/VexiluneHelp.HLP"},
        {topic(1950, "Vexilune Help.HLP"), "context 1950 - Vexilune Help.HLP"},
        {topic(160, ""), "context 160 - "},
        {quit(), "quit"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(help::format_request(c.request), c.line);
        const auto back = help::parse_request(c.line);
        ASSERT_TRUE(back) << c.line;
        EXPECT_EQ(back->command, c.request.command);
        EXPECT_EQ(back->context, c.request.context);
        EXPECT_EQ(back->window, c.request.window);
        EXPECT_EQ(back->file, c.request.command == Command::Quit ? "" : c.request.file);
    }
    // A file name cannot break the line.
    EXPECT_EQ(help::format_request(topic(1, "a\nb")), "context 1 - a b");
    EXPECT_EQ(help::parse_request("quit\r")->command, Command::Quit);
}

TEST(HelpProtocol, OtherLinesAreNoRequests) {
    for (const char* line :
         {"", "quit now", "context", "context 12", "context 12 -", "context x - f",
          "context 12x - f", "context  12 - f", "show 1 - f", "context 99999999999 - f"})
        EXPECT_FALSE(help::parse_request(line)) << '"' << line << '"';
}

// The program's window the viewer's windows belong to: an X11 id travels whole (29 bits and
// more), and only a plain number after "owner " is one.
TEST(HelpProtocol, TheOwnersHandleTravelsAsALineOfItsOwn) {
    for (uint64_t handle : {uint64_t{0}, uint64_t{0x1c00007}, uint64_t{0xFFFFFFFF}})
        EXPECT_EQ(help::parse_owner(help::format_owner(handle)), handle);
    EXPECT_EQ(help::format_owner(0x1c00007), "owner 29360135");
    EXPECT_EQ(help::parse_owner("owner 12\r"), 12u);
    for (const char* line : {"", "owner", "owner ", "owner -1", "owner 12x", "owner  12",
                             "context 12 - f", "owner 99999999999999999999999"})
        EXPECT_FALSE(help::parse_owner(line)) << '"' << line << '"';
    EXPECT_FALSE(help::parse_request("owner 12")) << "no topic request";
}

// --- the viewer's reading thread ---------------------------------------------------------------

class Pipe {
public:
    Pipe() { EXPECT_EQ(pipe(fds_), 0); }
    ~Pipe() {
        close_write();
        close(fds_[0]);
    }
    int read_end() const { return fds_[0]; }
    void write_text(const std::string& s) {
        ASSERT_EQ(write(fds_[1], s.data(), s.size()), ssize_t(s.size()));
    }
    void close_write() {
        if (fds_[1] >= 0) close(fds_[1]);
        fds_[1] = -1;
    }

private:
    int fds_[2] = {-1, -1};
};

// Waits until done() holds, for at most five seconds.
template <class F> bool eventually(F done) {
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return done();
}

TEST(LineReader, QueuesCompleteLinesAndWakesForEach) {
    Pipe p;
    std::atomic<int> wakes = 0;
    help::LineReader reader(p.read_end(), [&] { ++wakes; });
    p.write_text("context 1 - a\nquit");
    ASSERT_TRUE(eventually([&] { return reader.pending(); }));
    EXPECT_EQ(reader.take(), "context 1 - a");
    EXPECT_FALSE(reader.take()) << "a line is only complete with its line feed";
    p.write_text("\n");
    ASSERT_TRUE(eventually([&] { return reader.pending(); }));
    EXPECT_EQ(reader.take(), "quit");
    EXPECT_FALSE(reader.finished());
    EXPECT_EQ(wakes, 2);
}

TEST(LineReader, TheEndOfInputIsReportedAfterTheLastLine) {
    Pipe p;
    std::atomic<int> wakes = 0;
    help::LineReader reader(p.read_end(), [&] { ++wakes; });
    p.write_text(std::string(help::LineReader::kMaxLine + 10, 'x') + "\nlast without feed");
    p.close_write();
    ASSERT_TRUE(eventually([&] { return wakes == 2; }));
    EXPECT_FALSE(reader.finished()) << "a line is still waiting";
    EXPECT_EQ(reader.take(), "last without feed") << "the overlong line is dropped";
    EXPECT_TRUE(reader.finished());
}

TEST(LineReader, StopsWhenDestroyedWhileTheInputIsOpen) {
    Pipe p;
    { help::LineReader reader(p.read_end(), nullptr); }
    SUCCEED() << "the destructor returned although nothing was written";
}

// --- the program's client ---------------------------------------------------------------------

// True once pid has ended: gone, or a zombie nobody collects (a grandchild of ours).
bool ended(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    if (kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pid_field, name, state;
    stat >> pid_field >> name >> state;
    return state == "Z";
}

class HelpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_ = std::filesystem::temp_directory_path() /
               ("vx_help_client_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log");
        std::filesystem::remove(log_);
    }
    void TearDown() override { std::filesystem::remove(log_); }

    std::vector<std::string> viewer() const { return {VX_HELP_STUB, log_.string()}; }
    std::string received() const {
        std::ifstream in(log_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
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
    EXPECT_TRUE(received_eventually("context 1820 - /opt/v/VexiluneHelp.HLP\n"
                                    "context 2010 HlpWnd02 /opt/v/VexiluneHelp.HLP\n"
                                    "quit\n"));
}

TEST_F(HelpClientTest, StartsANewViewerWhenTheOldOneDied) {
    posix::HelpClient client(viewer());
    ASSERT_EQ(client.send(topic(160, "f")), "");
    ASSERT_TRUE(received_eventually("context 160 - f\n"));
    const pid_t first = client.pid();
    kill(first, SIGKILL);
    ASSERT_TRUE(eventually([&] { return !client.running(); }));

    EXPECT_EQ(client.send(quit()), "");
    EXPECT_FALSE(client.running()) << "a quit for a dead viewer starts none";
    EXPECT_EQ(client.send(topic(1840, "f")), "");
    EXPECT_TRUE(client.running());
    EXPECT_NE(client.pid(), first);
    EXPECT_TRUE(received_eventually("context 160 - f\ncontext 1840 - f\n"));
}

// The owner is told to the running viewer when it changes, and to every new viewer before
// its first topic.
TEST_F(HelpClientTest, EveryViewerHearsOfTheOwnerBeforeItsFirstTopic) {
    posix::HelpClient client(viewer());
    client.set_owner(77);
    ASSERT_EQ(client.send(topic(160, "f")), "");
    client.set_owner(77);
    client.set_owner(88);
    ASSERT_TRUE(received_eventually("owner 77\ncontext 160 - f\nowner 88\n"));
    kill(client.pid(), SIGKILL);
    ASSERT_TRUE(eventually([&] { return !client.running(); }));
    ASSERT_EQ(client.send(topic(1840, "f")), "");
    EXPECT_TRUE(
        received_eventually("owner 77\ncontext 160 - f\nowner 88\nowner 88\ncontext 1840 - f\n"));
}

TEST_F(HelpClientTest, TheViewerEndsWhenTheClientGoes) {
    pid_t viewer_pid = -1;
    {
        posix::HelpClient client(viewer());
        ASSERT_EQ(client.send(topic(160, "f")), "");
        viewer_pid = client.pid();
    }
    EXPECT_TRUE(eventually([&] { return ended(viewer_pid); }));
    EXPECT_TRUE(received_eventually("context 160 - f\nEOF\n"));
}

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
        for (;;) pause();
    }
    close(report[1]);
    pid_t viewer_pid = -1;
    ASSERT_EQ(read(report[0], &viewer_pid, sizeof viewer_pid), ssize_t(sizeof viewer_pid));
    close(report[0]);
    ASSERT_TRUE(received_eventually("context 1820 - f\n"));
    EXPECT_FALSE(ended(viewer_pid));

    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
    EXPECT_TRUE(eventually([&] { return ended(viewer_pid); }));
    EXPECT_TRUE(received_eventually("context 1820 - f\nEOF\n"));
}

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

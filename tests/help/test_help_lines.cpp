// The help channel's lines: the requests as they travel, and the viewer's reading thread.
#include "help/line_reader.h"
#include "help_channel_support.h"
#include "platform/help_protocol.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vx::help_lines {
namespace {

using namespace help_channel_support;

// --- request lines ---------------------------------------------------------------------------

TEST(HelpProtocol, RequestsTravelAsOneLineEach) {
    struct Case {
        HelpRequest request;
        std::string line;
    };
    // A "-" stands for a request that names no window, which keeps the fields in their places. The
    // file comes last and takes the rest of the line, so its name may contain blanks or be empty.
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
        // The line for quit carries no file, so reading it back gives an empty name whatever the
        // request held.
        EXPECT_EQ(back->file, c.request.command == Command::Quit ? "" : c.request.file);
    }
    // A file name cannot break the line.
    EXPECT_EQ(help::format_request(topic(1, "a\nb")), "context 1 - a b");
    // A carriage return left over from a CR LF line end does not spoil the command.
    EXPECT_EQ(help::parse_request("quit\r")->command, Command::Quit);
}

TEST(HelpProtocol, OtherLinesAreNoRequests) {
    // Near misses: words after quit, missing fields, a number with a letter in it, two blanks
    // where one belongs, and a number too large for an int. "context 12 -" fails for want of the
    // blank that "context 160 - " has.
    for (const char* line :
         {"", "quit now", "context", "context 12", "context 12 -", "context x - f",
          "context 12x - f", "context  12 - f", "show 1 - f", "context 99999999999 - f"})
        EXPECT_FALSE(help::parse_request(line)) << '"' << line << '"';
}

// The program's window the viewer's windows belong to: an X11 id travels whole (29 bits and
// more), and only a plain number after "owner " is one.
TEST(HelpProtocol, TheOwnersHandleTravelsAsALineOfItsOwn) {
    // Handle 0 is included because parse_owner() must tell it apart from a line that is not an
    // owner line.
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
#ifdef _WIN32
    // Binary mode keeps Windows from translating the line ends on their way through the pipe.
    Pipe() {
        EXPECT_EQ(_pipe(fds_, 1 << 16, _O_BINARY), 0);
    }
#else
    Pipe() {
        EXPECT_EQ(pipe(fds_), 0);
    }
#endif
    // The write end may have been closed by the test already; close_write() then does nothing.
    ~Pipe() {
        close_write();
        close(fds_[0]);
    }
    int read_end() const {
        return fds_[0];
    }
    void write_text(const std::string& s) {
        ASSERT_EQ(write(fds_[1], s.data(), s.size()), ssize_t(s.size()));
    }
    void close_write() {
        if (fds_[1] >= 0) close(fds_[1]);
        // The -1 marks the end as closed, so a second call cannot close a descriptor number that
        // has since been given to something else.
        fds_[1] = -1;
    }

private:
    int fds_[2] = {-1, -1};
};

TEST(LineReader, QueuesCompleteLinesAndWakesForEach) {
    Pipe p;
    // Atomic because the callback runs on the reader's thread while the test reads the count. The
    // pipe is declared first, so it outlives the reader.
    std::atomic<int> wakes = 0;
    help::LineReader reader(p.read_end(), [&] { ++wakes; });
    // Only the first line is complete here: "quit" has to wait for the line feed written further
    // down.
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
    // Waits for the second wake and not just for a pending line, so that the end of input has been
    // seen before finished() is asked.
    ASSERT_TRUE(eventually([&] { return wakes == 2; }));
    EXPECT_FALSE(reader.finished()) << "a line is still waiting";
    EXPECT_EQ(reader.take(), "last without feed") << "the overlong line is dropped";
    EXPECT_TRUE(reader.finished());
}

TEST(LineReader, StopsWhenDestroyedWhileTheInputIsOpen) {
    // The write end stays open, so the reader gets no end of input and has to stop by itself. It
    // also has to do without a callback.
    Pipe p;
    { help::LineReader reader(p.read_end(), nullptr); }
    SUCCEED() << "the destructor returned although nothing was written";
}

} // namespace
} // namespace vx::help_lines

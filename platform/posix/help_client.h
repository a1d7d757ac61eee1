#pragma once
// The program's end of the help viewer: the viewer is a child process with a socket pair
// on its standard input, started on the first topic request and again if it has died;
// each request is one line (help/FORMAT.md). Closing our end, which the system also does
// when the program dies, makes the viewer end.
#include "platform/help_channel.h"

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vx::posix {

class HelpClient final : public help::ViewerChannel {
public:
    // viewer: the viewer's argument vector (its path first).
    explicit HelpClient(std::vector<std::string> viewer) : viewer_(std::move(viewer)) {}
    ~HelpClient() override;
    HelpClient(const HelpClient&) = delete;
    HelpClient& operator=(const HelpClient&) = delete;

    // The argument vector the viewer starts with from now on (one already running keeps
    // its own).
    void set_viewer(std::vector<std::string> viewer) { viewer_ = std::move(viewer); }
    // True while the viewer process is alive (an ended one is collected here).
    bool running() override;
    pid_t pid() const { return pid_; }

private:
    std::string start() override;
    bool write_line(const std::string& line) override;
    void disconnect() override;
    bool connected() const override { return fd_ >= 0; }

    std::vector<std::string> viewer_;
    pid_t pid_ = -1;
    int fd_ = -1;
};

} // namespace vx::posix

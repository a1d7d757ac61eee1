#pragma once
// The program's end of the help viewer: the viewer is a child process with a socket pair
// on its standard input, started on the first topic request and again if it has died;
// each request is one line (help/FORMAT.md). Closing our end, which the system also does
// when the program dies, makes the viewer end.
#include "runtime/platform.h"

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vx::posix {

class HelpClient {
public:
    // viewer: the viewer's argument vector (its path first).
    explicit HelpClient(std::vector<std::string> viewer) : viewer_(std::move(viewer)) {}
    ~HelpClient();
    HelpClient(const HelpClient&) = delete;
    HelpClient& operator=(const HelpClient&) = delete;

    // The argument vector the viewer starts with from now on (one already running keeps
    // its own).
    void set_viewer(std::vector<std::string> viewer) { viewer_ = std::move(viewer); }
    // Hands the request over without waiting for the viewer. A quit request with no
    // viewer running starts none. Empty string on success, else why it failed.
    std::string send(const HelpRequest& request);
    // The desktop's handle of the program's window the viewer's windows belong to (0:
    // none); the viewer is told at once, and each new viewer before its first topic.
    void set_owner(uint64_t handle);
    // True while the viewer process is alive (an ended one is collected here).
    bool running();
    pid_t pid() const { return pid_; }

private:
    std::string start();
    bool write_line(const std::string& line);
    void disconnect();

    std::vector<std::string> viewer_;
    pid_t pid_ = -1;
    int fd_ = -1;
    uint64_t owner_ = 0;
};

} // namespace vx::posix

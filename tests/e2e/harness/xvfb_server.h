#pragma once
// A private X server for one test: Xvfb on the first free display number from :90 up,
// with one screen of the asked size and depth. Ended when the object goes.
#include "child_process.h"

#include <chrono>
#include <string>
#include <vector>

namespace vx::e2e {

class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer() { stop(); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server and waits until it accepts connections. Empty string on success.
    // extra: further options of the server's (an extension turned off).
    std::string start(int width, int height, int depth, const std::string& log_path,
                      const std::vector<std::string>& extra = {});
    // Xvfb removes its lock file only when it ends by a signal it can handle.
    void stop() { process_.stop(std::chrono::seconds(2)); }
    const std::string& display() const { return display_; } // ":90"

private:
    ChildProcess process_;
    std::string display_;
};

} // namespace vx::e2e

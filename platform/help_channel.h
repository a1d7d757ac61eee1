#pragma once
// What every backend's help client does the same way, whatever carries the lines: the
// viewer is started on the first topic request and again if it has died, is told the
// owner window before its first topic, and a quit request never starts one.
#include "platform/help_protocol.h"

#include <cstdint>
#include <string>

namespace vx::help {

class ViewerChannel {
public:
    virtual ~ViewerChannel() = default;

    // Hands the request over without waiting for the viewer. Empty string on success,
    // else why it failed.
    std::string send(const HelpRequest& request) {
        const bool quit = request.command == HelpRequest::Command::Quit;
        if (!running()) {
            if (quit) return {};
            if (std::string error = connect(); !error.empty()) return error;
        }
        const std::string line = format_request(request);
        if (write_line(line)) return {};
        // The viewer went away after the check; a topic request starts a new one, once.
        disconnect();
        if (quit) return {};
        if (std::string error = connect(); !error.empty()) return error;
        return write_line(line) ? std::string() : "the help viewer does not take requests";
    }

    // The desktop's handle of the program's window the viewer's windows belong to (0:
    // none); the viewer is told at once, and each new viewer before its first topic.
    void set_owner(uint64_t handle) {
        if (handle == owner_) return;
        owner_ = handle;
        if (connected()) write_line(format_owner(handle));
    }

    // True while the viewer process is alive (an ended one is let go here).
    virtual bool running() = 0;

protected:
    // Starts the viewer with a fresh channel; empty string on success.
    virtual std::string start() = 0;
    // Writes one line and its line feed without ever blocking the program; false when
    // it did not go.
    virtual bool write_line(const std::string& line) = 0;
    virtual void disconnect() = 0;
    virtual bool connected() const = 0;

private:
    std::string connect() {
        std::string error = start();
        if (error.empty() && owner_ != 0) write_line(format_owner(owner_));
        return error;
    }

    uint64_t owner_ = 0;
};

} // namespace vx::help

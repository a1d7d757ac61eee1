#pragma once
// The program's end of the help viewer: vexilune-help.exe with an anonymous pipe on its
// standard input, started on the first topic request and again if it has died; each
// request is one line (help/FORMAT.md). The viewer ends when its input does, which happens
// when the program closes its end or dies, and it is in a job that ends with the program.
#include "platform/help_channel.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vx::win32 {

class HelpClient final : public help::ViewerChannel {
public:
    // viewer: the viewer's argument vector (its path first).
    explicit HelpClient(std::vector<std::string> viewer);
    ~HelpClient() override;
    HelpClient(const HelpClient&) = delete;
    HelpClient& operator=(const HelpClient&) = delete;

    // The argument vector the viewer starts with from now on.
    void set_viewer(std::vector<std::string> viewer) { viewer_ = std::move(viewer); }
    // True while the viewer process is alive.
    bool running() override;

private:
    std::string start() override;
    bool write_line(const std::string& line) override;
    void disconnect() override;
    bool connected() const override { return input_ != nullptr; }

    std::vector<std::string> viewer_;
    HANDLE process_ = nullptr;
    HANDLE input_ = nullptr; // our end of the viewer's standard input
    HANDLE job_ = nullptr;   // ends the viewer with the program, however the program ends
};

} // namespace vx::win32

#pragma once
// What the tests of the help channel's two ends share: requests and waiting.
#include "platform/help_protocol.h"

#include <chrono>
#include <string>
#include <thread>

namespace vx::help_channel_support {

using namespace std::chrono_literals;
using Command = HelpRequest::Command;

inline HelpRequest topic(int context, std::string file, std::string window = {}) {
    HelpRequest r;
    r.context = context;
    r.file = std::move(file);
    r.window = std::move(window);
    return r;
}

inline HelpRequest quit() {
    HelpRequest r;
    r.command = Command::Quit;
    return r;
}

// Waits until done() holds, for at most five seconds.
template <class F> bool eventually(F done) {
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return done();
}

} // namespace vx::help_channel_support

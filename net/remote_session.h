#pragma once
// A network session that drives the remote patch screen: a calibration program's end,
// reached on a thread of its own so that the screen never waits on the network. What it
// learns (connection states, patches, refused messages) goes to a delivery function that
// the program makes post to its user-interface thread.
#include "net/endpoint.h"
#include "net/patch.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace vx::net {

struct SessionEvent {
    enum class Kind {
        State,   // text: the connection's state ("connected", "connection lost ...")
        Patch,   // patch: the next patch to show
        Refused, // text: why a message was dropped
    };
    Kind kind = Kind::State;
    std::string text;
    Patch patch;
    // When the message was read whole (for the latency of showing it).
    std::chrono::steady_clock::time_point arrived;
};

// Called on the session's thread.
using Deliver = std::function<void(SessionEvent)>;

class RemoteSession {
public:
    virtual ~RemoteSession() = default;
    // "Resolve 127.0.0.1:20002", for the status line.
    virtual std::string source() const = 0;
    // Starts the thread; deliver lives as long as the session.
    virtual void start(Deliver deliver) = 0;
    // Called on the user-interface thread once a patch is on the screen (a client that
    // asks for the next patch asks only then).
    virtual void shown(const Patch&) {}
};

// Connects to a Resolve calibration program listening at the endpoint, reconnecting with a
// growing pause while it cannot.
std::unique_ptr<RemoteSession> make_resolve_client(Endpoint where);
// Long-polls ArgyllCMS's web display at the endpoint.
std::unique_ptr<RemoteSession> make_argyll_web_client(Endpoint where);

// The pauses between attempts to reach a program that is not there: from the first to the
// last, doubling.
inline constexpr std::chrono::milliseconds kFirstRetry{250}, kLastRetry{4000};
inline constexpr int kConnectTimeoutMs = 3000;

} // namespace vx::net

#pragma once
// The PGenerator-compatible server: listens for one calibration program at a time, shows
// each pattern it sends and answers every command once the pattern is on the screen; and
// answers discovery probes on UDP while it runs. Listening starts when it is made, so a port
// that cannot be had is known at once.
#include "net/remote_session.h"

#include <memory>
#include <string>

namespace vx::net {

class PGeneratorServer : public RemoteSession {
public:
    // The ports listened on (the ones given, or the free ones taken for 0).
    virtual int port() const = 0;
    // 0 when discovery could not listen (the server works without it).
    virtual int discovery_port() const = 0;
};

// Listens on where's address and port, and for discovery on discovery_port of the same
// address. Nothing, with why in error, when it cannot listen.
std::unique_ptr<PGeneratorServer> make_pgenerator_server(Endpoint where, std::string& error,
                                                         int discovery_port);

// How long an answer waits for its pattern to reach the screen before it is sent anyway.
inline constexpr std::chrono::milliseconds kShownWait{2000};

} // namespace vx::net

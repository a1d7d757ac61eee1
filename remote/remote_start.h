#pragma once
// The remote patch screen's start from a request, for the command line and the tools entry:
// the session it asks for, and the opener the shell calls.
#include "app/remote_opener.h"
#include "net/pgenerator_command.h"
#include "net/remote_session.h"
#include "remote/frmRemotePatch.h"

#include <memory>
#include <string>

namespace vx {

// The session the request asks for: a client, which connects once started, or the
// PGenerator server, which listens at once (and for discovery on discovery_port). Null,
// with why, when the port cannot be had.
std::unique_ptr<net::RemoteSession>
make_remote_session(const RemoteRequest& request, std::string& error,
                    int discovery_port = net::kPGeneratorDiscoveryPort);

// Opens the screen with a session that delivers through post.
RemoteOpener remote_opener(frmRemotePatch::Poster post,
                           int discovery_port = net::kPGeneratorDiscoveryPort);

} // namespace vx

/*
 * Turns a request into a session for its protocol and hands it to the remote patch screen. Only
 * the server can report an error here; the clients are made without one.
 */
#include "remote/remote_start.h"

#include "net/pgenerator_server.h"
#include "runtime/application.h"

namespace vx {

std::unique_ptr<net::RemoteSession> make_remote_session(const RemoteRequest& request,
                                                        std::string& error, int discovery_port) {
    switch (request.protocol) {
    case RemoteRequest::Protocol::Resolve:
        return net::make_resolve_client(request.where);
    case RemoteRequest::Protocol::ArgyllWeb:
        return net::make_argyll_web_client(request.where);
    case RemoteRequest::Protocol::PGenerator:
        break;
    }
    return net::make_pgenerator_server(request.where, error, discovery_port);
}

RemoteOpener remote_opener(frmRemotePatch::Poster post, int discovery_port) {
    // The closure owns its copy of post, because it is called after this function returns. An
    // empty result means the screen was started; otherwise the text is the reason and no form is
    // touched.
    return [post = std::move(post), discovery_port](Application& a, const RemoteRequest& request) {
        std::string why;
        auto session = make_remote_session(request, why, discovery_port);
        if (!session) return why;
        a.form<frmRemotePatch>().Start(std::move(session), post);
        return std::string();
    };
}

} // namespace vx

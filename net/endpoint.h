#pragma once
// Where a session connects, as the command line names it.
#include <optional>
#include <string>
#include <string_view>

namespace vx::net {

struct Endpoint {
    std::string host;
    int port = 0;
    friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

// "HOST", "HOST:PORT", "[V6]:PORT" (the port defaults to default_port). Nothing when the
// host is empty or holds blanks or control characters, or the port is not 1-65535.
std::optional<Endpoint> parse_endpoint(std::string_view text, int default_port);

// Where a server listens: "[ADDRESS:]PORT" (the address defaults to 127.0.0.1, so nothing
// beyond this machine reaches it unless asked), or an address alone on default_port.
std::optional<Endpoint> parse_listen_endpoint(std::string_view text, int default_port);

// "http://HOST:PORT" with an optional "/" after it; the port is required.
std::optional<Endpoint> parse_http_endpoint(std::string_view url);

// "HOST:PORT", with brackets around an IPv6 address.
std::string to_string(const Endpoint& e);

} // namespace vx::net

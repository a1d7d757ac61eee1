/*
 * Splits text into a host and a port by its form alone, without looking the host up.
 * parse_endpoint() does the splitting; the listen and URL forms settle their own shorthand or
 * prefix first and pass the rest to it. A failure is an empty result without a reason.
 */
#include "net/endpoint.h"

#include <charconv>

namespace vx::net {

namespace endpoint {

bool plain_host(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host)
        if (static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '@' || c == '?' || c == '#' ||
            c == '[' || c == ']' || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    return true;
}

// The number must fill the text: "80x" stops the conversion early and fails the end test, and
// 70000 fails the range.
std::optional<int> port_number(std::string_view s) {
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || s.front() == '-' || s.front() == '+' || ec != std::errc() ||
        end != s.data() + s.size() || n < 1 || n > 65535)
        return std::nullopt;
    return n;
}

} // namespace endpoint

std::optional<Endpoint> parse_endpoint(std::string_view text, int default_port) {
    Endpoint e;
    std::string_view port;
    bool has_port = false;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // For "[::1]:80" the bracket closes at 4, so the host is the three characters "::1" and
        // the rest is ":80". The host is kept without brackets; to_string() puts them back.
        e.host = std::string(text.substr(1, close - 1));
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            port = rest.substr(1);
            has_port = true;
        }
        if (e.host.empty() ||
            e.host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos)
            return std::nullopt;
    } else {
        const size_t colon = text.rfind(':');
        // More than one colon without brackets is an IPv6 address without a port.
        if (colon != std::string_view::npos && text.find(':') == colon) {
            // "host:80" splits at 4. "host:" still counts as having a port, an empty one, which
            // port_number() refuses instead of using the default.
            port = text.substr(colon + 1);
            text = text.substr(0, colon);
            has_port = true;
        }
        if (!endpoint::plain_host(text)) return std::nullopt;
        e.host = std::string(text);
    }
    if (has_port) {
        const auto n = endpoint::port_number(port);
        if (!n) return std::nullopt;
        e.port = *n;
    } else {
        e.port = default_port;
    }
    return e;
}

std::optional<Endpoint> parse_listen_endpoint(std::string_view text, int default_port) {
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos) {
        const auto n = endpoint::port_number(text);
        if (!n) return std::nullopt;
        return Endpoint{"127.0.0.1", *n};
    }
    return parse_endpoint(text, default_port);
}

std::optional<Endpoint> parse_http_endpoint(std::string_view url) {
    constexpr std::string_view kScheme = "http://";
    if (url.substr(0, kScheme.size()) != kScheme) return std::nullopt;
    url.remove_prefix(kScheme.size());
    if (!url.empty() && url.back() == '/') url.remove_suffix(1);
    // A port that was given is at least 1, so the default of 0 marks a URL without one.
    auto e = parse_endpoint(url, 0);
    if (!e || e->port == 0) return std::nullopt;
    return e;
}

std::string to_string(const Endpoint& e) {
    const bool v6 = e.host.find(':') != std::string::npos;
    return (v6 ? "[" + e.host + "]" : e.host) + ":" + std::to_string(e.port);
}

} // namespace vx::net

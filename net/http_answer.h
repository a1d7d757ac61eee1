#pragma once
// The answers of ArgyllCMS's web display, read strictly: an HTTP/1.x status line, header
// lines, and a short body ended by Content-Length or by the server closing the connection
// (Argyll's own way). Sizes are limited; chunked bodies are not accepted.
#include "net/patch.h"

#include <optional>
#include <string>
#include <string_view>

namespace vx::net {

inline constexpr size_t kMaxHttpHead = 8 * 1024;
inline constexpr int kMaxHttpHeaderLines = 64;
inline constexpr size_t kMaxHttpBody = 1024;

struct HttpAnswer {
    enum class State { Incomplete, Complete, Refused };
    State state = State::Incomplete;
    int status = 0;
    std::string body;
    std::string error; // why it was refused
};

// Reads what has arrived so far; closed says the server has closed the connection (the end
// of a body without a length).
HttpAnswer read_http_answer(std::string_view bytes, bool closed);

// The colour of a web display answer: "#RRGGBB" in hex, after an optional CR LF (the
// page's own script drops one too), blanks after it allowed.
std::optional<CodeValues> parse_argyll_colour(std::string_view body);

// "#RRGGBB" of an 8-bit colour, as the next poll reports it.
std::string hex_colour(const CodeValues& c);

// The poll's request for the colour now on the screen.
std::string argyll_poll_request(const std::string& host, int port, const CodeValues& shown);

} // namespace vx::net

/*
 * Reads a web display's answer from the bytes held so far and converts colours to and from their
 * hex text. read_http_answer() keeps nothing between calls: the caller passes the whole buffer
 * again as it grows, until the state is no longer Incomplete. Size limits apply to unfinished
 * answers too, so one that never ends is refused instead of being gathered without bound.
 */
#include "net/http_answer.h"

#include <cctype>
#include <charconv>

namespace vx::net {

namespace http_answer {

HttpAnswer refused(std::string why) {
    HttpAnswer a;
    a.state = HttpAnswer::State::Refused;
    a.error = std::move(why);
    return a;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Tabs and bytes from 0x80 up pass; a lone CR or LF inside a line does not.
bool printable(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;
    return true;
}

} // namespace http_answer

HttpAnswer read_http_answer(std::string_view bytes, bool closed) {
    using namespace http_answer;
    const size_t head_end = bytes.find("\r\n\r\n");
    if (head_end == std::string_view::npos) {
        // Tested before closed, so an oversized header without its blank line is refused while the
        // connection is still open.
        if (bytes.size() > kMaxHttpHead) return refused("HTTP header over the size limit");
        if (closed) return refused("HTTP answer cut short");
        return {};
    }
    if (head_end + 4 > kMaxHttpHead) return refused("HTTP header over the size limit");
    std::string_view head = bytes.substr(0, head_end);
    // Without header lines there is no CR LF in head; npos then makes the status line all of head,
    // and the loop below is skipped.
    const size_t status_end = head.find("\r\n");
    const std::string_view status_line = head.substr(0, status_end);
    // "HTTP/1.x NNN reason"
    if (status_line.size() < 12 || status_line.substr(0, 7) != "HTTP/1." ||
        (status_line[7] != '0' && status_line[7] != '1') || status_line[8] != ' ' ||
        (status_line.size() > 12 && status_line[12] != ' ') || !printable(status_line))
        return refused("not an HTTP/1 status line");
    HttpAnswer a;
    // In "HTTP/1.1 200 OK" the code is at 9 to 11. The end test refuses "20x", and the lower bound
    // refuses "099" and a negative number.
    const auto [sp, ec] =
        std::from_chars(status_line.data() + 9, status_line.data() + 12, a.status);
    if (ec != std::errc() || sp != status_line.data() + 12 || a.status < 100)
        return refused("bad HTTP status code");

    std::optional<size_t> length;
    int lines = 0;
    size_t at = status_end == std::string_view::npos ? head.size() : status_end + 2;
    while (at < head.size()) {
        size_t end = head.find("\r\n", at);
        if (end == std::string_view::npos) end = head.size();
        const std::string_view line = head.substr(at, end - at);
        // After the last line this steps past the end of head, which ends the loop.
        at = end + 2;
        if (++lines > kMaxHttpHeaderLines) return refused("too many HTTP header lines");
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0 || !printable(line))
            return refused("malformed HTTP header line");
        const std::string name = lower(line.substr(0, colon));
        const std::string_view value = trimmed(line.substr(colon + 1));
        // An encoded body would hold framing bytes among the text, and the length tests below
        // count plain body bytes.
        if (name == "transfer-encoding") return refused("HTTP transfer encodings are not accepted");
        if (name == "content-length") {
            size_t n = 0;
            const auto [end_n, ec_n] =
                std::from_chars(value.data(), value.data() + value.size(), n);
            // Repeated lengths pass only when they agree. A sign, trailing text or a number too
            // large for size_t fails the conversion or the end test.
            if (value.empty() || ec_n != std::errc() || end_n != value.data() + value.size() ||
                (length && *length != n))
                return refused("bad HTTP Content-Length");
            length = n;
        }
    }
    if (length && *length > kMaxHttpBody) return refused("HTTP body over the size limit");
    const std::string_view body = bytes.substr(head_end + 4);
    if (body.size() > kMaxHttpBody) return refused("HTTP body over the size limit");
    // With a length of 7, five body bytes are Incomplete, or refused once closed; seven are
    // Complete; eight are refused. Without a length, only the close can complete the body.
    if (length) {
        if (body.size() < *length) {
            if (closed) return refused("HTTP answer cut short");
            return {};
        }
        if (body.size() > *length) return refused("bytes after the HTTP body");
    } else if (!closed) {
        return {};
    }
    a.state = HttpAnswer::State::Complete;
    a.body = std::string(body);
    return a;
}

// "\r\n#FF8000\n" loses its line ends and gives 255, 128, 0 at 8 bits.
std::optional<CodeValues> parse_argyll_colour(std::string_view body) {
    if (body.substr(0, 2) == "\r\n") body.remove_prefix(2);
    while (!body.empty() && std::isspace(static_cast<unsigned char>(body.back())))
        body.remove_suffix(1);
    if (body.size() != 7 || body[0] != '#') return std::nullopt;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        const char* p = body.data() + 1 + 2 * i;
        if (!std::isxdigit(static_cast<unsigned char>(p[0])) ||
            !std::isxdigit(static_cast<unsigned char>(p[1])))
            return std::nullopt;
        // The digits are tested first because from_chars alone would take "-5" as a number, or
        // stop after the first digit of "5G". After that test it cannot fail, so its result is not
        // looked at.
        std::from_chars(p, p + 2, v[i], 16);
    }
    return CodeValues{v[0], v[1], v[2], 8};
}

std::string hex_colour(const CodeValues& c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s = "#";
    // Only the low eight bits of each value are written: 200 gives "C8". A deeper colour has to go
    // through to_8_bit() first.
    for (int v : {c.red, c.green, c.blue}) {
        s += kDigits[(v >> 4) & 15];
        s += kDigits[v & 15];
    }
    return s;
}

// Asking for the connection to be closed matters to the reader: an answer without Content-Length
// is complete only at the close.
std::string argyll_poll_request(const std::string& host, int port, const CodeValues& shown) {
    return "GET /ajax/messages?" + hex_colour(shown) + " HTTP/1.1\r\nHost: " + host + ":" +
           std::to_string(port) + "\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n";
}

} // namespace vx::net

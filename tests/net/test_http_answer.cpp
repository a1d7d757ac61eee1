// ArgyllCMS's web display answers, the colours in them, and the addresses of the sessions.
#include "net/endpoint.h"
#include "net/http_answer.h"

#include <gtest/gtest.h>

namespace vx::net::test_http {

using State = HttpAnswer::State;

// One answer as read so far, and what must come of it. The last field has two uses: for a Complete
// answer it is the exact body, for a Refused one a part of the error text. Incomplete rows leave
// it empty and nothing compares it.
struct Case {
    const char* name;
    std::string bytes;
    // Whether the peer has closed the connection after these bytes. It decides rows with no
    // length: the same kArgyll bytes are Complete when closed and Incomplete while open.
    bool closed;
    State state;
    const char* body_or_reason;
};

// Argyll 2.3's own answer: no length, the connection closes after the body.
const std::string kArgyll = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n#FF8000";

// A refusal must not wait for the close where the bytes already decide it, so the limit and length
// rows pass false. With a Content-Length the body ends by count: 7 matches the seven characters of
// #000000, three of them are Incomplete while open and cut short once closed. A 404 is still a
// Complete answer, as the reader judges the form and not the status.
const Case kCases[] = {
    {"argyll_closed", kArgyll, true, State::Complete, "#FF8000"},
    {"argyll_still_open", kArgyll, false, State::Incomplete, ""},
    {"with_length", "HTTP/1.0 200 OK\r\nContent-Length: 7\r\n\r\n#000000", false, State::Complete,
     "#000000"},
    {"length_waits_for_body", "HTTP/1.1 200 OK\r\ncontent-length: 7\r\n\r\n#00", false,
     State::Incomplete, ""},
    {"head_incomplete", "HTTP/1.1 200 OK\r\nContent-Ty", false, State::Incomplete, ""},
    {"cut_short_head", "HTTP/1.1 200 OK\r\nContent-Ty", true, State::Refused, "cut short"},
    {"cut_short_body", "HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n#00", true, State::Refused,
     "cut short"},
    {"status_404", "HTTP/1.1 404 Not Found\r\n\r\n", true, State::Complete, ""},
    {"not_http", "SSH-2.0-OpenSSH\r\n\r\n", true, State::Refused, "status line"},
    {"http2", "HTTP/2 200\r\n\r\n#000000", true, State::Refused, "status line"},
    {"bad_status", "HTTP/1.1 2x0 OK\r\n\r\n", true, State::Refused, "status code"},
    {"header_no_colon", "HTTP/1.1 200 OK\r\nbroken\r\n\r\n", true, State::Refused, "header line"},
    {"header_control_char", "HTTP/1.1 200 OK\r\nX: a\x01\r\n\r\n", true, State::Refused,
     "header line"},
    {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7\r\n#000000\r\n0\r\n\r\n",
     false, State::Refused, "transfer encodings"},
    {"bad_length", "HTTP/1.1 200 OK\r\nContent-Length: -7\r\n\r\n", false, State::Refused,
     "Content-Length"},
    {"two_lengths", "HTTP/1.1 200 OK\r\nContent-Length: 7\r\nContent-Length: 8\r\n\r\n", false,
     State::Refused, "Content-Length"},
    {"huge_length", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", false,
     State::Refused, "Content-Length"},
    {"length_over_limit", "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n", false, State::Refused,
     "body over"},
    {"body_over_limit", "HTTP/1.1 200 OK\r\n\r\n" + std::string(kMaxHttpBody + 1, '#'), false,
     State::Refused, "body over"},
    {"extra_after_body", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nab", false, State::Refused,
     "after the HTTP body"},
    {"endless_head", "HTTP/1.1 200 OK\r\n" + std::string(kMaxHttpHead, 'a'), false, State::Refused,
     "header over"},
    {"many_headers",
     [] {
         std::string s = "HTTP/1.1 200 OK\r\n";
         // The <= makes one line more than the limit allows.
         for (int i = 0; i <= kMaxHttpHeaderLines; ++i) s += "X: y\r\n";
         // The blank line ends the head, so the refusal can't come from an unfinished header.
         return s + "\r\n";
     }(),
     true, State::Refused, "too many"},
};

class HttpAnswers : public ::testing::TestWithParam<Case> {};

TEST_P(HttpAnswers, AreReadStrictly) {
    const Case& c = GetParam();
    // The whole answer so far goes in at once; no state is kept between reads.
    const HttpAnswer a = read_http_answer(c.bytes, c.closed);
    EXPECT_EQ(a.state, c.state) << a.error;
    if (c.state == State::Complete) {
        EXPECT_EQ(a.body, c.body_or_reason);
    } else if (c.state == State::Refused) {
        // Only a part of the reason is compared, so the wording around it may change.
        EXPECT_NE(a.error.find(c.body_or_reason), std::string::npos) << a.error;
    }
}

// The row's name becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Answers, HttpAnswers, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ArgyllColour, IsSixHexDigitsAfterAHash) {
    EXPECT_EQ(parse_argyll_colour("#FF8000"), (CodeValues{255, 128, 0, 8}));
    // Either letter case is read, and a line break on each side is dropped: 0a, 0B, 0c give 10,
    // 11, 12. The final 8 is the bit depth.
    EXPECT_EQ(parse_argyll_colour("\r\n#0a0B0c\n"), (CodeValues{10, 11, 12, 8}));
    // Two line breaks before the hash are refused although one is accepted. "#-10000" and "#FF
    // 800" have the right length, so each character must be checked as a hex digit.
    for (const char* bad : {"", "#", "#FF800", "#FF80000", "FF8000", "#GG0000", "#FF 800",
                            "rgb(1,2,3)", "#-10000", "\r\n\r\n#000000"})
        EXPECT_FALSE(parse_argyll_colour(bad)) << bad;
    EXPECT_EQ(hex_colour({255, 128, 0, 8}), "#FF8000");
    // 36 characters reach just past the carriage return of the request line; the headers after it
    // are not compared.
    EXPECT_EQ(argyll_poll_request("127.0.0.1", 8080, {1, 2, 3, 8}).substr(0, 36),
              "GET /ajax/messages?#010203 HTTP/1.1\r");
}

TEST(Endpoints, AreReadAsTheCommandLineGivesThem) {
    EXPECT_EQ(parse_endpoint("localhost", 20002), (Endpoint{"localhost", 20002}));
    EXPECT_EQ(parse_endpoint("10.0.0.2:9999", 20002), (Endpoint{"10.0.0.2", 9999}));
    EXPECT_EQ(parse_endpoint("[::1]:81", 20002), (Endpoint{"::1", 81}));
    // Several colons without brackets are one IPv6 address, so the final 1 is not taken as a port.
    EXPECT_EQ(parse_endpoint("::1", 20002), (Endpoint{"::1", 20002}));
    EXPECT_EQ(parse_http_endpoint("http://127.0.0.1:8080/"), (Endpoint{"127.0.0.1", 8080}));
    // A port given must be plain digits from 1 to 65535; a bad one is refused and does not fall
    // back to the default.
    for (const char* bad : {"", ":80", "host:", "host:0", "host:65536", "host:-1", "host:+1",
                            "ho st", "host/x", "[::1", "[::1]x", "[]:80", "a\nb"})
        EXPECT_FALSE(parse_endpoint(bad, 20002)) << bad;
    // Unlike parse_endpoint, this form needs both the http scheme and a port, and allows no path
    // beyond the closing slash.
    for (const char* bad :
         {"127.0.0.1:8080", "http://127.0.0.1", "https://h:1", "http://h:1/x", "http://user@h:1"})
        EXPECT_FALSE(parse_http_endpoint(bad)) << bad;
    // The brackets dropped in reading come back, or the port would run into the address.
    EXPECT_EQ(to_string(Endpoint{"::1", 81}), "[::1]:81");
    // A server's: the loopback unless an address is given.
    EXPECT_EQ(parse_listen_endpoint("85", 85), (Endpoint{"127.0.0.1", 85}));
    EXPECT_EQ(parse_listen_endpoint("0.0.0.0:8585", 85), (Endpoint{"0.0.0.0", 8585}));
    EXPECT_EQ(parse_listen_endpoint("[::1]:86", 85), (Endpoint{"::1", 86}));
    EXPECT_EQ(parse_listen_endpoint("192.168.1.5", 85), (Endpoint{"192.168.1.5", 85}));
    // A bare number is a port here, so "0" and "65536" are ports out of range and not host names.
    for (const char* bad : {"", "0", "65536", "99999999999", ":85", "host:0", "a b:85"})
        EXPECT_FALSE(parse_listen_endpoint(bad, 85)) << bad;
}

} // namespace vx::net::test_http

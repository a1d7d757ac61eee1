// The two clients against servers of the test's own on the loopback: what they deliver, that
// they come back after a lost connection, and that ending a session never waits.
#include "net/remote_session.h"
#include "platform/sockets.h"
#include "session_events.h"
#include "tests/support/loopback.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace vx::net::test_sessions {

using namespace std::chrono_literals;
using test_support::Events;
using test_support::time_of;
using Connection = sockets::TcpStream;

// A server on the loopback, on the sockets the sessions themselves use, so that it runs on
// every system they run on. Its waits have a limit: a client that never comes or never
// asks fails the test rather than hanging it.
class StandInServer {
public:
    StandInServer() { EXPECT_EQ(listener_.listen("127.0.0.1", 0), ""); }
    int port() const { return listener_.port(); }
    // The next connection; closed when none came within 5 s.
    Connection accept() {
        Connection c;
        EXPECT_EQ(listener_.accept(c, 5000, stop_), sockets::TcpListener::Accept::Connected);
        return c;
    }
    void send(Connection& c, const std::string& bytes) {
        EXPECT_TRUE(c.write_all(bytes, stop_)) << "could not send " << bytes.size() << " bytes";
    }
    // One request as the server received it, up to its blank line.
    std::string request_on(Connection& c) {
        std::string r;
        while (r.find("\r\n\r\n") == std::string::npos &&
               c.read_some(r, 1, 5000, stop_) == Connection::Read::Data) {}
        return r;
    }

private:
    sockets::StopSignal stop_;
    sockets::TcpListener listener_;
};

std::string framed(const std::string& doc) {
    const auto n = static_cast<uint32_t>(doc.size());
    return std::string{char(n >> 24), char(n >> 16 & 255), char(n >> 8 & 255), char(n & 255)} + doc;
}

TEST(ResolveClient, ShowsEachDocumentDropsBadOnesAndComesBackAfterALostConnection) {
    StandInServer server;
    Events events;
    auto session = make_resolve_client({"127.0.0.1", server.port()});
    EXPECT_EQ(session->source(), "Resolve 127.0.0.1:" + std::to_string(server.port()));
    session->start(events.deliver());
    Connection c = server.accept();
    ASSERT_TRUE(c.is_open());
    ASSERT_TRUE(events.has(SessionEvent::Kind::State, "connected to"));
    // One document sent in two pieces, a broken one, then another.
    const std::string first =
        framed(R"(<calibration><color red="512" green="0" blue="1023" bits="10"/></calibration>)");
    server.send(c, first.substr(0, 7));
    server.send(c, first.substr(7) + framed("<calibration>") +
                       framed(R"(<calibration><color red="1" green="2" blue="3"/></calibration>)"));
    ASSERT_TRUE(events.wait([](const auto& e) { return e.size() >= 5; }));
    EXPECT_EQ(events.patches(), (std::vector<Patch>{{{512, 0, 1023, 10}, std::nullopt, {}},
                                                    {{1, 2, 3, 8}, std::nullopt, {}}}));
    EXPECT_EQ(events.count(SessionEvent::Kind::Refused, "malformed XML"), 1u);
    c.close();
    ASSERT_TRUE(events.has(SessionEvent::Kind::State, "connection closed by"));
    EXPECT_TRUE(events.has(SessionEvent::Kind::State, "trying again in 250 ms"));
    // It connects again; a length it cannot follow drops the connection.
    c = server.accept();
    ASSERT_TRUE(c.is_open());
    ASSERT_TRUE(events.wait([](const auto& e) {
        return std::count_if(e.begin(), e.end(), [](const auto& x) {
                   return x.text.find("connected to") != std::string::npos;
               }) >= 2;
    }));
    server.send(c, std::string("\xff\xff\xff\xff", 4));
    EXPECT_TRUE(events.has(SessionEvent::Kind::Refused, "message length 4294967295"));
    EXPECT_TRUE(events.has(SessionEvent::Kind::State, "dropped after a broken message"));
    EXPECT_LT(time_of([&] { session.reset(); }), 500ms);
}

TEST(ResolveClient, WaitsLongerEachTimeNobodyListensAndEndsAtOnce) {
    const int port = test::free_loopback_port();
    Events events;
    auto session = make_resolve_client({"127.0.0.1", port});
    session->start(events.deliver());
    ASSERT_TRUE(events.has(SessionEvent::Kind::State, "trying again in 500 ms"));
    EXPECT_EQ(events.count(SessionEvent::Kind::State, "cannot connect to 127.0.0.1"), 2u);
    EXPECT_LT(time_of([&] { session.reset(); }), 500ms);
}

TEST(ArgyllWebClient, AsksForTheNextColourOnlyOnceTheLastIsShown) {
    StandInServer server;
    Events events;
    auto session = make_argyll_web_client({"127.0.0.1", server.port()});
    session->start(events.deliver());
    Connection c = server.accept();
    ASSERT_TRUE(c.is_open());
    EXPECT_EQ(server.request_on(c).substr(0, 36), "GET /ajax/messages?#000000 HTTP/1.1\r");
    server.send(c, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n#FF8000");
    c.close();
    ASSERT_TRUE(events.wait(
        [](const auto& e) { return !e.empty() && e.back().kind == SessionEvent::Kind::Patch; }));
    EXPECT_EQ(events.patches(), (std::vector<Patch>{{{255, 128, 0, 8}, std::nullopt, {}}}));
    // Not shown yet: no second poll.
    std::this_thread::sleep_for(100ms);
    session->shown({{255, 128, 0, 8}, std::nullopt, {}});
    c = server.accept();
    ASSERT_TRUE(c.is_open());
    EXPECT_EQ(server.request_on(c).substr(0, 36), "GET /ajax/messages?#FF8000 HTTP/1.1\r");
    // A hostile answer is dropped with its reason and the client tries again.
    server.send(c, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
    c.close();
    EXPECT_TRUE(events.has(SessionEvent::Kind::Refused, "transfer encodings"));
    c = server.accept();
    ASSERT_TRUE(c.is_open());
    EXPECT_EQ(server.request_on(c).substr(0, 36), "GET /ajax/messages?#FF8000 HTTP/1.1\r");
    // Ending it while the poll is held open does not wait for the answer.
    EXPECT_LT(time_of([&] { session.reset(); }), 500ms);
}

} // namespace vx::net::test_sessions

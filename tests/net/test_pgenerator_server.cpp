// The PGenerator server against clients of the test's own on the loopback: each command is
// answered once its pattern is on the screen, one client at a time, discovery only while the
// server runs, and ending it never waits.
#include "net/pgenerator_command.h"
#include "net/pgenerator_server.h"
#include "session_events.h"

#include <atomic>
#include <thread>

namespace vx::net::test_pgenerator_server {

using namespace std::chrono_literals;
using test_support::Events;
using test_support::LoopbackSocket;
using test_support::time_of;

// A PGenerator client: connects, sends commands, reads answers.
class Client {
public:
    // Calling connect() on socket_ here relies on the member order: socket_ is declared before
    // connected_, so it is already constructed.
    explicit Client(int port) : connected_(socket_.connect(port)) {}
    bool connected() const { return connected_; }
    void send(const std::string& bytes) { socket_.send(bytes); }
    // The next answer with its end, or what came before the connection closed or `wait`
    // passed.
    std::string answer(std::chrono::milliseconds wait = 5s) {
        // One deadline covers the whole call, so an answer that trickles in over several reads
        // still gets no more than `wait` in total.
        const auto limit = std::chrono::steady_clock::now() + wait;
        for (;;) {
            // Bytes already held are searched before the socket is read, since one read can bring
            // more than one answer. With "ALIVE\x02\rOK\x02\r" held, this call returns
            // "ALIVE\x02\r" and leaves "OK\x02\r" for the next.
            if (const size_t end = held_.find("\x02\r"); end != std::string::npos) {
                std::string a = held_.substr(0, end + 2);
                held_.erase(0, end + 2);
                return a;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                limit - std::chrono::steady_clock::now());
            // Running out of time hands back the partial bytes and leaves closed_ false; that is
            // how a test tells silence from a closed connection. The cast above rounds down, so
            // less than a millisecond left counts as none.
            if (left.count() <= 0 || !socket_.readable(static_cast<int>(left.count())))
                return std::exchange(held_, "");
            char buffer[4096];
            const long n = socket_.receive(buffer, sizeof buffer);
            if (n <= 0) {
                closed_ = true;
                return std::exchange(held_, "");
            }
            held_.append(buffer, static_cast<size_t>(n));
        }
    }
    bool closed() const { return closed_; }

private:
    LoopbackSocket socket_{SOCK_STREAM};
    bool connected_ = false;
    bool closed_ = false;
    std::string held_;
};

// The server, with a screen that shows each patch at once unless told to hold them.
class Server {
public:
    Server() {
        std::string error;
        // Port 0 lets the system pick a free port, for commands and for discovery alike, so tests
        // must ask the server which ports it got.
        server = make_pgenerator_server({"127.0.0.1", 0}, error, 0);
        EXPECT_EQ(error, "");
        if (!server) return;
        auto deliver = events.deliver();
        // The patch is copied before the event is moved away, and the event is recorded before
        // shown() is called. As shown() is what releases the answer, a client that has its "OK"
        // can count on the patch being in `events`.
        server->start([this, deliver](SessionEvent e) {
            const bool is_patch = e.kind == SessionEvent::Kind::Patch;
            const Patch p = e.patch;
            deliver(std::move(e));
            if (is_patch && !hold_patches) server->shown(p);
        });
    }
    // The server is declared last so that it is destroyed first: its callback uses `events` and
    // `hold_patches`, which must outlive it.
    Events events;
    // Atomic because the test's thread sets it while the callback reads it from another; the
    // callback has to run while the test is blocked waiting for an answer.
    std::atomic<bool> hold_patches = false;
    std::unique_ptr<PGeneratorServer> server;
};

const std::string kEnd = "\x02\r";

TEST(PGeneratorServer, AnswersEachCommandAndShowsEachPattern) {
    Server s;
    ASSERT_TRUE(s.server);
    EXPECT_EQ(s.server->source(), "PGenerator 127.0.0.1:" + std::to_string(s.server->port()));
    ASSERT_TRUE(s.events.has(SessionEvent::Kind::State, "listening on 127.0.0.1:"));
    Client c(s.server->port());
    ASSERT_TRUE(c.connected());
    ASSERT_TRUE(s.events.has(SessionEvent::Kind::State, "client connected"));
    struct Step {
        std::string sent;
        std::vector<std::string> answers;
    };
    // The steps share one connection and their order matters: the third ends in the middle of a
    // command, which the fourth completes. The third therefore expects one answer, although it
    // starts two commands.
    const Step steps[] = {
        {"IS_ALIVE" + kEnd, {"ALIVE" + kEnd}},
        {"RGB=RECTANGLE;100,50;0;235,16,128;1,2,3;10,20;one" + kEnd, {"OK" + kEnd}},
        // Two commands in one write, the second cut in two writes.
        {"CMD:GET_QUANTIZATION_RANGE" + kEnd + "RGB=RECTANGLE10bit;1,1;0;1023,0,512;",
         {"FULL" + kEnd}},
        {"64,64,64;0,0;" + kEnd, {"OK" + kEnd}},
        {"CMD:REBOOT" + kEnd, {"ERROR: unknown command \"CMD:REBOOT\"" + kEnd}},
    };
    for (const Step& st : steps) {
        c.send(st.sent);
        for (const std::string& a : st.answers) EXPECT_EQ(c.answer(), a) << st.sent;
    }
    // The command gives the size first and the position last, while PixelWindow starts with the
    // position: "100,50" and "10,20" become {10, 20, 100, 50}. The depth of 8 or 10 goes to the
    // colour and the background both.
    Patch eight{{235, 16, 128, 8}, CodeValues{1, 2, 3, 8}, {}, PixelWindow{10, 20, 100, 50}};
    Patch ten{{1023, 0, 512, 10}, CodeValues{64, 64, 64, 10}, {}, PixelWindow{0, 0, 1, 1}};
    EXPECT_EQ(s.events.patches(), (std::vector<Patch>{eight, ten}));
    EXPECT_EQ(s.events.count(SessionEvent::Kind::Refused, "unknown command"), 1u);
    EXPECT_FALSE(c.closed()) << "a refused command keeps the client";
}

TEST(PGeneratorServer, AnswersAPatternOnlyOnceTheScreenShowsIt) {
    Server s;
    ASSERT_TRUE(s.server);
    // Set before the client connects, so the callback cannot confirm the pattern by itself.
    s.hold_patches = true;
    Client c(s.server->port());
    c.send("RGB=RECTANGLE;1,1;0;1,1,1;0,0,0;0,0;" + kEnd);
    ASSERT_TRUE(s.events.wait([](const auto& e) { return e.size() >= 3; }));
    EXPECT_EQ(c.answer(200ms), "") << "answered before the patch was shown";
    s.server->shown(s.events.patches().at(0));
    EXPECT_EQ(c.answer(), "OK" + kEnd);
}

TEST(PGeneratorServer, TurnsASecondClientAwayWhileTheFirstIsServed) {
    Server s;
    ASSERT_TRUE(s.server);
    // Held by pointer so that the test can close this connection midway by destroying the client.
    auto first = std::make_unique<Client>(s.server->port());
    first->send("IS_ALIVE" + kEnd);
    // Waiting for this answer makes sure the first client is the one being served before the
    // second connects.
    EXPECT_EQ(first->answer(), "ALIVE" + kEnd);
    Client second(s.server->port());
    EXPECT_EQ(second.answer(), "ERROR: another client is connected" + kEnd);
    // An empty answer could also mean that the wait ran out; closed() on the next line shows that
    // the server ended the connection.
    EXPECT_EQ(second.answer(), "");
    EXPECT_TRUE(second.closed());
    EXPECT_TRUE(s.events.has(SessionEvent::Kind::Refused, "a second client was turned away"));
    first->send("IS_ALIVE" + kEnd);
    EXPECT_EQ(first->answer(), "ALIVE" + kEnd) << "the first is served on";
    first.reset();
    // Without this wait the third client could connect before the server has noticed the first one
    // leaving, and be turned away like the second.
    ASSERT_TRUE(s.events.has(SessionEvent::Kind::State, "client left"));
    Client third(s.server->port());
    third.send("IS_ALIVE" + kEnd);
    EXPECT_EQ(third.answer(), "ALIVE" + kEnd) << "served once the first has gone";
}

TEST(PGeneratorServer, DropsAClientWhoseCommandHasNoEnd) {
    Server s;
    ASSERT_TRUE(s.server);
    Client c(s.server->port());
    c.send(std::string(kMaxPGeneratorCommand + 100, 'A'));
    EXPECT_EQ(c.answer(), "ERROR: command longer than 1024 bytes without its end" + kEnd);
    EXPECT_EQ(c.answer(), "");
    EXPECT_TRUE(c.closed());
    EXPECT_TRUE(s.events.has(SessionEvent::Kind::State, "client dropped after a broken command"));
    Client next(s.server->port());
    next.send("IS_ALIVE" + kEnd);
    EXPECT_EQ(next.answer(), "ALIVE" + kEnd);
}

// One datagram to the port and the answer, if one comes within the wait.
std::string probe(int port, const std::string& datagram, std::chrono::milliseconds wait) {
    LoopbackSocket socket(SOCK_DGRAM);
    socket.send_to(port, datagram);
    std::string answer;
    // No reply within the wait leaves the answer empty, which is how the callers recognise
    // silence.
    if (socket.readable(static_cast<int>(wait.count()))) {
        char buffer[512];
        const long n = socket.receive(buffer, sizeof buffer);
        if (n > 0) answer.assign(buffer, static_cast<size_t>(n));
    }
    return answer;
}

TEST(PGeneratorServer, AnswersDiscoveryOnlyWhileItRuns) {
    auto s = std::make_unique<Server>();
    ASSERT_TRUE(s->server);
    // Kept in a local because the last probe needs the port after the server is gone.
    const int port = s->server->discovery_port();
    ASSERT_GT(port, 0);
    ASSERT_TRUE(
        s->events.has(SessionEvent::Kind::State, "discovery on UDP port " + std::to_string(port)));
    struct Case {
        std::string datagram;
        std::string answer;
    };
    // One trailing newline or zero byte is tolerated, but another letter case or an added "?" gets
    // silence. The question has 19 characters; the explicit length of 20 keeps the zero byte, at
    // which a plain C string would end.
    for (const Case& c : {Case{"Who is a PGenerator", "I am a PGenerator Vexilune"},
                          {"Who is a PGenerator\n", "I am a PGenerator Vexilune"},
                          {std::string("Who is a PGenerator\0", 20), "I am a PGenerator Vexilune"},
                          {"who is a pgenerator", ""},
                          {"Who is a PGenerator?", ""},
                          {std::string(600, 'x'), ""}}) {
        // Silence can be shown only by sitting out the whole wait, so it is short there. Where a
        // reply is due, the long limit costs nothing, as the probe returns once it arrives.
        const auto wait = c.answer.empty() ? 200ms : 5s;
        EXPECT_EQ(probe(port, c.datagram, wait), c.answer) << c.datagram.substr(0, 30);
    }
    s.reset();
    EXPECT_EQ(probe(port, "Who is a PGenerator", 200ms), "") << "answered after the end";
}

TEST(PGeneratorServer, SaysWhyItCannotListen) {
    std::string error;
    // Stays alive to the end of the test, so that both its ports remain taken for the attempts
    // below.
    auto first = make_pgenerator_server({"127.0.0.1", 0}, error, 0);
    ASSERT_TRUE(first) << error;
    const int taken = first->port();
    struct Case {
        Endpoint where;
        std::string error;
    };
    for (const Case& c :
         {Case{{"127.0.0.1", taken},
               "cannot listen on 127.0.0.1:" + std::to_string(taken) + ": Address already in use"},
          {{"localhost", 0}, "cannot listen on localhost:0: localhost is not a numeric address"},
          {{"192.0.2.1", 0}, "cannot listen on 192.0.2.1:0: Cannot assign requested address"}}) {
        EXPECT_FALSE(make_pgenerator_server(c.where, error, 0));
        // Compares just the beginning, so the message may go on after the expected text.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    }
    // A discovery port already taken leaves the server working without discovery.
    auto second = make_pgenerator_server({"127.0.0.1", 0}, error, first->discovery_port());
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(second->discovery_port(), 0);
}

TEST(PGeneratorServer, EndsAtOnceWhateverItWaitsFor) {
    for (bool holding : {false, true}) {
        SCOPED_TRACE(holding ? "waiting for the screen" : "waiting for a command");
        auto s = std::make_unique<Server>();
        ASSERT_TRUE(s->server);
        s->hold_patches = holding;
        Client c(s->server->port());
        ASSERT_TRUE(s->events.has(SessionEvent::Kind::State, "client connected"));
        if (holding) {
            c.send("RGB=RECTANGLE;1,1;0;1,1,1;0,0,0;0,0;" + kEnd);
            ASSERT_TRUE(s->events.wait([](const auto& e) { return e.size() >= 3; }));
        }
        // The client is still connected here, so the server has to break off its own wait, for a
        // command or for the screen, rather than be released by the other side leaving.
        EXPECT_LT(time_of([&] { s.reset(); }), 500ms);
    }
}

} // namespace vx::net::test_pgenerator_server

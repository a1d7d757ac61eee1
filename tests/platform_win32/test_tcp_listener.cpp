/*
 * Runs the TCP and UDP listeners against real sockets on the loopback. Listeners ask for port 0,
 * so the system picks a free one and clients learn it from port(). Waits take a time limit in
 * milliseconds and a StopSignal, and the tests tell apart data, a timeout, a stop and a failure.
 * Most tests run on one thread; a second is started only to raise the stop while the first is
 * waiting.
 */
#include "platform/win32/tcp_listener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vx::win32::tcp_listener_test {
namespace {

using namespace std::chrono_literals;

// Runs f once and returns the time it took, cut down to whole milliseconds and measured on a clock
// that cannot be set back.
template <class F> std::chrono::milliseconds time_of(F f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}

// A UDP socket of the test's own on the loopback, sending to port and reading what comes.
class Prober {
public:
    // Winsock has to be started before a socket can be made. The startups are counted, so this
    // one, paired with the cleanup in the destructor, does not disturb others in the process.
    Prober() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        socket_ = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
        // Windows takes this option as a DWORD of milliseconds. It keeps a reply that never comes
        // from hanging the test.
        const DWORD wait_ms = 5000;
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&wait_ms),
                   sizeof wait_ms);
    }
    ~Prober() {
        // The socket is closed while Winsock is still up, hence before the cleanup.
        closesocket(socket_);
        WSACleanup();
    }
    // It returns nothing because ASSERT_EQ can only be used in a function returning void.
    void send(int port, const std::string& bytes) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<u_short>(port));
        ASSERT_EQ(::sendto(socket_, bytes.data(), static_cast<int>(bytes.size()), 0,
                           reinterpret_cast<const sockaddr*>(&a), sizeof a),
                  static_cast<int>(bytes.size()));
    }
    std::string receive() {
        char buffer[512];
        const int n = ::recv(socket_, buffer, sizeof buffer, 0);
        // A timeout or an error gives an empty string, which fails the caller's comparison.
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    }

private:
    SOCKET socket_ = INVALID_SOCKET;
};

TEST(Win32TcpListener, HandsOutEachConnectionAsAStreamBothWays) {
    for (const char* address : {"127.0.0.1", "::1", "::"}) {
        SCOPED_TRACE(address);
        StopSignal stop;
        TcpListener listener;
        ASSERT_EQ(listener.listen(address, 0), "");
        ASSERT_GT(listener.port(), 0);
        // The wildcard IPv6 address takes IPv4 clients too.
        const std::string to = std::string(address) == "::1" ? "::1" : "127.0.0.1";
        // The second round shows that the listener goes on accepting after an earlier connection
        // was handed out and closed.
        for (int round = 0; round < 2; ++round) {
            TcpStream client, served;
            // Connecting before accept works on a single thread because the system completes the
            // connection in the listening socket's queue.
            ASSERT_EQ(client.connect(to, listener.port(), 5000, stop), "");
            ASSERT_EQ(listener.accept(served, 5000, stop), TcpListener::Accept::Connected);
            ASSERT_TRUE(served.is_open());
            EXPECT_TRUE(client.write_all("ping", stop));
            std::string in;
            EXPECT_EQ(served.read_some(in, 16, 5000, stop), TcpStream::Read::Data);
            EXPECT_EQ(in, "ping");
            // The accepted stream waits on its own events, not the listener's.
            EXPECT_EQ(served.read_some(in, 16, 50, stop), TcpStream::Read::TimedOut);
            EXPECT_TRUE(served.write_all("pong", stop));
            in.clear();
            EXPECT_EQ(client.read_some(in, 16, 5000, stop), TcpStream::Read::Data);
            EXPECT_EQ(in, "pong");
            served.close();
            // The other side's close must be told apart from mere silence, which would be
            // TimedOut.
            EXPECT_EQ(client.read_some(in, 16, 5000, stop), TcpStream::Read::Closed);
        }
    }
}

TEST(Win32TcpListener, WaitsNoLongerThanAskedAndAStopEndsTheWait) {
    TcpListener listener;
    ASSERT_EQ(listener.listen("127.0.0.1", 0), "");
    StopSignal stop;
    TcpStream served;
    const auto waited = time_of(
        [&] { EXPECT_EQ(listener.accept(served, 100, stop), TcpListener::Accept::TimedOut); });
    // The lower bound is 10 ms short of the wait to allow for coarse timers, and the upper one is
    // wide for a busy machine.
    EXPECT_GE(waited, 90ms);
    EXPECT_LT(waited, 3s);
    // A wait of 0 only looks whether a client is there.
    EXPECT_EQ(listener.accept(served, 0, stop), TcpListener::Accept::TimedOut);

    std::thread stopper([&] {
        std::this_thread::sleep_for(100ms);
        stop.raise();
    });
    // With -1 there is no time limit, so only the stop raised after 100 ms can end this wait.
    EXPECT_LT(time_of([&] {
                  EXPECT_EQ(listener.accept(served, -1, stop), TcpListener::Accept::Stopped);
              }),
              5s);
    stopper.join();
    EXPECT_FALSE(served.is_open());
    // A raised stop stays raised: a later call with a long limit also answers Stopped.
    EXPECT_EQ(listener.accept(served, 5000, stop), TcpListener::Accept::Stopped);

    listener.close();
    // A new signal is needed here, since the raised one could answer Stopped and hide the failure
    // of the closed listener.
    StopSignal fresh;
    EXPECT_EQ(listener.accept(served, 0, fresh), TcpListener::Accept::Failed);
}

TEST(Win32TcpListener, RefusesWhatItCannotListenOn) {
    TcpListener first;
    ASSERT_EQ(first.listen("127.0.0.1", 0), "");
    struct Case {
        std::string address;
        int port;
        std::string error; // empty: any words, but some
    };
    for (const Case& c : {Case{"127.0.0.1", first.port(), ""},
                          {"localhost", 0, "localhost is not a numeric address"},
                          {"192.0.2.1", 0, ""}}) {
        TcpListener second;
        const std::string why = second.listen(c.address, c.port);
        EXPECT_NE(why, "") << c.address;
        if (!c.error.empty()) {
            EXPECT_EQ(why, c.error);
        }
    }
}

TEST(Win32UdpListener, RepliesToTheLastSender) {
    UdpListener listener;
    ASSERT_EQ(listener.listen("127.0.0.1", 0), "");
    StopSignal stop;
    // There is no address to reply to until a first datagram has come in.
    EXPECT_FALSE(listener.reply("nobody yet"));
    Prober one, two;
    // The old content must be replaced, not added to.
    std::string got = "old";
    one.send(listener.port(), "from one");
    ASSERT_EQ(listener.receive(got, 512, 5000, stop), TcpStream::Read::Data);
    EXPECT_EQ(got, "from one");
    two.send(listener.port(), "from two, longer than asked");
    // Eight bytes are just "from two". The rest of the datagram is dropped, and the cut still
    // counts as Data and still makes this sender the one to reply to.
    ASSERT_EQ(listener.receive(got, 8, 5000, stop), TcpStream::Read::Data);
    EXPECT_EQ(got, "from two") << "cut to what was asked";
    EXPECT_TRUE(listener.reply("to two"));
    EXPECT_EQ(two.receive(), "to two");
    // A sender gone before its reply must not stop the next datagram arriving.
    {
        Prober gone;
        gone.send(listener.port(), "bye");
        ASSERT_EQ(listener.receive(got, 512, 5000, stop), TcpStream::Read::Data);
    }
    // Sending succeeds because UDP does not wait for a receiver. On Windows the closed port can
    // come back as a connection reset error on a later receive, which the next call has to get
    // past.
    EXPECT_TRUE(listener.reply("to nobody"));
    one.send(listener.port(), "again");
    ASSERT_EQ(listener.receive(got, 512, 5000, stop), TcpStream::Read::Data);
    EXPECT_EQ(got, "again");
    EXPECT_TRUE(listener.reply("to one"));
    // The reply address has moved back to the first sender, so it follows the latest datagram.
    EXPECT_EQ(one.receive(), "to one");
}

TEST(Win32UdpListener, WaitsNoLongerThanAskedAndAStopEndsTheWait) {
    UdpListener listener;
    ASSERT_EQ(listener.listen("127.0.0.1", 0), "");
    StopSignal stop;
    std::string got;
    const auto waited = time_of(
        [&] { EXPECT_EQ(listener.receive(got, 512, 100, stop), TcpStream::Read::TimedOut); });
    // These are the same margins as in the TCP test.
    EXPECT_GE(waited, 90ms);
    EXPECT_LT(waited, 3s);
    std::thread stopper([&] {
        std::this_thread::sleep_for(100ms);
        stop.raise();
    });
    EXPECT_LT(
        time_of([&] { EXPECT_EQ(listener.receive(got, 512, -1, stop), TcpStream::Read::Stopped); }),
        5s);
    // The thread refers to the local stop signal, so it has to end before the signal does.
    stopper.join();
}

} // namespace
} // namespace vx::win32::tcp_listener_test

/*
 * Checks the Windows TCP stream against a real loopback socket: bytes both ways, a timed-out read,
 * the peer's close, a stop raised on another thread and two failing connects. In the connected
 * tests the Listener comes first, because its constructor starts Winsock and takes the port; the
 * test then plays the peer through the accepted raw socket. Locals are destroyed in reverse order,
 * so the stream is gone before the Listener calls WSACleanup.
 */
#include "platform/win32/tcp_stream.h"

#include <gtest/gtest.h>

#include <ws2tcpip.h>

#include <chrono>
#include <thread>

namespace vx::win32::tcp_stream_test {
namespace {

// A listening socket on the loopback at a port of the system's choice.
class Listener {
public:
    Listener() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        socket_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(socket_, 1);
        // bind was given port 0, so the number the system picked has to be read back from the
        // socket; it comes in network byte order.
        int len = sizeof a;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Listener() {
        if (peer_ != INVALID_SOCKET) closesocket(peer_);
        closesocket(socket_);
        WSACleanup();
    }
    int port() const { return port_; }
    SOCKET accept() { return peer_ = ::accept(socket_, nullptr, nullptr); }
    void close_peer() {
        closesocket(peer_);
        // Keeps the destructor from closing the same handle a second time.
        peer_ = INVALID_SOCKET;
    }

private:
    SOCKET socket_ = INVALID_SOCKET, peer_ = INVALID_SOCKET;
    int port_ = 0;
};

TEST(Win32TcpStream, BytesGoBothWaysAndTheEndOfTheConnectionIsSeen) {
    Listener server;
    StopSignal stop;
    TcpStream stream;
    // The listen backlog completes the handshake, so connect can succeed on this thread before
    // accept is called.
    ASSERT_EQ(stream.connect("127.0.0.1", server.port(), 5000, stop), "");
    const SOCKET peer = server.accept();
    ASSERT_NE(peer, INVALID_SOCKET);

    EXPECT_TRUE(stream.write_all("hello", stop));
    char got[16] = {};
    EXPECT_EQ(::recv(peer, got, sizeof got, 0), 5);
    EXPECT_STREQ(got, "hello");

    // Two arrivals read one after the other: the second must not wait for a signal the
    // first read already spent.
    std::string in;
    ::send(peer, "ab", 2, 0);
    // A limit of 1 takes "a" and leaves "b" for the next read, which appends to the same string.
    EXPECT_EQ(stream.read_some(in, 1, 5000, stop), TcpStream::Read::Data);
    EXPECT_EQ(stream.read_some(in, 16, 5000, stop), TcpStream::Read::Data);
    EXPECT_EQ(in, "ab");
    EXPECT_EQ(stream.read_some(in, 16, 50, stop), TcpStream::Read::TimedOut);

    server.close_peer();
    EXPECT_EQ(stream.read_some(in, 16, 5000, stop), TcpStream::Read::Closed);
}

TEST(Win32TcpStream, AStopFromAnotherThreadEndsAWaitAtOnce) {
    Listener server;
    StopSignal stop;
    TcpStream stream;
    ASSERT_EQ(stream.connect("127.0.0.1", server.port(), 5000, stop), "");
    server.accept();
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop.raise();
    });
    const auto t0 = std::chrono::steady_clock::now();
    std::string in;
    // The peer sends nothing, so the raised stop is what has to end this read.
    EXPECT_EQ(stream.read_some(in, 16, -1, stop), TcpStream::Read::Stopped);
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    EXPECT_TRUE(stop.sleep(10000)); // already raised: no sleep
}

TEST(Win32TcpStream, APortNobodyListensOnIsRefused) {
    int port = 0;
    {
        // The port was free a moment ago and closes again with this block, so nobody should be
        // listening on it.
        Listener gone;
        port = gone.port();
    }
    StopSignal stop;
    TcpStream stream;
    EXPECT_NE(stream.connect("127.0.0.1", port, 5000, stop), "");
    EXPECT_FALSE(stream.is_open());
    // The .invalid top-level name is reserved and never resolves, so the lookup has to fail.
    EXPECT_NE(stream.connect("no-such-host.invalid", 80, 5000, stop), "");
}

} // namespace
} // namespace vx::win32::tcp_stream_test

#pragma once
// Sockets of the tests' own on 127.0.0.1, written once for Winsock and POSIX: a TCP listener
// at a free port, for tests that need a server there or a port that is taken (or, released,
// one that is free), and a client socket that a server under test is tried against.
#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vx::test {

#ifdef _WIN32
using SocketHandle = SOCKET;
inline constexpr SocketHandle kNoSocket = INVALID_SOCKET;
inline constexpr int kNoSignal = 0;
#else
using SocketHandle = int;
inline constexpr SocketHandle kNoSocket = -1;
inline constexpr int kNoSignal = MSG_NOSIGNAL;
#endif

// A socket of type on the system's sockets, started for it where they need starting.
class OwnSocket {
public:
    explicit OwnSocket(int type) {
#ifdef _WIN32
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
#endif
        fd_ = ::socket(AF_INET, type, 0);
    }
    ~OwnSocket() {
        close();
#ifdef _WIN32
        WSACleanup();
#endif
    }
    OwnSocket(const OwnSocket&) = delete;
    OwnSocket& operator=(const OwnSocket&) = delete;

    SocketHandle fd() const {
        return fd_;
    }
    void close() {
#ifdef _WIN32
        if (fd_ != kNoSocket) ::closesocket(fd_);
#else
        if (fd_ != kNoSocket) ::close(fd_);
#endif
        fd_ = kNoSocket;
    }

private:
    SocketHandle fd_ = kNoSocket;
};

inline sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    return a;
}

inline void send_all(SocketHandle fd, const std::string& s) {
    ASSERT_EQ(::send(fd, s.data(), static_cast<int>(s.size()), kNoSignal),
              static_cast<int>(s.size()));
}

class LoopbackListener {
public:
    LoopbackListener() : socket_(SOCK_STREAM) {
        sockaddr_in a = loopback(0);
        socklen_t len = sizeof a;
        ::bind(socket_.fd(), reinterpret_cast<sockaddr*>(&a), len);
        ::listen(socket_.fd(), 4);
        ::getsockname(socket_.fd(), reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }

    int port() const { return port_; }
    SocketHandle accept() { return ::accept(socket_.fd(), nullptr, nullptr); }
    // Stops listening: the port is free again.
    void release() { socket_.close(); }

private:
    OwnSocket socket_;
    int port_ = 0;
};

// A port on the loopback that nothing listens on (until someone takes it).
inline int free_loopback_port() {
    return LoopbackListener().port();
}

// A client on the loopback: connects or sends datagrams to a port, reads what comes.
class LoopbackSocket {
public:
    // type: SOCK_STREAM or SOCK_DGRAM.
    explicit LoopbackSocket(int type) : socket_(type) {}

    bool connect(int port) {
        const sockaddr_in a = loopback(port);
        return ::connect(socket_.fd(), reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    }
    void send(const std::string& bytes) { send_all(socket_.fd(), bytes); }
    void send_to(int port, const std::string& bytes) {
        const sockaddr_in a = loopback(port);
        ::sendto(socket_.fd(), bytes.data(), static_cast<int>(bytes.size()), 0,
                 reinterpret_cast<const sockaddr*>(&a), sizeof a);
    }
    // True once something can be read (or the end seen) within ms.
    bool readable(int ms) {
#ifdef _WIN32
        WSAPOLLFD p{socket_.fd(), POLLRDNORM, 0};
        return ::WSAPoll(&p, 1, ms) == 1;
#else
        pollfd p{socket_.fd(), POLLIN, 0};
        return ::poll(&p, 1, ms) == 1;
#endif
    }
    // Bytes read into buffer; 0 at the end of the connection, negative on failure.
    long receive(char* buffer, int size) {
        return ::recv(socket_.fd(), buffer, size, 0);
    }

private:
    OwnSocket socket_;
};

} // namespace vx::test

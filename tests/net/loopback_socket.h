#pragma once
// A socket of the test's own on the loopback, written once for Winsock and POSIX: the client
// a server under test is tried against.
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

namespace vx::net::test_support {

#ifdef _WIN32
using SocketHandle = SOCKET;
inline constexpr int kNoSignal = 0;
#else
using SocketHandle = int;
inline constexpr int kNoSignal = MSG_NOSIGNAL;
#endif

inline void send_all(SocketHandle fd, const std::string& s) {
    ASSERT_EQ(::send(fd, s.data(), static_cast<int>(s.size()), kNoSignal),
              static_cast<int>(s.size()));
}

inline sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    return a;
}

class LoopbackSocket {
public:
    // type: SOCK_STREAM or SOCK_DGRAM.
    explicit LoopbackSocket(int type) {
#ifdef _WIN32
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
#endif
        fd_ = ::socket(AF_INET, type, 0);
    }
    ~LoopbackSocket() {
#ifdef _WIN32
        closesocket(fd_);
        WSACleanup();
#else
        ::close(fd_);
#endif
    }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    bool connect(int port) {
        const sockaddr_in a = loopback(port);
        return ::connect(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    }
    void send(const std::string& bytes) {
        send_all(fd_, bytes);
    }
    void send_to(int port, const std::string& bytes) {
        const sockaddr_in a = loopback(port);
        ::sendto(fd_, bytes.data(), static_cast<int>(bytes.size()), 0,
                 reinterpret_cast<const sockaddr*>(&a), sizeof a);
    }
    // True once something can be read (or the end seen) within ms.
    bool readable(int ms) {
#ifdef _WIN32
        WSAPOLLFD p{fd_, POLLRDNORM, 0};
        return ::WSAPoll(&p, 1, ms) == 1;
#else
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, ms) == 1;
#endif
    }
    // Bytes read into buffer; 0 at the end of the connection, negative on failure.
    long receive(char* buffer, int size) {
        return ::recv(fd_, buffer, size, 0);
    }

private:
    SocketHandle fd_;
};

} // namespace vx::net::test_support

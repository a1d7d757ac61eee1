/*
 * Opens TCP and UDP sockets on numeric addresses, takes connections and answers datagrams. Both
 * listen methods close the old socket, then share bind_socket, which returns the descriptor and
 * its port or a reason. Waiting is left to the poll helpers; the sockets are non-blocking, so the
 * call after a wait returns even when the connection or datagram has gone meanwhile. receive
 * stores the sender's address that reply sends to, so it has to come first.
 */
#include "platform/posix/tcp_listener.h"

#include "platform/posix/socket_wait.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vx::posix {

namespace tcp_listener {

// A socket of that type bound to address:port; fd (or -1) and the port bound, or why not.
struct Bound {
    int fd = -1;
    int port = 0;
    std::string why;
};

Bound bind_socket(const std::string& address, int port, int type) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = type;
    // Numeric only: a host name fails here at once instead of waiting for a name lookup.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(address.c_str(), service.c_str(), &hints, &found) != 0)
        return {-1, 0, address + " is not a numeric address"};
    Bound b{-1, 0, "no address"};
    // The first address that can be bound ends the loop. When none can, why holds the reason of
    // the last one tried.
    for (addrinfo* a = found; a && b.fd < 0; a = a->ai_next) {
        const int fd =
            ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) {
            b.why = std::strerror(errno);
            continue;
        }
        const int one = 1;
        // A restart must not wait for the last run's connections to time out.
        if (type == SOCK_STREAM) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 ||
            (type == SOCK_STREAM && ::listen(fd, 4) != 0)) {
            // Saved at once, since later calls such as close may change errno.
            const int err = errno;
            b.why = std::strerror(err);
            if (err == EACCES && port > 0 && port < 1024)
                b.why += " (a port below 1024 needs root or the CAP_NET_BIND_SERVICE capability)";
            ::close(fd);
            continue;
        }
        // With port 0 the system picks the port, so the number is read back from the socket. The
        // storage type has room for either address family, and ss_family tells which one to read.
        sockaddr_storage at{};
        socklen_t len = sizeof at;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &len);
        b.port = ntohs(at.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&at)->sin6_port
                                                : reinterpret_cast<sockaddr_in*>(&at)->sin_port);
        b.fd = fd;
    }
    ::freeaddrinfo(found);
    return b;
}

// The reset to -1 lets listen, close and the destructor each call this without closing a
// descriptor number that has been reused since.
void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

} // namespace tcp_listener

std::string TcpListener::listen(const std::string& address, int port) {
    close();
    tcp_listener::Bound b = tcp_listener::bind_socket(address, port, SOCK_STREAM);
    fd_ = b.fd;
    port_ = b.port;
    // After a failure fd_ is -1 and port_ is 0; the earlier socket is already closed by then.
    return fd_ >= 0 ? std::string() : b.why;
}

void TcpListener::close() {
    tcp_listener::close_fd(fd_);
}

TcpListener::Accept TcpListener::accept(TcpStream& client, int timeout_ms, const StopSignal& stop) {
    if (fd_ < 0) return Accept::Failed;
    for (;;) {
        switch (wait_for_socket(fd_, POLLIN, timeout_ms, stop)) {
        case Ready::Stopped:
            return Accept::Stopped;
        case Ready::TimedOut:
            return Accept::TimedOut;
        case Ready::Failed:
            return Accept::Failed;
        case Ready::Yes:
            break;
        }
        // The new socket does not take these flags from the listening one on Linux, so they are
        // asked for again.
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            // Gone before we took it, or a signal: wait for the next one.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED)
                continue;
            return Accept::Failed;
        }
        const int one = 1;
        // Each answer is one small write: send it now.
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // client is replaced only on Connected; every other outcome leaves it as it was.
        client = TcpStream(fd);
        return Accept::Connected;
    }
}

std::string UdpListener::listen(const std::string& address, int port) {
    close();
    tcp_listener::Bound b = tcp_listener::bind_socket(address, port, SOCK_DGRAM);
    fd_ = b.fd;
    port_ = b.port;
    return fd_ >= 0 ? std::string() : b.why;
}

void UdpListener::close() {
    tcp_listener::close_fd(fd_);
}

TcpStream::Read UdpListener::receive(std::string& out, size_t max, int timeout_ms,
                                     const StopSignal& stop) {
    using Read = TcpStream::Read;
    // The header gives the buffer a plain byte size, so the fit is checked here, where the socket
    // types are known.
    static_assert(sizeof sender_ >= sizeof(sockaddr_storage));
    if (fd_ < 0) return Read::Failed;
    if (const auto ended = wait_to_read(fd_, timeout_ms, stop)) return *ended;
    char buffer[2048];
    socklen_t len = sizeof(sockaddr_storage);
    // A longer datagram is cut to the smaller of max and 2048 bytes and its remainder is lost; the
    // next receive starts with a new datagram.
    const ssize_t n = ::recvfrom(fd_, buffer, std::min(sizeof buffer, max), 0,
                                 reinterpret_cast<sockaddr*>(sender_), &len);
    // Readiness can prove empty by the time of the read. That is reported as TimedOut, even with
    // time left, so the caller can just ask again.
    if (n < 0) return errno == EAGAIN || errno == EINTR ? Read::TimedOut : Read::Failed;
    sender_size_ = len;
    out.assign(buffer, static_cast<size_t>(n));
    return Read::Data;
}

bool UdpListener::reply(std::string_view bytes) {
    // A size of 0 means no datagram has been received yet, so there is nobody to answer.
    if (fd_ < 0 || sender_size_ == 0) return false;
    return ::sendto(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL,
                    reinterpret_cast<const sockaddr*>(sender_),
                    sender_size_) == static_cast<ssize_t>(bytes.size());
}

} // namespace vx::posix

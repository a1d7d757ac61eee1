/*
 * Opens TCP and UDP sockets on Winsock and waits on them with a time limit and a stop signal. Both
 * listeners own a BoundSocket: listen binds it, then accept or receive hands retry a lambda that
 * makes one non-blocking call and says Done, Again or Failed. Between attempts, wait sleeps on the
 * socket's event. A successful listen must come before accept or receive, and reply needs a
 * datagram received since the last listen.
 */
#include "platform/win32/tcp_listener.h"

#include "platform/win32/tcp_wait.h"

#include <algorithm>

// Not in every MinGW's headers: mswsock.h's control that keeps a UDP socket receiving after
// a reply met a closed port.
#ifndef SIO_UDP_CONNRESET
#define SIO_UDP_CONNRESET _WSAIOW(IOC_VENDOR, 12)
#endif

namespace vx::win32 {

BoundSocket::BoundSocket() : ready_(WSACreateEvent()) {
    WSADATA data;
    // Kept because only a successful WSAStartup may be matched by a WSACleanup; a failure shows
    // first in bind.
    winsock_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

BoundSocket::~BoundSocket() {
    close();
    if (ready_ != WSA_INVALID_EVENT) WSACloseEvent(ready_);
    if (winsock_) WSACleanup();
}

void BoundSocket::close() {
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
    socket_ = INVALID_SOCKET;
    port_ = 0;
}

std::string BoundSocket::bind(const std::string& address, int port, int type, long events) {
    close();
    if (!winsock_) return "the system's sockets are not available";
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = type;
    // With the numeric flags no name server is asked, so a host name fails at once instead of
    // holding up the thread.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(address.c_str(), service.c_str(), &hints, &found) != 0)
        return address + " is not a numeric address";
    std::string why = "no address";
    for (addrinfo* a = found; a && socket_ == INVALID_SOCKET; a = a->ai_next) {
        const SOCKET s = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (s == INVALID_SOCKET) {
            why = describe_socket_error(WSAGetLastError());
            continue;
        }
        // No SO_REUSEADDR: on Windows it would let a second program take the same port.
        // "::" takes IPv4 clients too, as it does on Linux.
        if (a->ai_family == AF_INET6) {
            const DWORD off = 0;
            setsockopt(s, IPPROTO_IPV6, IPV6_V6ONLY, reinterpret_cast<const char*>(&off),
                       sizeof off);
        }
        if (type == SOCK_DGRAM) {
            // Left on, the report of a reply that met a closed port would make the next recvfrom
            // fail with WSAECONNRESET, which receive returns as Failed.
            BOOL report = FALSE;
            DWORD unused = 0;
            WSAIoctl(s, SIO_UDP_CONNRESET, &report, sizeof report, nullptr, 0, &unused, nullptr,
                     nullptr);
        }
        if (::bind(s, a->ai_addr, static_cast<int>(a->ai_addrlen)) != 0 ||
            (type == SOCK_STREAM && ::listen(s, 4) != 0)) {
            // The error is read before closesocket, which may replace it.
            why = describe_socket_error(WSAGetLastError());
            closesocket(s);
            continue;
        }
        // For port 0 the system chooses, so the number is read back from the bound socket.
        sockaddr_storage at{};
        int len = sizeof at;
        getsockname(s, reinterpret_cast<sockaddr*>(&at), &len);
        port_ = ntohs(at.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&at)->sin6_port
                                               : reinterpret_cast<sockaddr_in*>(&at)->sin_port);
        // Every wait is on the socket's events: selecting them makes it non-blocking.
        WSAResetEvent(ready_);
        // The event is cleared before the selection, not after: a client already waiting signals
        // it during the selection, and a later reset would lose that.
        WSAEventSelect(s, ready_, events);
        socket_ = s;
    }
    freeaddrinfo(found);
    return socket_ != INVALID_SOCKET ? std::string() : why;
}

std::uint64_t BoundSocket::now_ms() {
    return GetTickCount64();
}

TcpStream::Read BoundSocket::wait(int timeout_ms, std::uint64_t start_ms, const StopSignal& stop) {
    using Read = TcpStream::Read;
    const std::uint64_t spent = now_ms() - start_ms;
    // With timeout_ms 1200, after 100 ms the remaining 1100 is cut to 500, after 900 ms it is 300,
    // and after 1300 ms the negative rest becomes 0. TimedOut may thus mean only that this slice
    // is over; retry checks the whole limit.
    const int left =
        timeout_ms < 0
            ? kRecheckMs
            : static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(timeout_ms) -
                                                            static_cast<std::int64_t>(spent),
                                                        0, kRecheckMs));
    switch (wait_for_socket(ready_, left, stop)) {
    case Ready::Yes:
        // The event stays set until reset by hand, and the next wait would return at once.
        // Resetting before retry's next attempt keeps an arrival in between from being lost.
        WSAResetEvent(ready_);
        return Read::Data;
    case Ready::Stopped:
        return Read::Stopped;
    case Ready::TimedOut:
        return Read::TimedOut;
    case Ready::Failed:
        break;
    }
    return Read::Failed;
}

std::string TcpListener::listen(const std::string& address, int port) {
    return socket_.bind(address, port, SOCK_STREAM, FD_ACCEPT);
}

TcpListener::Accept TcpListener::accept(TcpStream& client, int timeout_ms, const StopSignal& stop) {
    using Read = TcpStream::Read;
    SOCKET accepted = INVALID_SOCKET;
    const Read r = socket_.retry(
        [&] {
            accepted = ::accept(socket_.socket(), nullptr, nullptr);
            if (accepted != INVALID_SOCKET) return BoundSocket::Try::Done;
            // Gone before we took it: wait for the next one.
            const int err = WSAGetLastError();
            return err == WSAEWOULDBLOCK || err == WSAECONNRESET ? BoundSocket::Try::Again
                                                                 : BoundSocket::Try::Failed;
        },
        timeout_ms, stop);
    switch (r) {
    case Read::Data:
        client = TcpStream(accepted);
        return Accept::Connected;
    case Read::Stopped:
        return Accept::Stopped;
    case Read::TimedOut:
        return Accept::TimedOut;
    default:
        return Accept::Failed;
    }
}

std::string UdpListener::listen(const std::string& address, int port) {
    // Forgets the sender met on an earlier socket, so reply returns false until a new datagram
    // arrives.
    sender_size_ = 0;
    return socket_.bind(address, port, SOCK_DGRAM, FD_READ);
}

TcpStream::Read UdpListener::receive(std::string& out, size_t max, int timeout_ms,
                                     const StopSignal& stop) {
    char buffer[2048];
    const int size = static_cast<int>(std::min(sizeof buffer, max));
    int got = 0;
    const TcpStream::Read r = socket_.retry(
        [&] {
            sockaddr_storage from{};
            int len = sizeof from;
            got = recvfrom(socket_.socket(), buffer, size, 0, reinterpret_cast<sockaddr*>(&from),
                           &len);
            // A datagram longer than asked comes cut, as on Linux, not as an error.
            const bool cut = got == SOCKET_ERROR && WSAGetLastError() == WSAEMSGSIZE;
            if (got == SOCKET_ERROR && !cut)
                return WSAGetLastError() == WSAEWOULDBLOCK ? BoundSocket::Try::Again
                                                           : BoundSocket::Try::Failed;
            // With max 512, a 600-byte datagram fills the buffer and fails with WSAEMSGSIZE; got
            // becomes 512 and the other 88 bytes are gone.
            if (cut) got = size;
            sender_ = from;
            sender_size_ = len;
            return BoundSocket::Try::Done;
        },
        timeout_ms, stop);
    // out changes only when a datagram came; an empty one gives Data with out empty.
    if (r == TcpStream::Read::Data) out.assign(buffer, static_cast<size_t>(got));
    return r;
}

bool UdpListener::reply(std::string_view bytes) {
    if (socket_.socket() == INVALID_SOCKET || sender_size_ == 0) return false;
    // The socket is non-blocking: a send that cannot go at once returns false and is not retried.
    return sendto(socket_.socket(), bytes.data(), static_cast<int>(bytes.size()), 0,
                  reinterpret_cast<const sockaddr*>(&sender_),
                  sender_size_) == static_cast<int>(bytes.size());
}

} // namespace vx::win32

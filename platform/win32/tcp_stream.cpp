/*
 * Runs a non-blocking Winsock socket behind calls that look blocking. Connecting, reading and
 * writing first try the operation, and only when Winsock answers WSAEWOULDBLOCK do they wait on
 * the stream's event together with the caller's StopSignal. That event stays tied to the socket
 * through WSAEventSelect, so the two travel together when a stream is moved. It is manual-reset,
 * so the code resets it between a wait and the next attempt.
 */
#include "platform/win32/tcp_stream.h"

#include "platform/win32/tcp_wait.h"

#include <ws2tcpip.h>

#include <algorithm>

namespace vx::win32 {

namespace tcp_stream {

// Each message is one small write: send it now, not after the last one's ack.
void send_at_once(SOCKET s) {
    const BOOL one = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&one), sizeof one);
}

} // namespace tcp_stream

StopSignal::StopSignal() : event_(WSACreateEvent()) {}

StopSignal::~StopSignal() {
    if (event_ != WSA_INVALID_EVENT) WSACloseEvent(event_);
}

// The flag is set before the event, so a thread woken by the event already sees raised() as true.
// Nothing resets the event, so later waits end at once too.
void StopSignal::raise() {
    raised_ = true;
    if (event_ != WSA_INVALID_EVENT) WSASetEvent(event_);
}

// A negative ms counts as 0, so -5 only polls; cast directly to DWORD it would become a wait of
// weeks.
bool StopSignal::sleep(int ms) const {
    if (!raised()) WaitForSingleObject(event_, static_cast<DWORD>(std::max(0, ms)));
    return raised();
}

TcpStream::TcpStream() : ready_(WSACreateEvent()) {
    WSADATA data;
    // Remembered because only a successful WSAStartup may be paired with a WSACleanup.
    winsock_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

TcpStream::~TcpStream() {
    close();
    if (ready_ != WSA_INVALID_EVENT) WSACloseEvent(ready_);
    if (winsock_) WSACleanup();
}

TcpStream::TcpStream(SOCKET accepted) : TcpStream() {
    // The accepted socket came with its listener's event: give it this stream's own.
    WSAEventSelect(accepted, ready_, FD_READ | FD_WRITE | FD_CLOSE);
    tcp_stream::send_at_once(accepted);
    socket_ = accepted;
}

// Delegating first gives this stream its own event and Winsock start-up, so the assignment has a
// valid closed stream to swap with.
TcpStream::TcpStream(TcpStream&& other) noexcept : TcpStream() {
    *this = std::move(other);
}

TcpStream& TcpStream::operator=(TcpStream&& other) noexcept {
    if (this != &other) {
        close();
        std::swap(socket_, other.socket_);
        // The socket signals the event it was selected on, so the event must follow it. The other
        // stream gets this one's event and stays usable; winsock_ is not swapped, since each
        // object balances its own start-up.
        std::swap(ready_, other.ready_);
    }
    return *this;
}

void TcpStream::close() {
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
    socket_ = INVALID_SOCKET;
}

std::string TcpStream::connect(const std::string& host, int port, int timeout_ms,
                               const StopSignal& stop) {
    close();
    if (!winsock_) return "the system's sockets are not available";
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int e = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); e != 0)
        return "cannot find " + host + ": " + describe_socket_error(e);
    std::string why = "no address";
    // Addresses are tried in the resolver's order until one connects; if none does, the last
    // recorded failure is the one returned.
    for (addrinfo* a = found; a && socket_ == INVALID_SOCKET; a = a->ai_next) {
        const SOCKET s = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (s == INVALID_SOCKET) continue;
        // Every wait is on the socket's events: selecting them makes it non-blocking.
        WSAResetEvent(ready_);
        WSAEventSelect(s, ready_, FD_CONNECT | FD_READ | FD_WRITE | FD_CLOSE);
        int err = 0;
        if (::connect(s, a->ai_addr, static_cast<int>(a->ai_addrlen)) != 0) {
            err = WSAGetLastError();
            if (err == WSAEWOULDBLOCK) {
                const Ready r = wait_for_socket(ready_, timeout_ms, stop);
                WSANETWORKEVENTS happened{};
                // A set event alone doesn't prove a connection: the FD_CONNECT record carries the
                // outcome, with 0 for success. Enumerating also resets the event.
                if (r == Ready::Yes && WSAEnumNetworkEvents(s, ready_, &happened) == 0 &&
                    (happened.lNetworkEvents & FD_CONNECT))
                    err = happened.iErrorCode[FD_CONNECT_BIT];
                else
                    err = r == Ready::TimedOut  ? WSAETIMEDOUT
                          : r == Ready::Stopped ? WSAECANCELLED
                                                : WSAGetLastError();
            }
        }
        if (err == 0) {
            tcp_stream::send_at_once(s);
            socket_ = s;
        } else {
            why = describe_socket_error(err);
            closesocket(s);
        }
    }
    freeaddrinfo(found);
    return socket_ != INVALID_SOCKET ? std::string() : why;
}

TcpStream::Read TcpStream::read_some(std::string& out, size_t max, int timeout_ms,
                                     const StopSignal& stop) {
    if (socket_ == INVALID_SOCKET) return Read::Failed;
    char buffer[4096];
    // FD_READ is signalled once per arrival and again after each recv while bytes remain,
    // so a recv comes first: the event may have been spent by an earlier read.
    for (bool waited = false;; waited = true) {
        const int n = recv(socket_, buffer, static_cast<int>(std::min(sizeof buffer, max)), 0);
        if (n > 0) {
            out.append(buffer, static_cast<size_t>(n));
            return Read::Data;
        }
        if (n == 0) return Read::Closed;
        if (WSAGetLastError() != WSAEWOULDBLOCK) return Read::Failed;
        if (waited && timeout_ms == 0) return Read::TimedOut;
        switch (wait_for_socket(ready_, timeout_ms, stop)) {
        case Ready::Stopped:
            return Read::Stopped;
        case Ready::TimedOut:
            return Read::TimedOut;
        case Ready::Failed:
            return Read::Failed;
        case Ready::Yes:
            // Reset before the next recv, not after it: bytes arriving in between set the event
            // again, while a later reset could wipe out their signal.
            WSAResetEvent(ready_);
            break;
        }
    }
}

bool TcpStream::write_all(std::string_view bytes, const StopSignal& stop) {
    while (!bytes.empty() && socket_ != INVALID_SOCKET) {
        const int n = send(socket_, bytes.data(), static_cast<int>(bytes.size()), 0);
        if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
            // Readable data sets the same event, so waking doesn't promise room to send; the loop
            // simply tries again. Each such wait has its own 5000 ms limit.
            if (wait_for_socket(ready_, 5000, stop) != Ready::Yes) return false;
            WSAResetEvent(ready_);
            continue;
        }
        if (n <= 0) return false;
        // send may take only part: if 4096 of 10000 bytes go, the next pass sends the remaining
        // 5904.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return socket_ != INVALID_SOCKET;
}

} // namespace vx::win32

#include "tcp_stream.h"

#include <ws2tcpip.h>

#include <algorithm>

namespace vx::win32 {

namespace tcp_stream {

enum class Ready { Yes, Stopped, TimedOut, Failed };

// Waits for the socket's events (selected on ready) with the stop signal beside them.
Ready wait_for(WSAEVENT ready, int timeout_ms, const StopSignal& stop) {
    if (stop.raised()) return Ready::Stopped;
    const WSAEVENT events[2] = {ready, stop.event()};
    const DWORD r = WSAWaitForMultipleEvents(
        2, events, FALSE, timeout_ms < 0 ? WSA_INFINITE : static_cast<DWORD>(timeout_ms), FALSE);
    if (stop.raised() || r == WSA_WAIT_EVENT_0 + 1) return Ready::Stopped;
    if (r == WSA_WAIT_TIMEOUT) return Ready::TimedOut;
    if (r == WSA_WAIT_EVENT_0) return Ready::Yes;
    return Ready::Failed;
}

std::string describe(int error) {
    wchar_t* text = nullptr;
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string out;
    for (const wchar_t* c = text; c && *c; ++c)
        if (*c != L'\r' && *c != L'\n') out += *c < 0x80 ? static_cast<char>(*c) : '?';
    if (text) LocalFree(text);
    while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
    return out.empty() ? "error " + std::to_string(error) : out;
}

} // namespace tcp_stream

StopSignal::StopSignal() : event_(WSACreateEvent()) {}

StopSignal::~StopSignal() {
    if (event_ != WSA_INVALID_EVENT) WSACloseEvent(event_);
}

void StopSignal::raise() {
    raised_ = true;
    if (event_ != WSA_INVALID_EVENT) WSASetEvent(event_);
}

bool StopSignal::sleep(int ms) const {
    if (!raised()) WaitForSingleObject(event_, static_cast<DWORD>(std::max(0, ms)));
    return raised();
}

TcpStream::TcpStream() : ready_(WSACreateEvent()) {
    WSADATA data;
    winsock_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

TcpStream::~TcpStream() {
    close();
    if (ready_ != WSA_INVALID_EVENT) WSACloseEvent(ready_);
    if (winsock_) WSACleanup();
}

TcpStream::TcpStream(TcpStream&& other) noexcept : TcpStream() {
    *this = std::move(other);
}

TcpStream& TcpStream::operator=(TcpStream&& other) noexcept {
    if (this != &other) {
        close();
        std::swap(socket_, other.socket_);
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
    using tcp_stream::Ready;
    close();
    if (!winsock_) return "the system's sockets are not available";
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int e = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); e != 0)
        return "cannot find " + host + ": " + tcp_stream::describe(e);
    std::string why = "no address";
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
                const Ready r = tcp_stream::wait_for(ready_, timeout_ms, stop);
                WSANETWORKEVENTS happened{};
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
            const BOOL one = TRUE;
            // Each message is one small write: send it now, not after the last one's ack.
            setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&one),
                       sizeof one);
            socket_ = s;
        } else {
            why = tcp_stream::describe(err);
            closesocket(s);
        }
    }
    freeaddrinfo(found);
    return socket_ != INVALID_SOCKET ? std::string() : why;
}

TcpStream::Read TcpStream::read_some(std::string& out, size_t max, int timeout_ms,
                                     const StopSignal& stop) {
    using tcp_stream::Ready;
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
        switch (tcp_stream::wait_for(ready_, timeout_ms, stop)) {
        case Ready::Stopped:
            return Read::Stopped;
        case Ready::TimedOut:
            return Read::TimedOut;
        case Ready::Failed:
            return Read::Failed;
        case Ready::Yes:
            WSAResetEvent(ready_);
            break;
        }
    }
}

bool TcpStream::write_all(std::string_view bytes, const StopSignal& stop) {
    using tcp_stream::Ready;
    while (!bytes.empty() && socket_ != INVALID_SOCKET) {
        const int n = send(socket_, bytes.data(), static_cast<int>(bytes.size()), 0);
        if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
            if (tcp_stream::wait_for(ready_, 5000, stop) != Ready::Yes) return false;
            WSAResetEvent(ready_);
            continue;
        }
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return socket_ != INVALID_SOCKET;
}

} // namespace vx::win32

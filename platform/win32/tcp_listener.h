#pragma once
// Listening for the network protocols where the calibration program connects to us, on
// Winsock: a TCP listener that hands out each connection as a TcpStream, and a UDP socket
// that answers whoever sent the last datagram (discovery). Both wait as TcpStream does: never
// longer than asked, and a StopSignal ends the wait at once. The same interface as the POSIX
// part's.
#include "platform/win32/tcp_stream.h"

#include <ws2tcpip.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vx::win32 {

// A socket bound to an address, with the event its network events are selected on.
class BoundSocket {
public:
    BoundSocket();
    ~BoundSocket();
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

    // Binds a socket of type (SOCK_STREAM listens too) and selects events on it. Empty on
    // success, else why not.
    std::string bind(const std::string& address, int port, int type, long events);
    void close();
    SOCKET socket() const { return socket_; }
    int port() const { return port_; }

    enum class Try { Done, Again, Failed };
    // Tries attempt until it is Done or Failed, waiting for the socket's events in between,
    // for timeout_ms in all (-1: no limit) unless stop is raised.
    template <typename Attempt>
    TcpStream::Read retry(Attempt attempt, int timeout_ms, const StopSignal& stop);

private:
    // How long one wait lasts at most before the attempt is made again.
    static constexpr int kRecheckMs = 500;
    // Waits for the next event within what is left of timeout_ms since start_ms, for
    // kRecheckMs at most.
    TcpStream::Read wait(int timeout_ms, std::uint64_t start_ms, const StopSignal& stop);
    static std::uint64_t now_ms();

    SOCKET socket_ = INVALID_SOCKET;
    WSAEVENT ready_;
    int port_ = 0;
    bool winsock_ = false;
};

template <typename Attempt>
TcpStream::Read BoundSocket::retry(Attempt attempt, int timeout_ms, const StopSignal& stop) {
    using Read = TcpStream::Read;
    if (socket_ == INVALID_SOCKET) return Read::Failed;
    if (stop.raised()) return Read::Stopped;
    const std::uint64_t start = now_ms();
    // An event is signalled once per arrival and again after each call while more wait, so
    // the call comes first: an earlier call may have spent the event.
    for (;;) {
        switch (attempt()) {
        case Try::Done:
            return Read::Data;
        case Try::Failed:
            return Read::Failed;
        case Try::Again:
            break;
        }
        // Each wait is short: should a notification never come (wine under load loses
        // some), the next attempt still finds what arrived.
        const Read r = wait(timeout_ms, start, stop);
        if (r == Read::TimedOut &&
            (timeout_ms < 0 || now_ms() - start < static_cast<std::uint64_t>(timeout_ms)))
            continue;
        if (r != Read::Data) return r;
    }
}

class TcpListener {
public:
    TcpListener() = default;
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Listens on address (a numeric IPv4 or IPv6 one) and port (0: any free one). Empty on
    // success, else why not in a few words.
    std::string listen(const std::string& address, int port);
    // The port listened on.
    int port() const { return socket_.port(); }
    void close() { socket_.close(); }

    enum class Accept { Connected, Stopped, TimedOut, Failed };
    // Waits up to timeout_ms (-1: no limit) for the next connection.
    Accept accept(TcpStream& client, int timeout_ms, const StopSignal& stop);

private:
    BoundSocket socket_;
};

class UdpListener {
public:
    UdpListener() = default;
    UdpListener(const UdpListener&) = delete;
    UdpListener& operator=(const UdpListener&) = delete;

    // As TcpListener::listen; broadcasts reach it when address is the wildcard one.
    std::string listen(const std::string& address, int port);
    int port() const { return socket_.port(); }
    void close() { socket_.close(); }

    // Waits up to timeout_ms (-1: no limit) for a datagram and puts at most max of its
    // bytes in out (replacing what was there).
    TcpStream::Read receive(std::string& out, size_t max, int timeout_ms, const StopSignal& stop);
    // Sends bytes to the sender of the last datagram received.
    bool reply(std::string_view bytes);

private:
    BoundSocket socket_;
    sockaddr_storage sender_{};
    int sender_size_ = 0;
};

} // namespace vx::win32

#pragma once
// Listening for the network protocols where the calibration program connects to us: a TCP
// listener that hands out each connection as a TcpStream, and a UDP socket that answers
// whoever sent the last datagram (discovery). Both wait as TcpStream does: never longer than
// asked, and a StopSignal ends the wait at once.
#include "platform/posix/tcp_stream.h"

#include <string>
#include <string_view>

namespace vx::posix {

class TcpListener {
public:
    TcpListener() = default;
    ~TcpListener() { close(); }
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Listens on address (a numeric IPv4 or IPv6 one) and port (0: any free one). Empty on
    // success, else why not in a few words.
    std::string listen(const std::string& address, int port);
    // The port listened on.
    int port() const { return port_; }
    void close();

    enum class Accept { Connected, Stopped, TimedOut, Failed };
    // Waits up to timeout_ms (-1: no limit) for the next connection.
    Accept accept(TcpStream& client, int timeout_ms, const StopSignal& stop);

private:
    int fd_ = -1;
    int port_ = 0;
};

class UdpListener {
public:
    UdpListener() = default;
    ~UdpListener() { close(); }
    UdpListener(const UdpListener&) = delete;
    UdpListener& operator=(const UdpListener&) = delete;

    // As TcpListener::listen; broadcasts reach it when address is the wildcard one.
    std::string listen(const std::string& address, int port);
    int port() const { return port_; }
    void close();

    // Waits up to timeout_ms (-1: no limit) for a datagram and puts at most max of its
    // bytes in out (replacing what was there).
    TcpStream::Read receive(std::string& out, size_t max, int timeout_ms, const StopSignal& stop);
    // Sends bytes to the sender of the last datagram received.
    bool reply(std::string_view bytes);

private:
    int fd_ = -1;
    int port_ = 0;
    // sockaddr_storage, kept as bytes so this header needs no socket headers.
    alignas(8) unsigned char sender_[128] = {};
    unsigned sender_size_ = 0;
};

} // namespace vx::posix

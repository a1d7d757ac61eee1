#pragma once
// TCP for the network sessions' threads on Winsock: blocking calls that another thread can
// end at once through a StopSignal, and that never wait longer than asked. The same
// interface as the POSIX part's.
#include <winsock2.h>

#include <atomic>
#include <string>
#include <string_view>

namespace vx::win32 {

// Raised once, from any thread; every wait given it returns when it is.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    void raise();
    bool raised() const { return raised_; }
    WSAEVENT event() const { return event_; }
    // Sleeps ms or until raised; true when raised.
    bool sleep(int ms) const;

private:
    WSAEVENT event_;
    std::atomic<bool> raised_ = false;
};

class TcpStream {
public:
    TcpStream();
    ~TcpStream();
    TcpStream(TcpStream&& other) noexcept;
    TcpStream& operator=(TcpStream&& other) noexcept;

    // Connects to host (a name or an address) and port, waiting at most timeout_ms. Empty
    // on success, else why not in a few words.
    std::string connect(const std::string& host, int port, int timeout_ms, const StopSignal& stop);
    bool is_open() const { return socket_ != INVALID_SOCKET; }
    void close();

    enum class Read { Data, Closed, Stopped, TimedOut, Failed };
    // Waits up to timeout_ms (-1: no limit) for bytes and appends at most max of them.
    Read read_some(std::string& out, size_t max, int timeout_ms, const StopSignal& stop);
    // Sends all of bytes; false when the connection failed or stop was raised.
    bool write_all(std::string_view bytes, const StopSignal& stop);

private:
    friend class TcpListener;
    // A connection a listener accepted.
    explicit TcpStream(SOCKET accepted);

    SOCKET socket_ = INVALID_SOCKET;
    WSAEVENT ready_; // set by the socket's network events
    bool winsock_ = false;
};

} // namespace vx::win32

/*
 * Connects, reads from and writes to a non-blocking TCP socket, and lets a StopSignal cut its
 * waits short. The connection is one descriptor, fd_, with -1 for none: connect() sets it, close()
 * and moving the stream away reset it, and reads and writes fail without it. When a socket call
 * cannot go on, the code waits in wait_for_socket or wait_to_read, which are handed the signal.
 * StopSignal pairs a flag with a pipe, as a flag alone cannot wake a thread that sleeps in poll.
 */
#include "platform/posix/tcp_stream.h"

#include "platform/posix/socket_wait.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vx::posix {

StopSignal::StopSignal() {
    // Without a pipe both ends are -1, which raise() and the destructor skip; the flag still
    // works.
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) pipe_[0] = pipe_[1] = -1;
}

StopSignal::~StopSignal() {
    for (int fd : pipe_)
        if (fd >= 0) ::close(fd);
}

void StopSignal::raise() {
    // The flag is set before the byte is written, so a sleeper woken by the byte finds it set. A
    // failed write does no harm when the pipe is full, since it is then readable already.
    raised_ = true;
    if (pipe_[1] >= 0) {
        const char c = 1;
        [[maybe_unused]] const auto n = ::write(pipe_[1], &c, 1);
    }
}

bool StopSignal::sleep(int ms) const {
    pollfd p = {fd(), POLLIN, 0};
    // The result of poll is ignored: a timeout, a wake-up and an interrupting system signal all
    // end in a look at the flag, so false can come before ms has passed.
    if (!raised()) ::poll(&p, 1, ms);
    return raised();
}

TcpStream& TcpStream::operator=(TcpStream&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void TcpStream::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::string TcpStream::connect(const std::string& host, int port, int timeout_ms,
                               const StopSignal& stop) {
    close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int e = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); e != 0)
        return std::string("cannot find ") + host + ": " + ::gai_strerror(e);
    std::string why = "no address";
    // Addresses are tried in the resolver's order until one connects. Each gets the full timeout,
    // so two dead ones at 3000 ms can take 6000. The last failed connection gives the message.
    for (addrinfo* a = found; a && fd_ < 0; a = a->ai_next) {
        const int fd =
            ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        int err = 0;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            err = errno;
            // The connection is still being made. A writable socket only means that the attempt
            // has ended; SO_ERROR then replaces EINPROGRESS with the outcome, 0 for success.
            if (err == EINPROGRESS) {
                const Ready r = wait_for_socket(fd, POLLOUT, timeout_ms, stop);
                socklen_t len = sizeof err;
                if (r == Ready::Yes)
                    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
                else
                    err = r == Ready::TimedOut ? ETIMEDOUT : ECANCELED;
            }
        }
        if (err == 0) {
            const int one = 1;
            // Each message is one small write: send it now, not after the last one's ack.
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            fd_ = fd;
        } else {
            why = std::strerror(err);
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    return fd_ >= 0 ? std::string() : why;
}

TcpStream::Read TcpStream::read_some(std::string& out, size_t max, int timeout_ms,
                                     const StopSignal& stop) {
    if (fd_ < 0) return Read::Failed;
    if (const auto ended = wait_to_read(fd_, timeout_ms, stop)) return *ended;
    char buffer[4096];
    for (;;) {
        // One call takes at most 4096 bytes, however large max is. A max of 0 would make recv
        // return 0, which reads as Closed.
        const ssize_t n = ::recv(fd_, buffer, std::min(sizeof buffer, max), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Read::TimedOut;
        if (n < 0) return Read::Failed;
        if (n == 0) return Read::Closed;
        out.append(buffer, static_cast<size_t>(n));
        return Read::Data;
    }
}

bool TcpStream::write_all(std::string_view bytes, const StopSignal& stop) {
    while (!bytes.empty() && fd_ >= 0) {
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The send buffer is full. Each wait for room gets its own 5000 ms, and a false result
            // can leave part of the bytes sent.
            if (wait_for_socket(fd_, POLLOUT, 5000, stop) != Ready::Yes) return false;
            continue;
        }
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return fd_ >= 0;
}

} // namespace vx::posix

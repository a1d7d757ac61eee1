#include "help_client.h"

#include "platform/help_protocol.h"
#include "platform/posix/launcher.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vx::posix {

HelpClient::~HelpClient() {
    disconnect();
}

void HelpClient::disconnect() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    // Collected if it has already gone; otherwise it ends on its own once its input does.
    if (pid_ > 0) waitpid(pid_, nullptr, WNOHANG);
    pid_ = -1;
}

bool HelpClient::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    pid_ = -1; // ended (r == pid) or not ours to wait for
    disconnect();
    return false;
}

std::string HelpClient::start() {
    if (viewer_.empty() || viewer_[0].empty()) return "no help viewer was named";
    // A socket pair rather than a pipe: writing to a viewer that died gives an error
    // (MSG_NOSIGNAL) instead of a SIGPIPE that would end the program. Our end is not
    // inherited by other programs we start, so the viewer's input ends with us.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return std::string("cannot make the viewer's channel: ") + std::strerror(errno);
    shutdown(ends[0], SHUT_RD);
    shutdown(ends[1], SHUT_WR);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawnattr_t attr;
    init_child_attributes(attr);

    std::vector<char*> args;
    for (const std::string& a : viewer_) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(ends[1]);
    if (rc != 0) {
        close(ends[0]);
        return "cannot start the help viewer \"" + viewer_[0] + "\": " + std::strerror(rc);
    }
    pid_ = pid;
    fd_ = ends[0];
    return {};
}

bool HelpClient::write_line(const std::string& line) {
    if (fd_ < 0) return false;
    const std::string data = line + "\n";
    size_t done = 0;
    while (done < data.size()) {
        // Never blocks the program: a request the viewer cannot take now is dropped.
        const ssize_t n =
            ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace vx::posix

/*
 * Takes a non-blocking flock on a file whose path joins the runtime folder, the cleaned name, the
 * user id and the cleaned display name. acquire keeps the open descriptor in fd_, because the lock
 * lasts only while that file is open, and the destructor closes it. The file stays on disk
 * afterwards: what counts is the lock on it, not that it exists.
 */
#include "instance_lock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vx::posix {

namespace {

std::string file_name_safe(std::string s) {
    for (char& c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!ok) c = '_';
    }
    return s;
}

std::string runtime_dir() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (xdg && *xdg == '/' && stat(xdg, &st) == 0 && S_ISDIR(st.st_mode) && access(xdg, W_OK) == 0)
        return xdg;
    return "/tmp";
}

std::string display_name() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) return d;
    if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) return w;
    return "console";
}

} // namespace

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) close(fd_);
}

std::string InstanceLock::path_for(const std::string& name) {
    // For name "My App", user 1000 and DISPLAY ":0" the file is "My_App-1000-_0.lock".
    return runtime_dir() + "/" + file_name_safe(name) + "-" + std::to_string(getuid()) + "-" +
           file_name_safe(display_name()) + ".lock";
}

bool InstanceLock::acquire(const std::string& name) {
    if (fd_ >= 0) return true;
    // Close-on-exec: a program we start (the help viewer outlives us) must not inherit
    // the lock and keep a later copy from starting.
    const int fd = open(path_for(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return true;
    int rc;
    do rc = flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        fd_ = fd;
        return true;
    }
    // errno is read before close can change it. EWOULDBLOCK alone means another holder.
    const bool taken = errno == EWOULDBLOCK;
    close(fd);
    return !taken;
}

} // namespace vx::posix

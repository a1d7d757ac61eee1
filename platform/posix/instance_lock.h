#pragma once
// One running copy per user and display: an advisory lock on a file, which the kernel
// drops when the process ends however it ends, so a crash never leaves a stale lock.
#include <string>

namespace vx::posix {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this object now holds the lock named name (or already did); false when
    // another process (or another InstanceLock) holds it. When no lock file can be made
    // at all the answer is true: refusing to start would be worse than a second copy.
    bool acquire(const std::string& name);
    bool held() const { return fd_ >= 0; }

    // The lock file for name: in $XDG_RUNTIME_DIR (else /tmp), named for the user and the
    // display, so other users and other displays each get their own copy.
    static std::string path_for(const std::string& name);

private:
    int fd_ = -1;
};

} // namespace vx::posix

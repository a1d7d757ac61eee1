#pragma once
// What every backend on a POSIX desktop answers the same way: the wall clock, the single-copy
// lock and outside programs. A backend derives from this instead of NativePlatform.
#include "instance_lock.h"
#include "platform/native_platform.h"

#include <string>
#include <vector>

namespace vx::posix {

class PosixPlatform : public NativePlatform {
public:
    double seconds_since_midnight() override;
    bool acquire_single_instance(const std::string& name) override;
    std::string launch(const std::vector<std::string>& argv) override;
    std::string open_url(const std::string& url) override;
    std::string find_program(const std::string& name) override;

private:
    InstanceLock instance_lock_;
};

} // namespace vx::posix

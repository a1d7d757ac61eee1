#pragma once
// A program started by a test, in a process group of its own so that it and everything
// it starts can be ended together, and killed by the system if the test process dies
// first. Its output goes to files that the test reads.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vx::e2e {

struct ExitStatus {
    bool exited = false; // false: ended by a signal
    int code = 0;        // exit code, or the signal number
    std::string describe() const;
};

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv with the current environment plus env (which wins). stdout_path and
    // stderr_path receive the output ("" for /dev/null). Empty string on success.
    std::string start(const std::vector<std::string>& argv,
                      const std::map<std::string, std::string>& env, const std::string& stdout_path,
                      const std::string& stderr_path);

    bool running();
    pid_t pid() const { return pid_; }
    // Waits up to timeout for the end; nothing when it is still running then.
    std::optional<ExitStatus> wait_for_exit(std::chrono::milliseconds timeout);
    void signal(int sig);
    // Ends the whole process group at once and collects the process.
    void kill_all();
    // Asks the process to end (SIGTERM), waits up to grace, then ends the group.
    void stop(std::chrono::milliseconds grace);

private:
    pid_t pid_ = -1;
    std::optional<ExitStatus> status_;
};

std::string read_file(const std::string& path);

} // namespace vx::e2e

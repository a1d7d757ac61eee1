/*
 * Runs a program as a child in its own process group and keeps its exit status. start forks,
 * points the three standard streams at files and learns through a pipe whether exec worked; after
 * that pid_ names the child until kill_all resets it to -1. wait_for_exit and kill_all both
 * collect the child, and whichever gets there first stores the result in status_, because the
 * kernel hands out an exit status once. stop and the destructor end in kill_all.
 */
#include "child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vx::e2e {

std::string ExitStatus::describe() const {
    return exited ? "exit code " + std::to_string(code)
                  : "signal " + std::to_string(code) + " (" + strsignal(code) + ")";
}

ChildProcess::~ChildProcess() {
    kill_all();
}

std::string ChildProcess::start(const std::vector<std::string>& argv,
                                const std::map<std::string, std::string>& env,
                                const std::string& stdout_path, const std::string& stderr_path) {
    // The strings and pointer arrays are built before the fork: in a process with several threads,
    // the child could find the heap locked by a thread that does not exist there.
    std::map<std::string, std::string> merged;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const size_t eq = kv.find('=');
        if (eq != std::string::npos) merged[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    for (const auto& [k, v] : env) merged[k] = v;
    std::vector<std::string> env_strings;
    for (const auto& [k, v] : merged) env_strings.push_back(k + "=" + v);
    std::vector<char*> envp, args;
    // The pointers are taken only once env_strings is complete, since a later push_back could move
    // the strings and leave them dangling.
    for (auto& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv_copy = argv;
    for (auto& s : argv_copy) args.push_back(s.data());
    args.push_back(nullptr);
    const std::string out = stdout_path.empty() ? "/dev/null" : stdout_path;
    const std::string err = stderr_path.empty() ? "/dev/null" : stderr_path;

    // The child reports a failed exec through this pipe; success closes it unwritten.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return "cannot start " + argv[0] + ": no pipe";
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(report[0]);
        close(report[1]);
        return "cannot start " + argv[0] + ": fork failed";
    }
    if (pid == 0) {
        // A group of its own, so that everything it starts can be ended with it, and
        // ended with the test too if the test process dies before it can clean up.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent ended between fork and prctl, its death signal was missed; the changed
        // parent pid reveals that.
        if (getppid() != parent) _exit(127);
        // A mask of blocked signals survives exec, so without this reset a SIGTERM blocked in the
        // test would stay blocked in the program, and stop would have to wait out its grace time.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        const int in_fd = open("/dev/null", O_RDONLY);
        const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in_fd >= 0 && out_fd >= 0 && err_fd >= 0 && dup2(in_fd, 0) >= 0 &&
            dup2(out_fd, 1) >= 0 && dup2(err_fd, 2) >= 0)
            execve(args[0], args.data(), envp.data());
        const int e = errno;
        (void)!write(report[1], &e, sizeof e);
        _exit(127);
    }
    // The parent must drop its own write end, or the read below would never see end of file after
    // a successful exec. Once read returns, setpgid has run as well, so the group exists before
    // start returns.
    close(report[1]);
    int child_errno = 0;
    ssize_t n;
    do n = read(report[0], &child_errno, sizeof child_errno);
    while (n < 0 && errno == EINTR);
    close(report[0]);
    pid_ = pid;
    status_.reset();
    if (n > 0) {
        wait_for_exit(std::chrono::seconds(5));
        pid_ = -1;
        return "cannot start " + argv[0] + ": " + std::strerror(child_errno);
    }
    return {};
}

// Polling with a zero timeout also collects a child that has ended, so its status is stored for
// later calls.
bool ChildProcess::running() {
    return pid_ > 0 && !wait_for_exit(std::chrono::milliseconds(0));
}

std::optional<ExitStatus> ChildProcess::wait_for_exit(std::chrono::milliseconds timeout) {
    if (status_) return status_;
    if (pid_ <= 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int st = 0;
        const pid_t r = waitpid(pid_, &st, WNOHANG);
        if (r == pid_) {
            status_ =
                WIFEXITED(st) ? ExitStatus{true, WEXITSTATUS(st)} : ExitStatus{false, WTERMSIG(st)};
            return status_;
        }
        if (r < 0 && errno != EINTR) return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ChildProcess::signal(int sig) {
    // Once the child is collected, its pid may belong to some other process, so nothing is sent.
    if (pid_ > 0 && !status_) ::kill(pid_, sig);
}

void ChildProcess::stop(std::chrono::milliseconds grace) {
    signal(SIGTERM);
    wait_for_exit(grace);
    kill_all();
}

void ChildProcess::kill_all() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGKILL); // the group: whatever the program started goes too
    if (!status_) {
        int st = 0;
        while (waitpid(pid_, &st, 0) < 0 && errno == EINTR) {}
        if (!status_)
            status_ =
                WIFEXITED(st) ? ExitStatus{true, WEXITSTATUS(st)} : ExitStatus{false, WTERMSIG(st)};
    }
    pid_ = -1;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace vx::e2e

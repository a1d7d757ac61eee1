#pragma once
// What the program and every process it started cost while the soak drives it: a sample of
// each one's resident memory and share of a core every period, written as CSV rows, and the
// processor time they used over a quiet span.
#include "harness/process_stats.h"

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace vx::e2e::soak {

// One process as the soak knows it: the pid with its start time, so a reused pid is another.
struct SeenProcess {
    pid_t pid = 0;
    unsigned long long started = 0;
    std::string name;
};

class Sampler {
public:
    // Samples root's tree every period from start() on, appending rows to csv_path.
    Sampler(pid_t root, std::chrono::milliseconds period, const std::string& csv_path);
    ~Sampler() { stop(); }
    Sampler(const Sampler&) = delete;
    Sampler& operator=(const Sampler&) = delete;

    void start();
    void stop();
    // What the driver is doing, written beside each sample.
    void set_activity(const std::string& activity);
    // The whole tree's share of one core over the coming span, in per cent.
    double cpu_percent_over(std::chrono::milliseconds span);

    // Every process seen in the tree so far.
    std::vector<SeenProcess> seen();
    double peak_cpu_percent();
    // The highest sampled share of one process, and which.
    std::pair<std::string, double> peak_process_cpu();
    long peak_rss_kb(const std::string& name); // VmHWM, as last sampled

private:
    void sample();
    double tree_cpu_seconds();

    pid_t root_;
    std::chrono::milliseconds period_;
    std::ofstream csv_;
    std::chrono::steady_clock::time_point started_at_;
    std::chrono::steady_clock::time_point last_at_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
    std::string activity_;
    std::map<std::pair<pid_t, unsigned long long>, SeenProcess> seen_;
    std::map<std::pair<pid_t, unsigned long long>, double> last_cpu_; // seconds
    std::map<std::string, long> peak_rss_;
    double peak_cpu_ = 0; // the tree's
    std::pair<std::string, double> peak_process_cpu_;
};

} // namespace vx::e2e::soak

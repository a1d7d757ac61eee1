/*
 * Measures a process tree in two independent ways. A background thread samples memory and
 * processor time every period, writes CSV rows and keeps running peaks, while the caller's thread
 * can time a span of its own through the scheduler's counters. The mutex guards what both threads
 * touch: the activity label, the stop flag, the seen processes and the peaks. Call start() once,
 * and stop() before relying on final figures.
 */
#include "soak/soak_sampler.h"

#include <filesystem>
#include <iomanip>

namespace vx::e2e::soak {

namespace {
using Clock = std::chrono::steady_clock;
double seconds_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}
} // namespace

Sampler::Sampler(pid_t root, std::chrono::milliseconds period, const std::string& csv_path)
    : root_(root), period_(period), csv_(csv_path) {
    csv_ << "elapsed_s,activity,pid,process,rss_kb,peak_rss_kb,cpu_percent\n";
}

void Sampler::start() {
    started_at_ = last_at_ = Clock::now();
    // Runs on the caller's thread before the other one exists, so the baseline is in place when
    // start() returns.
    sample(); // the first row, and the CPU counts the next one measures from
    thread_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        // Wakes after a full period with the flag still false and samples, or leaves as soon as
        // stop() sets it. The lock is released around sample(), which takes the same non-recursive
        // mutex.
        while (!wake_.wait_for(lock, period_, [this] { return stopping_; })) {
            lock.unlock();
            sample();
            lock.lock();
        }
    });
}

// The flag is set under the lock so the wake-up cannot slip in between the thread's test and its
// wait. The lock is dropped before joining, since the thread needs it to finish. A second call,
// such as the destructor's, does nothing more.
void Sampler::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Sampler::set_activity(const std::string& activity) {
    std::lock_guard lock(mutex_);
    activity_ = activity;
}

void Sampler::sample() {
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    const double wall = seconds_between(last_at_, now);
    const bool first = last_cpu_.empty();
    last_at_ = now;
    double tree_cpu = 0;
    long tree_rss = 0;
    for (pid_t pid : process_tree(root_)) {
        const auto s = process_stats(pid);
        // A process may end between the listing of the tree and this read.
        if (!s || s->zombie) continue;
        const auto key = std::make_pair(pid, s->started);
        seen_.try_emplace(key, SeenProcess{pid, s->started, s->name});
        // A process started since the last sample has used all its time since then; the
        // first sample only counts from where the next one measures.
        const auto last = last_cpu_.find(key);
        const double used = s->cpu_seconds - (last == last_cpu_.end() ? 0 : last->second);
        last_cpu_[key] = s->cpu_seconds;
        // Share of one core: going from 2.0 to 2.5 seconds used over a 10 s wall gives 5. Several
        // busy threads can take it above 100.
        const double percent = first ? 0 : 100 * used / wall;
        tree_cpu += percent;
        tree_rss += s->rss_kb;
        peak_rss_[s->name] = std::max(peak_rss_[s->name], s->peak_rss_kb);
        if (percent > peak_process_cpu_.second) peak_process_cpu_ = {s->name, percent};
        csv_ << std::fixed << std::setprecision(1) << seconds_between(started_at_, now) << ","
             << activity_ << "," << pid << "," << s->name << "," << s->rss_kb << ","
             << s->peak_rss_kb << "," << percent << "\n";
    }
    peak_cpu_ = std::max(peak_cpu_, tree_cpu);
    csv_ << std::fixed << std::setprecision(1) << seconds_between(started_at_, now) << ","
         << activity_ << ",,all," << tree_rss << ",," << tree_cpu << "\n";
    // Flushed each time, so the rows so far are on disk if the soak is cut short.
    csv_.flush();
}

// In nanoseconds, from the scheduler's own count: clock ticks (10 ms) would make a few
// milliseconds of work in a quiet span read as nothing or as a whole tick.
double Sampler::tree_cpu_seconds() {
    double total = 0;
    // Adds up the first schedstat field of every thread. A process that has gone gives an error
    // code and no entries instead of an exception. No lock is needed, as only root_ is read.
    for (pid_t pid : process_tree(root_)) {
        std::error_code ec;
        for (const auto& task :
             std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
            std::ifstream in(task.path() / "schedstat");
            double ns = 0;
            if (in >> ns) total += ns / 1e9;
        }
    }
    return total;
}

double Sampler::cpu_percent_over(std::chrono::milliseconds span) {
    const double before = tree_cpu_seconds();
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(span);
    const double used = tree_cpu_seconds() - before;
    // Divides by the time that really passed, as a sleep may overrun: 30 ms of work over 3 s gives
    // 1.
    return 100 * used / seconds_between(t0, Clock::now());
}

std::vector<SeenProcess> Sampler::seen() {
    std::lock_guard lock(mutex_);
    std::vector<SeenProcess> out;
    for (const auto& [key, p] : seen_) out.push_back(p);
    return out;
}

double Sampler::peak_cpu_percent() {
    std::lock_guard lock(mutex_);
    return peak_cpu_;
}

std::pair<std::string, double> Sampler::peak_process_cpu() {
    std::lock_guard lock(mutex_);
    return peak_process_cpu_;
}

long Sampler::peak_rss_kb(const std::string& name) {
    std::lock_guard lock(mutex_);
    const auto it = peak_rss_.find(name);
    return it == peak_rss_.end() ? 0 : it->second;
}

} // namespace vx::e2e::soak

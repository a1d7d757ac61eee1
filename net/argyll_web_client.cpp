// The ArgyllCMS web display client: asks for the next colour with the one on the screen,
// and asks again only once the answer is on the screen, as Argyll's own page does.
#include "net/http_answer.h"
#include "net/session_thread.h"

#include <condition_variable>
#include <mutex>

namespace vx::net {

namespace argyll_web_client {

// run() alternates between a poll and a wait: it hands a colour to patch(), then sleeps on
// changed_ until shown() reports that colour or the destructor sets stopping_. mutex_ guards
// shown_ and stopping_.
class ArgyllWebClient final : public SessionThread {
public:
    using SessionThread::SessionThread;
    // The wait on changed_ tests stopping_, not stop_, so stopping_ is set and signalled before
    // stop(); otherwise a run() asleep there would not notice the stop. This happens in this
    // class's destructor because mutex_ and changed_ are still alive here.
    ~ArgyllWebClient() override {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        stop();
    }

    std::string source() const override { return "ArgyllCMS " + to_string(where_); }

    void shown(const Patch& p) override {
        {
            const std::lock_guard lock(mutex_);
            shown_ = p.colour;
        }
        changed_.notify_all();
    }

private:
    void run() override {
        // The screen opens black.
        CodeValues on_screen{0, 0, 0, 8};
        // Lets reached() and the "connected" message come once per unbroken series of answers, and
        // again after a failed poll.
        bool was_reached = false;
        while (!stop_.raised()) {
            std::string why;
            const std::optional<CodeValues> next = poll(on_screen, why);
            if (stop_.raised()) return;
            if (!next) {
                if (!why.empty()) refused(why);
                was_reached = false;
                if (!retry_after(why.empty() ? "no answer from " + to_string(where_) : why)) return;
                continue;
            }
            if (!was_reached) {
                reached();
                state("connected to " + to_string(where_));
                was_reached = true;
            }
            Patch p;
            p.colour = *next;
            {
                const std::lock_guard lock(mutex_);
                // Cleared before patch(), not after: an old report of the same colour would end
                // the wait at once, while clearing later could wipe out a report that had already
                // come.
                shown_.reset();
            }
            patch(p);
            std::unique_lock lock(mutex_);
            // The condition is tested before sleeping, so a report made during patch() is not
            // missed. A report of another colour, or of the same values at another bit depth,
            // keeps it waiting.
            changed_.wait(lock, [&] { return stopping_ || shown_ == p.colour; });
            if (stopping_) return;
            on_screen = *shown_;
        }
    }

    // One long poll; the colour asked for, or nothing with why.
    std::optional<CodeValues> poll(const CodeValues& on_screen, std::string& why) {
        sockets::TcpStream stream;
        if (std::string failed = stream.connect(where_.host, where_.port, kConnectTimeoutMs, stop_);
            !failed.empty()) {
            why = "cannot connect to " + to_string(where_) + ": " + failed;
            return std::nullopt;
        }
        if (!stream.write_all(argyll_poll_request(where_.host, where_.port, on_screen), stop_)) {
            why = "connection to " + to_string(where_) + " failed";
            return std::nullopt;
        }
        std::string bytes;
        for (;;) {
            // Argyll holds the poll until it wants another colour: no time limit, but a
            // stop ends the wait.
            const auto r = stream.read_some(bytes, 4096, -1, stop_);
            if (r == sockets::TcpStream::Read::Stopped) return std::nullopt;
            if (r == sockets::TcpStream::Read::Failed) {
                why = "connection to " + to_string(where_) + " failed";
                return std::nullopt;
            }
            // With the connection closed the parser gives Complete or Refused, never Incomplete,
            // so the loop does not read again after the end of the stream.
            const HttpAnswer a = read_http_answer(bytes, r == sockets::TcpStream::Read::Closed);
            if (a.state == HttpAnswer::State::Refused) {
                why = a.error;
                return std::nullopt;
            }
            if (a.state == HttpAnswer::State::Incomplete) continue;
            // The status is looked at once the whole answer is in, so an error page must also
            // arrive in full before it is reported.
            if (a.status != 200) {
                why = "HTTP status " + std::to_string(a.status) + " from " + to_string(where_);
                return std::nullopt;
            }
            if (auto c = parse_argyll_colour(a.body)) return c;
            why = "answer is not a #RRGGBB colour";
            return std::nullopt;
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<CodeValues> shown_;
    bool stopping_ = false;
};

} // namespace argyll_web_client

std::unique_ptr<RemoteSession> make_argyll_web_client(Endpoint where) {
    return std::make_unique<argyll_web_client::ArgyllWebClient>(std::move(where));
}

} // namespace vx::net

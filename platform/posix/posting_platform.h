#pragma once
// The program's platform with a door for other threads (network sessions): a call posted
// from any thread runs on the user-interface thread at the event loop's next turn, which
// the post wakes. Nothing polls: the loop still sleeps until an event, a timer or a post.
#include "platform/forwarding_platform.h"

#include <functional>
#include <mutex>
#include <vector>

namespace vx {

class PostingPlatform final : public ForwardingPlatform {
public:
    // wake: safe from any thread, makes the real platform's wait_event return.
    PostingPlatform(Platform& real, std::function<void()> wake)
        : ForwardingPlatform(real), wake_(std::move(wake)) {}

    // Safe from any thread.
    void post(std::function<void()> call);

    std::optional<Event> poll_event() override;
    std::optional<Event> wait_event(int timeout_ms) override;

private:
    // Runs the calls posted so far; true when there were any.
    bool run_posted();

    std::function<void()> wake_;
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
    bool running_ = false;
};

} // namespace vx

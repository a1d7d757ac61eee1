#pragma once
// What both clients share: the thread, its stop signal, the delivery of states and the
// pause between attempts to reach the program, which grows while it stays away.
#include "net/remote_session.h"
#include "platform/sockets.h"

#include <thread>

namespace vx::net {

class SessionThread : public RemoteSession {
public:
    explicit SessionThread(Endpoint where) : where_(std::move(where)) {}
    ~SessionThread() override;

    void start(Deliver deliver) override;

protected:
    // The thread's work until stop() is raised.
    virtual void run() = 0;
    // Ends the thread's waits; the derived class calls this first in its destructor.
    void stop();

    void state(std::string text) const;
    void refused(std::string text) const;
    void patch(const Patch& p) const;
    // After a failed attempt: says so with the pause, sleeps it; false when stopped.
    bool retry_after(const std::string& what);
    void reached() { pause_ = kFirstRetry; }

    const Endpoint where_;
    sockets::StopSignal stop_;

private:
    Deliver deliver_;
    std::chrono::milliseconds pause_ = kFirstRetry;
    std::thread thread_;
};

} // namespace vx::net

#pragma once
// The remote patch screen: the whole screen shows what a calibration program asks for over
// the network (a background, a window placed by fractions of the screen, exact code
// values), with a small status line (the source, the connection, the last values) that
// Shift hides. Escape ends the session and returns to the main window.
#include "net/remote_session.h"
#include "runtime/form.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class frmRemotePatch : public Form {
public:
    // Runs a call on the user-interface thread soon; safe from any thread.
    using Poster = std::function<void(std::function<void()>)>;

    explicit frmRemotePatch(Application& app);
    ~frmRemotePatch() override;

    // Shows the screen (black until the first patch) and starts the session, which
    // delivers through post.
    void Start(std::unique_ptr<net::RemoteSession> session, const Poster& post);

    void Form_Paint() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_Unload(int& Cancel) override;

    const std::string& status_text() const { return status_; }
    bool status_shown() const { return status_shown_; }
    // Where the status line is drawn (nothing of the patch shows there while it is).
    Rect status_rect() const { return status_rect_; }
    // From each patch's arrival to its frame presented, in order.
    const std::vector<std::chrono::microseconds>& latencies() const { return latencies_; }

private:
    void handle(const net::SessionEvent& e);
    void draw();
    void update_status();

    std::unique_ptr<net::RemoteSession> session_;
    // Calls posted by a session that has ended find it gone and do nothing.
    std::shared_ptr<frmRemotePatch*> self_;
    std::string state_ = "not started";
    std::optional<net::Patch> patch_;
    std::string refused_;
    std::string status_;
    bool status_shown_ = true;
    Rect status_rect_;
    std::vector<std::chrono::microseconds> latencies_;
};

} // namespace vx

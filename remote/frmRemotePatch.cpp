/*
 * Keeps the latest state, refusal and patch from a network session and paints the whole screen
 * from them. The session's events are posted to the user-interface thread, where handle stores
 * them, rebuilds the status text, draws, and only then reports the patch to the session as shown.
 * Painting needs nothing but the stored fields, so it can be repeated at any time. A shared cell
 * holding the form's address lets posted calls find out whether the form is still there.
 */
#include "remote/frmRemotePatch.h"

#include "app/main_window.h"
#include "runtime/application.h"
#include "runtime/keys.h"
#include "runtime/rounding.h"

#include <algorithm>
#include <array>

namespace vx {

namespace remote_patch {

Colour colour_of(const net::CodeValues& c) {
    const net::CodeValues v = net::to_8_bit(c);
    return RGB(static_cast<unsigned>(v.red), static_cast<unsigned>(v.green),
               static_cast<unsigned>(v.blue));
}

// "512,512,512 (10-bit) shown as 128,128,128": the screen has 8 bits a channel.
std::string values(const net::CodeValues& c) {
    std::string s = net::describe(c);
    if (c.bits != 8) s += " shown at the nearest 8-bit " + net::describe(net::to_8_bit(c));
    return s;
}

// Edges of a window that covers the fraction [from, from + size) of length pixels; a window
// of any size covers at least one pixel.
std::pair<int, int> span(double from, double size, int length) {
    // Both edges are rounded, not the size, so windows that share an edge meet without a gap. From
    // 0.25 with size 0.5 on 1920 pixels gives {480, 1440}.
    const int a = std::clamp(static_cast<int>(CLng(from * length)), 0, length);
    int b = std::clamp(static_cast<int>(CLng((from + size) * length)), 0, length);
    // A window too thin for one pixel is widened to the right. At the far edge there is no room:
    // from 1.0 on 1920 both edges are 1920, and the next line steps back to {1919, 1920}.
    if (b <= a && size > 0) b = std::min(a + 1, length);
    if (b <= a) return {std::max(b - 1, 0), b};
    return {a, b};
}

// Left, right, top and bottom of the patch's window on a w x h screen.
std::array<int, 4> edges(const net::Patch& p, int w, int h) {
    // A placement in pixels takes precedence over the fractions.
    if (const auto& px = p.pixels) {
        // Placed in pixels by a sender that may think the screen larger: cut to it.
        const auto clip = [](long long v, int n) {
            return static_cast<int>(std::clamp<long long>(v, 0, n));
        };
        // The sums are made in long long so that large values cannot overflow before the cut. With
        // x 1900 and width 100 on a 1920 screen the edges are 1900 and 1920.
        return {clip(px->x, w), clip(0LL + px->x + px->width, w), clip(px->y, h),
                clip(0LL + px->y + px->height, h)};
    }
    const auto [x1, x2] = span(p.window.x, p.window.cx, w);
    const auto [y1, y2] = span(p.window.y, p.window.cy, h);
    return {x1, x2, y1, y2};
}

// Pixels left free on each side of the status text.
constexpr int kStatusMargin = 4;

} // namespace remote_patch

frmRemotePatch::frmRemotePatch(Application& app)
    : Form(app, "frmRemotePatch"), self_(std::make_shared<frmRemotePatch*>(this)) {
    // As every full-screen pattern: borderless, maximised, pixels, keys seen first.
    SetBorderStyle(BorderStyle::None);
    SetWindowState(WindowState::Maximized);
    SetScaleMode(vx::ScaleMode::Pixels);
    KeyPreview = true;
    ShowInTaskbar = false;
    ControlBox = false;
    // With no stored image, the form is asked to paint whenever it is uncovered, so draw must
    // always rebuild the full picture.
    SetAutoRedraw(false);
    SetBackColor(RGB(0, 0, 0));
    SetForeColor(RGB(255, 255, 255));
}

// Application's destructor frees forms without their unload event, so the cell is cleared here as
// well.
frmRemotePatch::~frmRemotePatch() {
    *self_ = nullptr;
}

void frmRemotePatch::Start(std::unique_ptr<net::RemoteSession> session, const Poster& post) {
    session_ = std::move(session);
    state_ = "connecting";
    update_status();
    Show();
    std::weak_ptr<frmRemotePatch*> self = self_;
    // The callback touches nothing of the form: it holds a weak handle and its own copy of post,
    // as Start's reference may be gone by then. The handle is checked inside the posted call, on
    // the thread that also clears it.
    session_->start([self, post](net::SessionEvent e) {
        post([self, e = std::move(e)] {
            if (auto s = self.lock(); s && *s) (*s)->handle(e);
        });
    });
}

void frmRemotePatch::handle(const net::SessionEvent& e) {
    switch (e.kind) {
    case net::SessionEvent::Kind::State:
        state_ = e.text;
        break;
    case net::SessionEvent::Kind::Refused:
        refused_ = e.text;
        break;
    case net::SessionEvent::Kind::Patch:
        patch_ = e.patch;
        // A good patch clears the last refusal, whereas a refusal leaves the patch before it on
        // the screen.
        refused_.clear();
        break;
    }
    update_status();
    draw();
    Refresh();
    if (e.kind == net::SessionEvent::Kind::Patch) {
        // Measured after Refresh, so that drawing and presenting count. The session is told last,
        // when the patch is already out.
        latencies_.push_back(std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - e.arrived));
        if (session_) session_->shown(e.patch);
    }
}

void frmRemotePatch::update_status() {
    status_ = (session_ ? session_->source() : std::string("no session")) + " | " + state_;
    if (patch_) {
        status_ += " | window " + remote_patch::values(patch_->colour);
        if (patch_->background)
            status_ += " | background " + remote_patch::values(*patch_->background);
    }
    if (!refused_.empty()) status_ += " | dropped: " + refused_;
}

void frmRemotePatch::draw() {
    const int w = static_cast<int>(ScaleWidth()), h = static_cast<int>(ScaleHeight());
    if (w <= 0 || h <= 0) return;
    if (patch_) {
        const Colour bg = patch_->background ? remote_patch::colour_of(*patch_->background) : 0;
        // For a window over the middle half of 1920 x 1080 the edges are 480, 1440, 270 and 810.
        // The background is then two full-width strips 270 high and two side pieces of 480 x 540,
        // around a window of 960 x 540.
        const auto [x1, x2, y1, y2] = remote_patch::edges(*patch_, w, h);
        // The background only where the window is not, so no pixel flashes between them.
        FillRect({0, 0, w, y1}, bg);
        FillRect({0, y2, w, h - y2}, bg);
        FillRect({0, y1, x1, y2 - y1}, bg);
        FillRect({x2, y1, w - x2, y2 - y1}, bg);
        FillRect({x1, y1, x2 - x1, y2 - y1}, remote_patch::colour_of(patch_->colour));
    } else {
        FillRect({0, 0, w, h}, RGB(0, 0, 0));
    }
    // Emptied first, so a hidden status line reports no area.
    status_rect_ = {};
    if (!status_shown_) return;
    Rect text{0, 0, w - 2 * remote_patch::kStatusMargin, h};
    // This pass only measures the wrapped text. At height 30 on a 1080 screen the band starts at
    // 1042 and is 38 high, with the text at 1046.
    DrawText(status_, text, dt::CalcRect | dt::NoPrefix | dt::WordBreak);
    status_rect_ = {0, h - text.height - 2 * remote_patch::kStatusMargin, w,
                    text.height + 2 * remote_patch::kStatusMargin};
    FillRect(status_rect_, RGB(0, 0, 0));
    Rect at{remote_patch::kStatusMargin, status_rect_.y + remote_patch::kStatusMargin,
            w - 2 * remote_patch::kStatusMargin, text.height};
    SetTextColour(RGB(255, 255, 255));
    DrawText(status_, at, dt::NoPrefix | dt::WordBreak);
}

void frmRemotePatch::Form_Paint() {
    draw();
}

void frmRemotePatch::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == key::Shift) {
        status_shown_ = !status_shown_;
        // The patch is painted again too, which uncovers what lay under the status line.
        draw();
    } else if (KeyCode == key::Escape) {
        // The main window comes up first, so there is a form to return to; unload is last because
        // it gives up this form.
        ShowMain(app());
        app().unload(*this);
    }
}

void frmRemotePatch::Form_Unload(int&) {
    // Ends the thread now: nothing it posts after this finds the screen.
    *self_ = nullptr;
    session_.reset();
}

} // namespace vx

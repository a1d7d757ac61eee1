/*
 * Shows help topics in a window and keeps the way back. Links, the two buttons and outside
 * requests all end in go, which records the place being left, loads the file, hands the page to
 * the PageView and brings the window forward. Back takes the last recorded place and calls go
 * without recording, so going back shortens the history.
 */
#include "help/help_window.h"

#include "help/help_pages.h"
#include "runtime/application.h"

#include <algorithm>

namespace vx::help {

namespace {

// Places kept for Back; beyond this the oldest is dropped.
constexpr size_t kHistoryLimit = 200;
constexpr int kButtonWidth = 84;

// Beside the program's full-screen window rather than centred on the pattern: the main
// window at the right, the secondary one at the left.
Rect placement(Application& app, int width, int height, bool at_right) {
    // On a 1024 by 768 screen the main window asks for 620 by 720 and gets 620 by 688, at x = 1024
    // - 620 - 20 = 384. The minimum of 200 by 150 wins over the screen's size.
    const int sw = app.screen_width_px(), sh = app.screen_height_px();
    const int w = std::max(200, std::min(width, sw - 40));
    const int h = std::max(150, std::min(height, sh - 80));
    return {at_right ? std::max(0, sw - w - 20) : 20, 40, w, h};
}

std::string caption_for(const HelpFile& file, const std::string& window_name) {
    // A window name the file does not list falls through to the file's title.
    if (!window_name.empty())
        if (auto it = file.windows.find(window_name); it != file.windows.end()) return it->second;
    return file.title.empty() ? "Help" : file.title;
}

} // namespace

HelpWindow::HelpWindow(Application& app, std::string name, Rect r) : Form(app, std::move(name)) {
    SetBorderStyle(BorderStyle::FixedSingle);
    SetScaleMode(ScaleMode::Pixels);
    // The rectangle is in pixels, while position and size are set in twips.
    Move(r.x * kTwipsPerPixel, r.y * kTwipsPerPixel);
    SetWidth(r.width * kTwipsPerPixel);
    SetHeight(r.height * kTwipsPerPixel);
    SetAutoRedraw(true);
    KeyPreview = true;
    SetCaption("Help");

    // The form takes ownership of the controls; the members just point to them.
    contents_ = &static_cast<ToolButton&>(
        add_control(std::make_unique<ToolButton>("cmdContents", "Contents")));
    back_ = &static_cast<ToolButton&>(add_control(std::make_unique<ToolButton>("cmdBack", "Back")));
    page_ = &static_cast<PageView&>(add_control(std::make_unique<PageView>("picPage")));
    contents_->set_bounds({6, 4, kButtonWidth, kBarHeight - 8});
    back_->set_bounds({12 + kButtonWidth, 4, kButtonWidth, kBarHeight - 8});
    page_->set_bounds({0, kBarHeight, r.width, std::max(1, r.height - kBarHeight)});
    back_->SetEnabled(false);
    contents_->Click = [this] { contents(); };
    back_->Click = [this] { back(); };
    page_->on_link = [this](int context) { follow(context); };
}

void HelpWindow::Form_Load() {
    SetBackColor(sys::ButtonFace);
    // The bar's last pixel row, directly above the page.
    FillRect({0, kBarHeight - 1, pixel_width(), 1}, sys::ButtonShadow);
    set_focus(page_);
}

void HelpWindow::open(const std::string& file, int context, const std::string& window_name) {
    window_name_ = window_name;
    go({file, context, 0}, true);
}

void HelpWindow::follow(int context) {
    go({current_.file, context, 0}, true);
}

void HelpWindow::contents() {
    go({current_.file, kContentsContext, 0}, true);
}

void HelpWindow::back() {
    if (history_.empty()) return;
    Place previous = std::move(history_.back());
    history_.pop_back();
    go(std::move(previous), false);
}

void HelpWindow::go(Place next, bool remember) {
    // Before the first topic current_ is empty and must not become a place to return to. The
    // scroll position is fetched now because current_ still holds the one the page was opened
    // with.
    if (remember && showing_) {
        current_.scroll = page_->scroll();
        history_.push_back(current_);
        if (history_.size() > kHistoryLimit) history_.erase(history_.begin());
    }
    current_ = std::move(next);
    showing_ = true;
    // Read afresh each time: the file is small, and an edited file shows at once.
    const LoadedHelpFile loaded = load_help_file(current_.file);
    // The scroll position may come from the history and be too large if the file has become
    // shorter; set_topic limits it.
    page_->set_topic(page_for(loaded, current_.file, current_.context), current_.scroll);
    SetCaption(caption_for(loaded.file, window_name_));
    back_->SetEnabled(!history_.empty());
    Show();
    // Shown or not, the window comes to the front of the screen.
    app().platform().raise_window(hWnd());
}

void HelpWindow::Form_KeyDown(int& key, int shift) {
    if (key == key::Back || (key == key::Left && (shift & shiftmask::Alt))) {
        back();
        key = 0;
    } else if (key == key::Escape) {
        // The history survives, so a later open can still lead back to this topic.
        Hide();
        key = 0;
    }
}

MainHelpWindow::MainHelpWindow(Application& app)
    : HelpWindow(app, "frmHelpMain", placement(app, 620, 720, true)) {}

SecondaryHelpWindow::SecondaryHelpWindow(Application& app)
    : HelpWindow(app, "frmHelpSecondary", placement(app, 560, 660, false)) {}

} // namespace vx::help

/*
 * Runs the platform interface against memory alone: a clock that is just a counter, a queue of
 * injected events, windows held as images in a map, and lists that record each outside call. Input
 * helpers update the pointer and button state and push events; the runtime then takes them out
 * through poll_event or wait_event. Frames travel the other way, through present into the window's
 * stored frame, where screen reads them. Input given no window goes to main_window, so a window
 * has to exist before such input has a target.
 */
#include "headless_platform.h"

#include "runtime/wav_file.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace vx {

HeadlessPlatform::HeadlessPlatform(DisplayMode mode) : mode_(mode) {}

double HeadlessPlatform::seconds_since_midnight() {
    // Wraps at midnight: an offset of 86399 s with the clock at 2000 ms gives 86401, returned as
    // 1.
    return std::fmod(midnight_offset_ + static_cast<double>(now_) / 1000.0, 86400.0);
}

std::optional<Event> HeadlessPlatform::poll_event() {
    if (queue_.empty()) return std::nullopt;
    Event e = queue_.front();
    queue_.pop_front();
    return e;
}

// Waiting is where virtual time passes: with nothing queued, the whole timeout elapses.
std::optional<Event> HeadlessPlatform::wait_event(int timeout_ms) {
    // A queued event is returned without moving the clock. Events pushed by while_waiting are not
    // returned by this call but by the next one.
    if (!queue_.empty()) return poll_event();
    if (while_waiting) while_waiting();
    // Zero or negative timeouts leave the clock alone; a negative one cast to unsigned would throw
    // it far ahead.
    if (timeout_ms > 0) now_ += static_cast<uint64_t>(timeout_ms);
    return std::nullopt;
}

const HeadlessPlatform::Window* HeadlessPlatform::window(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

WindowId HeadlessPlatform::main_window() const {
    WindowId last = kNoWindow;
    // The map is ordered by id and ids only grow, so the last one seen is the newest window.
    // Visibility plays no part.
    for (const auto& [id, w] : windows_) {
        if (w.spec.fullscreen) return id;
        last = id;
    }
    return last;
}

const Image& HeadlessPlatform::screen() const {
    // Static, so the returned reference stays valid when there is no window at all.
    static const Image none;
    const Window* w = window(main_window());
    return w ? w->frame : none;
}

WindowId HeadlessPlatform::create_window(const WindowSpec& spec) {
    WindowId id = next_id_++;
    Window w;
    w.spec = spec;
    w.title = spec.title;
    if (spec.fullscreen) w.spec.bounds = {0, 0, mode_.width, mode_.height};
    w.frame.resize(w.spec.bounds.width, w.spec.bounds.height);
    windows_[id] = std::move(w);
    return id;
}

void HeadlessPlatform::destroy_window(WindowId id) {
    windows_.erase(id);
    if (front_ == id) front_ = kNoWindow;
}

void HeadlessPlatform::show_window(WindowId id, bool visible) {
    if (auto it = windows_.find(id); it != windows_.end()) it->second.visible = visible;
}

void HeadlessPlatform::raise_window(WindowId id) {
    if (windows_.count(id)) front_ = id;
}

void HeadlessPlatform::focus_window(WindowId w) {
    front_ = target(w);
    Event e;
    e.kind = EventKind::FocusGained;
    e.window = front_;
    push(e);
}

void HeadlessPlatform::set_window_state(WindowId id, WindowState state) {
    if (auto it = windows_.find(id); it != windows_.end()) it->second.state = state;
}

void HeadlessPlatform::set_window_title(WindowId id, const std::string& title) {
    if (auto it = windows_.find(id); it != windows_.end()) it->second.title = title;
}

void HeadlessPlatform::set_window_icon(WindowId, const Image&) {}

Rect HeadlessPlatform::window_rect(WindowId id) {
    auto it = windows_.find(id);
    if (it == windows_.end()) return {};
    // Follows the current mode, so a mode change after creation shows here while spec.bounds keeps
    // the size from creation.
    if (it->second.spec.fullscreen) return {0, 0, mode_.width, mode_.height};
    return it->second.spec.bounds;
}

void HeadlessPlatform::present(WindowId id, const Image& frame, const std::vector<Rect>& changed) {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    Window& w = it->second;
    const auto start = std::chrono::steady_clock::now();
    if (w.frame.size() != frame.size()) w.frame.resize(frame.width(), frame.height());
    // Only the listed rectangles are copied: a change the caller fails to list leaves old pixels
    // on the screen, where a test can see them.
    for (const Rect& r : changed) w.frame.blit(frame, r, r.x, r.y);
    presenting_seconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    w.last_changed = changed;
    ++w.presents;
}

Image HeadlessPlatform::window_pixels(WindowId id) {
    auto it = windows_.find(id);
    if (!offer_pixels_ || it == windows_.end()) return {};
    const Rect r = window_rect(id);
    Image& pixels = it->second.pixels;
    if (pixels.size() != Size{r.width, r.height}) pixels = Image(r.width, r.height);
    // The image works on the window's own buffer, so it must not be used after the window is
    // destroyed or its buffer replaced for a new size.
    return Image::borrowing(pixels.data(), pixels.width(), pixels.height());
}

// The buffer goes as soon as the window's size changes, as a window system's does.
Size HeadlessPlatform::window_pixels_size(WindowId id) {
    const Rect r = window_rect(id);
    return offer_pixels_ && window(id) ? Size{r.width, r.height} : Size{};
}

Event HeadlessPlatform::pointer_event(EventKind kind, WindowId w) const {
    Event e;
    e.kind = kind;
    e.window = target(w);
    Rect r = window(e.window) ? window(e.window)->spec.bounds : Rect{};
    // From screen to window coordinates: with the pointer at (130, 70) and a window at (100, 50),
    // the event carries (30, 20).
    e.x = cursor_pos_.x - r.x;
    e.y = cursor_pos_.y - r.y;
    e.buttons = buttons_;
    return e;
}

void HeadlessPlatform::move_mouse(int x, int y, WindowId w) {
    Rect r = window(target(w)) ? window(target(w))->spec.bounds : Rect{};
    cursor_pos_ = {x + r.x, y + r.y};
    push(pointer_event(EventKind::MouseMove, w));
}

void HeadlessPlatform::press_mouse(int button, WindowId w) {
    // Buttons are bits of a mask, set before the event is built so that it already reports this
    // one as held.
    buttons_ |= button;
    Event e = pointer_event(EventKind::MouseDown, w);
    e.button = button;
    push(e);
}

void HeadlessPlatform::release_mouse(int button, WindowId w) {
    buttons_ &= ~button;
    Event e = pointer_event(EventKind::MouseUp, w);
    e.button = button;
    // The event still counts the released button, though the state no longer does: releasing 1
    // while 2 is held leaves 2 in the state and sends 3.
    e.buttons = buttons_ | button;
    push(e);
}

void HeadlessPlatform::click(int x, int y, WindowId w) {
    move_mouse(x, y, w);
    press_mouse(1, w);
    release_mouse(1, w);
}

void HeadlessPlatform::double_click(int x, int y, WindowId w) {
    click(x, y, w);
    // Pressed by hand rather than through press_mouse, because the click count must be set before
    // the event is copied into the queue.
    buttons_ |= 1;
    Event e = pointer_event(EventKind::MouseDown, w);
    e.button = 1;
    e.clicks = 2;
    push(e);
    release_mouse(1, w);
}

void HeadlessPlatform::key_down(int code, int shift, int ch) {
    Event e;
    e.kind = EventKind::KeyDown;
    // Keys go to the main window, whichever window is in front.
    e.window = main_window();
    e.key = code;
    e.shift = shift;
    e.ch = ch;
    push(e);
}

void HeadlessPlatform::key_up(int code, int shift) {
    Event e;
    e.kind = EventKind::KeyUp;
    e.window = main_window();
    e.key = code;
    e.shift = shift;
    push(e);
}

void HeadlessPlatform::key(int code, int shift, int ch) {
    key_down(code, shift, ch);
    key_up(code, shift);
}

int HeadlessPlatform::message_box(const MessageBoxSpec& spec) {
    // Recorded before it is answered, so on_message_box already finds this box in the list. A
    // scripted answer is returned without checking that the box has such a button.
    boxes_.push_back(spec);
    if (!answers_.empty()) {
        int id = answers_.front();
        answers_.pop_front();
        return id;
    }
    if (on_message_box) return on_message_box(spec);
    for (const MessageButton& b : spec.buttons)
        if (b.return_default) return b.id;
    return spec.buttons.empty() ? 0 : spec.buttons.front().id;
}

std::string HeadlessPlatform::launch(const std::vector<std::string>& argv) {
    // Failed launches are recorded too; an empty result means success.
    launches_.push_back(argv);
    if (argv.empty()) return "no program was named";
    const std::string& program = argv[0];
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string is the name.
    const std::string name = program.substr(program.rfind('/') + 1);
    for (const std::string& f : failing_launches)
        if (f == program || f == name) return "cannot start " + program + ": no such program";
    return {};
}

std::string HeadlessPlatform::find_program(const std::string& name) {
    if (std::find(installed_programs.begin(), installed_programs.end(), name) ==
        installed_programs.end())
        return {};
    return "/usr/bin/" + name;
}

std::string HeadlessPlatform::open_url(const std::string& url) {
    urls_.push_back(url);
    return {};
}

// Decodes as the real player does, so a file it would refuse is refused here too. A
// request ends the current loop first, whether or not the new sound can play.
std::string HeadlessPlatform::play_sound_loop(const std::string& wav_path) {
    // Not logged as a "stop"; only stop_sound adds that entry. Refused sounds leave no "play:"
    // entry either.
    playing_.clear();
    if (std::find(missing_sounds.begin(), missing_sounds.end(), wav_path) != missing_sounds.end())
        return "cannot play " + wav_path + ": no such file";
    WavSound wav;
    if (std::string why = read_wav(wav_path, wav); !why.empty())
        return "Cannot play " + wav_path + ": " + why + ".";
    if (!audio_device) return "no sound device";
    sounds_.push_back("play:" + wav_path);
    playing_ = wav_path;
    return {};
}

void HeadlessPlatform::stop_sound() {
    sounds_.push_back("stop");
    playing_.clear();
}

} // namespace vx

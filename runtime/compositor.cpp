#include "compositor.h"

#include "form.h"
#include "window_hosts.h"

namespace vx {

void Compositor::invalidate_all() {
    for (auto& [host, dirty] : dirty_) dirty = true;
}

void Compositor::forget(WindowId host) {
    frames_.erase(host);
    dirty_.erase(host);
}

void Compositor::prepare(WindowId host, Size size) {
    prepared_for_ = host;
    prepared_ = std::async(std::launch::async, [size] { return Image(size.width, size.height); });
}

std::map<WindowId, Rect> Compositor::collect_damage(const std::vector<Form*>& zorder) {
    std::map<WindowId, Rect> damage;
    for (Form* f : zorder) {
        if (f->hWnd() == kNoWindow) continue;
        const Rect d = f->collect_damage();
        const Point o = hosts_.origin(*f);
        if (!d.empty()) damage[f->hWnd()] = damage[f->hWnd()].united(d.translated(o.x, o.y));
    }
    for (auto& [host, dirty] : dirty_) {
        if (!dirty) continue;
        const Size full = hosts_.size(host);
        damage[host] = Rect{0, 0, full.width, full.height};
        dirty = false;
    }
    return damage;
}

// The window's frame at the window's current size; a frame that had to change size is
// composed whole (damage grows to all of it).
Image& Compositor::frame_for(WindowId host, Rect& damage) {
    Image& frame = frames_[host];
    const Size want = hosts_.size(host);
    if (frame.size() != want && host == prepared_for_ && prepared_.valid())
        if (Image spare = prepared_.get(); spare.size() == want) frame = std::move(spare);
    if (frame.size() != want) {
        frame.resize(want.width, want.height);
        damage = frame.rect();
    }
    return frame;
}

void Compositor::compose(const std::vector<Form*>& zorder) {
    for (auto& [host, rect] : collect_damage(zorder)) {
        if (rect.empty()) continue;
        Rect clip = rect;
        Image& frame = frame_for(host, clip);
        clip = clip.intersected(frame.rect());
        if (clip.empty()) continue;
        compose_window(host, frame, clip, zorder);
        platform_.present(host, frame, {clip});
    }
}

// Composing starts at the topmost form that covers the whole rectangle (a form is opaque): a
// full-screen pattern hides the main window, which then costs nothing. The black backdrop is
// written only where no form covers it: a full-screen frame is megabytes.
void Compositor::compose_window(WindowId host, Image& frame, Rect rect,
                                const std::vector<Form*>& zorder) {
    auto first = zorder.end();
    for (auto it = zorder.begin(); it != zorder.end(); ++it) {
        const Point o = hosts_.origin(**it);
        if ((*it)->hWnd() == host &&
            Rect{o.x, o.y, (*it)->pixel_width(), (*it)->pixel_height()}.intersected(rect) == rect)
            first = it;
    }
    if (first == zorder.end()) {
        frame.fill_rect(rect, 0);
        first = zorder.begin();
    }
    for (auto it = first; it != zorder.end(); ++it)
        if ((*it)->hWnd() == host) (*it)->compose(frame, hosts_.origin(**it), rect);
}

} // namespace vx

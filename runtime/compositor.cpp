#include "compositor.h"

#include "form.h"
#include "window_hosts.h"

#include <set>

namespace vx {

void Compositor::invalidate_all() {
    for (auto& [host, dirty] : dirty_) dirty = true;
}

void Compositor::forget(WindowId host) {
    frames_.erase(host);
    dirty_.erase(host);
    tenant_.erase(host);
}

bool Compositor::covers_window(const Form& f, const Image& frame) const {
    return hosts_.origin(f) == Point{} && f.pixel_width() == frame.width() &&
           f.pixel_height() == frame.height();
}

Form* Compositor::front_of(WindowId host, const std::vector<Form*>& zorder) {
    Form* front = nullptr;
    for (Form* f : zorder)
        if (f->hWnd() == host) front = f;
    return front;
}

void Compositor::evict(WindowId host, const Image& frame, const std::vector<Form*>& zorder,
                       const Form* keep, void (Surface::*let_go)()) {
    for (Form* f : zorder)
        if (f != keep && f->pixels_live_at(frame.data())) (f->*let_go)();
    if (Form* t = tenant_[host]; t && t != keep && t->pixels_live_at(frame.data())) (t->*let_go)();
}

// The window's own pixels now, or an empty image where it lends none. A view taken before goes
// with the window's size: what lives there is packed first, while it can still be read.
Image& Compositor::take_pixels(WindowId host, const std::vector<Form*>& zorder) {
    Image& frame = frames_[host];
    if (frame.borrowed() && platform_.window_pixels_size(host) != frame.size()) {
        evict(host, frame, zorder, nullptr);
        frame = Image();
    }
    Image pixels = platform_.window_pixels(host);
    // Pixels that went without warning cannot be read any more: what lived there is lost,
    // not read after it was freed.
    if (frame.borrowed() && frame.data() != pixels.data())
        evict(host, frame, zorder, nullptr, &Surface::drop_pixels);
    if (pixels.empty()) {
        if (frame.borrowed()) frame = Image();
    } else {
        // New pixels hold nothing yet: presented whole once something shows there.
        if ((pixels.data() != frame.data() || pixels.size() != frame.size()) &&
            front_of(host, zorder))
            dirty_[host] = true;
        frame = std::move(pixels);
    }
    return frame;
}

void Compositor::move_in(WindowId host, Form& f, Image& frame) {
    f.move_pixels_into(Image::borrowing(frame.data(), frame.width(), frame.height()));
    tenant_[host] = &f;
}

void Compositor::settle(WindowId host, const std::vector<Form*>& zorder) {
    if (host == kNoWindow) return;
    Form* front = front_of(host, zorder);
    Image& frame = take_pixels(host, zorder);
    if (frame.borrowed()) {
        evict(host, frame, zorder, front);
        if (front && covers_window(*front, frame) && !front->pixels_live_at(frame.data())) {
            move_in(host, *front, frame);
            dirty_[host] = true;
        }
    }
    // What the front form hides whole is not needed until it shows again.
    if (front && hosts_.origin(*front) == Point{} &&
        Size{front->pixel_width(), front->pixel_height()} == hosts_.size(host))
        for (Form* f : zorder)
            if (f != front && f->hWnd() == host) f->pack_pixels();
}

// The form in front keeps showing: the screen holds what was presented last, and should
// anything of it be composed again before the loading form shows, settle gives the pixels
// back to it.
void Compositor::lend_to_loading(WindowId host, Form& f, const std::vector<Form*>& zorder) {
    if (host == kNoWindow) return;
    Image& frame = take_pixels(host, zorder);
    if (!frame.borrowed() || !covers_window(f, frame)) return;
    evict(host, frame, zorder, &f);
    move_in(host, f, frame);
}

void Compositor::forget_form(const Form& f) {
    for (auto& [host, t] : tenant_)
        if (t == &f) t = nullptr;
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

// The window's frame: its own pixels as settled, else an image of ours at the window's size.
// A frame that is new, or had to change size, is composed whole (damage grows to all of it).
Image& Compositor::frame_for(WindowId host, Rect& damage) {
    Image& frame = frames_[host];
    if (frame.borrowed()) return frame;
    const Size want = hosts_.size(host);
    if (frame.size() != want) {
        frame = Image(want.width, want.height);
        damage = frame.rect();
    }
    return frame;
}

void Compositor::compose(const std::vector<Form*>& zorder) {
    std::set<WindowId> shown;
    for (Form* f : zorder)
        if (f->hWnd() != kNoWindow) shown.insert(f->hWnd());
    for (WindowId host : shown) settle(host, zorder);
    for (auto& [host, rect] : collect_damage(zorder)) {
        if (rect.empty()) continue;
        Rect clip = rect;
        Image& frame = frame_for(host, clip);
        clip = clip.intersected(frame.rect());
        if (clip.empty()) continue;
        const Saved saved = compose_window(host, frame, clip, zorder);
        platform_.present(host, frame, {clip});
        for (auto it = saved.rbegin(); it != saved.rend(); ++it)
            it->second.unpack_at(frame, it->first);
    }
}

// Composing starts at the topmost form that covers the whole rectangle (a form is opaque): a
// full-screen pattern hides the main window, which then costs nothing. The black backdrop is
// written only where no form covers it: a full-screen frame is megabytes. Where a form's own
// pixels are the frame, what its controls cover is kept, to be put back once presented.
Compositor::Saved Compositor::compose_window(WindowId host, Image& frame, Rect rect,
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
    Saved saved;
    for (auto it = first; it != zorder.end(); ++it) {
        Form* f = *it;
        if (f->hWnd() != host) continue;
        const Point o = hosts_.origin(*f);
        if (f->pixels_live_at(frame.data()))
            for (Control* c : f->Controls()) {
                if (c->container() || !c->Visible()) continue;
                const Rect under = c->bounds().translated(o.x, o.y).intersected(rect);
                if (under.empty()) continue;
                // Under a control on a cleared form nothing needs reading: one colour is kept.
                const auto plain = f->known_colour(under.translated(-o.x, -o.y));
                saved.emplace_back(Point{under.x, under.y},
                                   plain ? PackedImage::uniform(under.width, under.height, *plain)
                                         : PackedImage(frame, under));
            }
        f->compose(frame, o, rect);
    }
    return saved;
}

} // namespace vx

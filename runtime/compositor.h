#pragma once
// Puts the shown forms together into the frame each window shows and presents only what
// changed. Where the window keeps pixels of its own, they are the frame, and the form in front
// draws straight into them: a full-screen pattern then costs one frame of memory, the one the
// screen shows. Its controls are composed over it to present and taken off again afterwards,
// so that the form's pixels stay its own.
#include "image.h"
#include "platform.h"

#include <map>
#include <utility>
#include <vector>

namespace vx {

class Form;
class WindowHosts;

class Compositor {
public:
    Compositor(Platform& platform, WindowHosts& hosts) : platform_(platform), hosts_(hosts) {}

    // The whole window is presented afresh at the next compose (a form shown, hidden or
    // resized in it, its content lost).
    void invalidate(WindowId host) { dirty_[host] = true; }
    void invalidate_all();
    // The window is gone, and its frame with it.
    void forget(WindowId host);
    // Gives the window's own pixels to the form in front of it and packs the forms that form
    // hides; for whenever the front form of a window may have changed, before it draws.
    void settle(WindowId host, const std::vector<Form*>& zorder);
    // A form loading into a window that shows nothing yet (the hub at start-up) draws from
    // the start into the window's own pixels: no frame of its own is ever made for it.
    void lend_to_loading(WindowId host, Form& f, const std::vector<Form*>& zorder);
    // Composes the forms, bottom to top, into the windows they are shown in and presents
    // the regions that changed since the last time.
    void compose(const std::vector<Form*>& zorder);

private:
    using Saved = std::vector<std::pair<Rect, Image>>;
    std::map<WindowId, Rect> collect_damage(const std::vector<Form*>& zorder);
    Image& frame_for(WindowId host, Rect& damage);
    Saved compose_window(WindowId host, Image& frame, Rect rect, const std::vector<Form*>& zorder);
    bool covers_window(const Form& f, const Image& frame) const;

    Platform& platform_;
    WindowHosts& hosts_;
    // Per window: a view of its own pixels, or a frame of ours where it keeps none.
    std::map<WindowId, Image> frames_;
    std::map<WindowId, bool> dirty_;
};

} // namespace vx

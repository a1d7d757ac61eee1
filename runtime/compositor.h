#pragma once
// Puts the shown forms together into the frame each window shows and presents only what
// changed. Where the window keeps pixels of its own, they are the frame, and the form in front
// draws straight into them: a full-screen pattern then costs one frame of memory, the one the
// screen shows. Its controls are composed over it to present and taken off again afterwards,
// so that the form's pixels stay its own.
#include "image.h"
#include "packed_image.h"
#include "platform.h"
#include "surface.h"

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
    // A full-screen form that is loading draws from the start into the window's own pixels
    // (what the form in front shows there is packed): no frame of its own is ever made.
    void lend_to_loading(WindowId host, Form& f, const std::vector<Form*>& zorder);
    // The form is going: it no longer lives in any window's pixels.
    void forget_form(const Form& f);
    // Composes the forms, bottom to top, into the windows they are shown in and presents
    // the regions that changed since the last time.
    void compose(const std::vector<Form*>& zorder);

private:
    // What the controls covered of a form whose pixels are the frame, packed: mostly the
    // form's back colour, and a large control (the help viewer's page) would otherwise cost a
    // copy of most of the window at every compose.
    using Saved = std::vector<std::pair<Point, PackedImage>>;
    std::map<WindowId, Rect> collect_damage(const std::vector<Form*>& zorder);
    Image& frame_for(WindowId host, Rect& damage);
    Saved compose_window(WindowId host, Image& frame, Rect rect, const std::vector<Form*>& zorder);
    bool covers_window(const Form& f, const Image& frame) const;
    static Form* front_of(WindowId host, const std::vector<Form*>& zorder);
    Image& take_pixels(WindowId host, const std::vector<Form*>& zorder);
    // Packs (or with drop_pixels lets go of) every form but keep whose pixels live in frame.
    void evict(WindowId host, const Image& frame, const std::vector<Form*>& zorder,
               const Form* keep, void (Surface::*let_go)() = &Surface::pack_pixels);
    void move_in(WindowId host, Form& f, Image& frame);

    Platform& platform_;
    WindowHosts& hosts_;
    // Per window: a view of its own pixels, or a frame of ours where it keeps none.
    std::map<WindowId, Image> frames_;
    std::map<WindowId, bool> dirty_;
    // The form whose pixels live in the window's own (shown or still loading).
    std::map<WindowId, Form*> tenant_;
};

} // namespace vx

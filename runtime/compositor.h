#pragma once
// Puts the shown forms together into the frame each window shows and presents only what
// changed. The frames are the compositor's own: nothing outside it keeps or reads them, so
// where a frame lives (an image here, or the window's own buffer) is its business alone.
#include "image.h"
#include "platform.h"

#include <future>
#include <map>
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
    // Starts making a window's first frame on another thread (its pages faulted in) while
    // the start-up goes on, so that it is ready when the window is first shown.
    void prepare(WindowId host, Size size);
    // Composes the forms, bottom to top, into the windows they are shown in and presents
    // the regions that changed since the last time.
    void compose(const std::vector<Form*>& zorder);

private:
    std::map<WindowId, Rect> collect_damage(const std::vector<Form*>& zorder);
    Image& frame_for(WindowId host, Rect& damage);
    void compose_window(WindowId host, Image& frame, Rect rect, const std::vector<Form*>& zorder);

    Platform& platform_;
    WindowHosts& hosts_;
    std::map<WindowId, Image> frames_;
    std::map<WindowId, bool> dirty_;
    WindowId prepared_for_ = kNoWindow;
    std::future<Image> prepared_;
};

} // namespace vx

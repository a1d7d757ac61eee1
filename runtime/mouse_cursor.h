#pragma once
// The mouse cursor's shape and visibility: the global pointer (Screen.MousePointer) over the
// shape of the control or form under the pointer, and the classic counted show/hide.
#include "geometry.h"

namespace vx {

class Form;
class Picture;
class Platform;

class MouseCursor {
public:
    explicit MouseCursor(Platform& platform) : platform_(platform) {}

    int screen_pointer() const { return screen_pointer_; }
    void set_screen_pointer(int shape) { screen_pointer_ = shape; }
    // Returns the new count; the cursor shows while it is 0 or more.
    int show(bool show);
    int show_count() const { return count_; }
    // Sets the shape for the pointer at p (form pixels) over the active form, when it differs
    // from the one set.
    void update(const Form* active, Point p);

private:
    Platform& platform_;
    int screen_pointer_ = 0;
    int count_ = 0;
    int shape_ = -1;
    const Picture* icon_ = nullptr;
};

} // namespace vx

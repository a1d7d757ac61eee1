#pragma once
// A control without an image of its own (label, frame, line, shape, image): its look is
// drawn over whatever lies behind it, through a Sprite, strictly inside the clip.
#include "runtime/control.h"
#include "runtime/controls/sprite.h"

namespace vx {

class LightControl : public Control {
public:
    using Control::Control;

    void render(Image& target, Point origin, Rect clip) override;
    void on_resized() override { changed(); }
    void SetEnabled(bool e) override;

protected:
    // Draws the whole control on s, a pixel-scaled scratch surface of the control's size.
    virtual void paint(Surface& s) = 0;
    // The look changed: drawn afresh and composed again.
    void changed();

private:
    Sprite sprite_;
};

} // namespace vx

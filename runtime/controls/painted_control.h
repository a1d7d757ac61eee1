#pragma once
// A control that keeps its picture in an image of its own (list box, status bar, slider,
// text box). Changes only ask for a repaint; the picture is redrawn once, just before the
// next composition collects what changed, and the base blits it.
#include "runtime/control.h"
#include "runtime/surface.h"

namespace vx {

class PaintedControl : public Control {
public:
    using Control::Control;

    Surface* surface() override { return &canvas_; }
    Rect take_damage() override;
    void render(Image& target, Point origin, Rect clip) override;
    void on_resized() override { request_paint(); }
    void SetEnabled(bool e) override;

protected:
    // The whole picture is drawn again before the next composition.
    void request_paint() { needs_paint_ = true; }
    // Draws the whole picture into canvas().
    virtual void paint() = 0;
    Surface& canvas() { return canvas_; }
    Rect area() const { return {0, 0, bounds().width, bounds().height}; }

private:
    void paint_if_needed();

    Surface canvas_;
    bool needs_paint_ = true;
};

} // namespace vx

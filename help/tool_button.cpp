/*
 * Draws a push button whose look depends on held_: the left-button handlers set and clear it, then
 * ask for a repaint, and paint() reads it to choose the face.
 */
#include "help/tool_button.h"

#include "runtime/controls/bevel.h"
#include "runtime/keys.h"

namespace vx::help {

ToolButton::ToolButton(std::string name, std::string caption)
    : PaintedControl("HelpButton", std::move(name)), caption_(std::move(caption)) {
    canvas().SetScaleMode(ScaleMode::Pixels);
}

void ToolButton::on_mouse_down(int button, int shift, int x, int y) {
    // The base handler sees presses of every button; those other than the left leave held_ and the
    // picture alone.
    PaintedControl::on_mouse_down(button, shift, x, y);
    if (button != mouse::Left) return;
    held_ = true;
    request_paint();
}

void ToolButton::on_mouse_up(int button, int shift, int x, int y) {
    PaintedControl::on_mouse_up(button, shift, x, y);
    if (button != mouse::Left) return;
    held_ = false;
    request_paint();
}

void ToolButton::paint() {
    Surface& s = canvas();
    const Rect all = area();
    const Rect inside =
        bevel::edge(s.image(), all, held_ ? bevel::Edge::Sunken : bevel::Edge::Raised, all);
    bevel::fill(s.image(), inside, sys::ButtonFace, inside);
    FontSpec f;
    f.size = 8.25;
    s.SetFont(f);
    s.SetTextColour(Enabled() ? sys::ButtonText : sys::GrayText);
    // The caption moves one pixel right and down with the sunken face, so it looks pressed in.
    Rect r = held_ ? inside.translated(1, 1) : inside;
    s.DrawText(caption_, r, dt::Center | dt::VCenter | dt::SingleLine | dt::NoPrefix);
}

} // namespace vx::help

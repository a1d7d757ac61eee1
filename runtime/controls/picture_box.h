#pragma once
// The picture box: a container with a drawing surface of its own (Cls, Line, Circle, Print,
// PaintPicture ... straight on the control, as on a form). Its scale is the one its children
// are placed in. What is drawn reaches the screen through the surface's damage tracking.
// BorderStyle 1 gives the sunken client edge; the surface is then the area inside it.
#include "runtime/control.h"
#include "runtime/controls/dock.h"
#include "runtime/surface.h"

namespace vx {

class PictureBox : public Control, public Surface {
public:
    explicit PictureBox(std::string name, int index = -1);

    bool is_container() const override { return true; }
    Surface* surface() override { return this; }
    void render(Image& target, Point origin, Rect clip) override;
    Rect take_damage() override;
    void on_resized() override { fit_surface(); }
    void on_form_resized() override { dock(*this, align_); }
    void on_shown() override;
    void loaded() override;
    // Clears to BackColor with the Picture, the box's background, over it.
    void Cls() override;

    int BorderStyle() const { return border_style_; } // 0 none, 1 sunken
    void SetBorderStyle(int b);
    bool AutoRedraw() const { return auto_redraw_; }
    void SetAutoRedraw(bool a) { auto_redraw_ = a; }
    // The picture shown from the top left; with AutoSize the box takes its size.
    const vx::Picture& Picture() const { return picture_; }
    void SetPicture(vx::Picture p);
    bool AutoSize() const { return auto_size_; }
    void SetAutoSize(bool a);
    vx::Align Align() const { return align_; }
    void SetAlign(vx::Align a);

    // Raised when shown without AutoRedraw: the screen draws its content then.
    EventHandler<> Paint;

    const PropertyTable<Control>& properties() const override;

private:
    int border() const { return border_style_ ? 2 : 0; }
    void fit_surface();
    void fit_picture();

    int border_style_ = 1;
    bool auto_redraw_ = false;
    bool auto_size_ = false;
    vx::Picture picture_;
    vx::Align align_ = vx::Align::None;
};

} // namespace vx

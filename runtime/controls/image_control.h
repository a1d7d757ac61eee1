#pragma once
// The image control: a picture at its natural size (the control takes the picture's size) or
// stretched to the control (Stretch), see-through where the picture's mask says.
#include "runtime/controls/light_control.h"

namespace vx {

class ImageControl : public LightControl {
public:
    explicit ImageControl(std::string name, int index = -1);

    const vx::Picture& Picture() const { return picture_; }
    void SetPicture(vx::Picture p);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool s);
    int BorderStyle() const { return border_style_; } // 0 none, 1 sunken
    void SetBorderStyle(int b);

    const PropertyTable<Control>& properties() const override;
    void loaded() override { fit(); }

protected:
    void paint(Surface& s) override;

private:
    void fit();
    int border() const { return border_style_ ? 2 : 0; }

    vx::Picture picture_;
    bool stretch_ = false;
    int border_style_ = 0;
};

} // namespace vx

#pragma once
// The frame: a container filled with its BackColor, with the classic etched outline and its
// caption set into the top edge (BorderStyle 1), or nothing but the fill (BorderStyle 0).
#include "runtime/controls/light_control.h"

#include <string>

namespace vx {

class Frame : public LightControl {
public:
    explicit Frame(std::string name, int index = -1);

    bool is_container() const override { return true; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c);
    Colour BackColor() const { return back_; }
    void SetBackColor(Colour c);
    Colour ForeColor() const { return fore_; }
    void SetForeColor(Colour c);
    int BorderStyle() const { return border_style_; } // 0 none, 1 etched with caption
    void SetBorderStyle(int b);
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& f);

    const PropertyTable<Control>& properties() const override;

protected:
    void paint(Surface& s) override;

private:
    std::string caption_;
    Colour back_ = sys::ButtonFace;
    Colour fore_ = sys::ButtonText;
    int border_style_ = 1;
    FontSpec font_;
};

} // namespace vx

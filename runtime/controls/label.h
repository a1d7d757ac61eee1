#pragma once
// The label: a caption in the label's font and ForeColor, on its BackColor (BackStyle 1)
// or straight over what lies behind it (BackStyle 0). Its text always breaks at blanks to
// fit the width; WordWrap only says how AutoSize grows it (down instead of sideways).
#include "runtime/controls/light_control.h"

#include <string>

namespace vx {

class Label : public LightControl {
public:
    explicit Label(std::string name, int index = -1);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c);
    Colour BackColor() const { return back_; }
    void SetBackColor(Colour c);
    Colour ForeColor() const { return fore_; }
    void SetForeColor(Colour c);
    int BackStyle() const { return back_style_; } // 0 transparent, 1 opaque
    void SetBackStyle(int s);
    int Alignment() const { return alignment_; } // 0 left, 1 right, 2 centre
    void SetAlignment(int a);
    bool WordWrap() const { return word_wrap_; }
    void SetWordWrap(bool w);
    bool AutoSize() const { return auto_size_; }
    void SetAutoSize(bool a);
    int BorderStyle() const { return border_style_; } // 0 none, 1 sunken
    void SetBorderStyle(int b);
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& f);
    bool UseMnemonic() const { return use_mnemonic_; } // "&" underlines the next letter
    void SetUseMnemonic(bool u);

    const PropertyTable<Control>& properties() const override;
    bool apply_property(const std::string& key, const std::string& value) override;
    void loaded() override { fit(); }
    void render(Image& target, Point origin, Rect clip) override;
    bool opaque() const override { return plain(); }

protected:
    void paint(Surface& s) override;

private:
    void update();
    void fit();
    unsigned text_flags() const;
    // Opaque with nothing drawn on it: the whole label is its BackColor.
    bool plain() const { return back_style_ == 1 && caption_.empty() && !border_style_; }
    int border() const { return border_style_ ? 2 : 0; }

    std::string caption_;
    Colour back_ = sys::ButtonFace;
    Colour fore_ = sys::ButtonText;
    int back_style_ = 1;
    int alignment_ = 0;
    bool word_wrap_ = false;
    bool auto_size_ = false;
    int border_style_ = 0;
    FontSpec font_;
    bool use_mnemonic_ = true;
    bool applying_layout_ = false; // AutoSize waits until every entry is known (loaded)
};

} // namespace vx

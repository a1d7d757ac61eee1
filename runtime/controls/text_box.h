#pragma once
// The text box: shows Text on its BackColor, on one line or (MultiLine) broken at blanks
// and at line breaks, inside a sunken edge (BorderStyle 1) or none. Typing edits at the end
// of the text (no caret, no selection) unless Locked; every change raises Change.
#include "runtime/controls/painted_control.h"

#include <string>

namespace vx {

class TextBox : public PaintedControl {
public:
    explicit TextBox(std::string name, int index = -1);

    bool can_focus() const override { return true; }

    const std::string& Text() const { return text_; }
    void SetText(std::string t);
    Colour BackColor() const { return back_; }
    void SetBackColor(Colour c);
    Colour ForeColor() const { return fore_; }
    void SetForeColor(Colour c);
    int BorderStyle() const { return border_style_; } // 0 none, 1 sunken
    void SetBorderStyle(int b);
    bool MultiLine() const { return multi_line_; }
    void SetMultiLine(bool m);
    int Alignment() const { return alignment_; } // 0 left, 1 right, 2 centre
    void SetAlignment(int a);
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& f);
    bool Locked() const { return locked_; }
    void SetLocked(bool l) { locked_ = l; }
    int MaxLength() const { return max_length_; } // 0: no limit
    void SetMaxLength(int n) { max_length_ = n; }

    EventHandler<> Change;

    const PropertyTable<Control>& properties() const override;
    void on_key_press(int ch) override;

protected:
    void paint() override;

private:
    std::string text_;
    Colour back_ = sys::WindowBackground;
    Colour fore_ = sys::WindowText;
    int border_style_ = 1;
    bool multi_line_ = false;
    int alignment_ = 0;
    FontSpec font_;
    bool locked_ = false;
    int max_length_ = 0;
};

} // namespace vx

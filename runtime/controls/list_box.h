#pragma once
// The list box: a column of text items in a sunken box, one of them selected (ListIndex, -1
// for none) and shown in the system's highlight colours, with a vertical scroll bar when the
// items do not all fit. The left button selects the row under the pointer before MouseDown
// is raised; Click is raised whenever ListIndex changes, by the user or by the program.
#include "runtime/controls/painted_control.h"
#include "runtime/controls/scroll_bar.h"

#include <string>
#include <vector>

namespace vx {

class ListBox : public PaintedControl {
public:
    explicit ListBox(std::string name, int index = -1);

    bool can_focus() const override { return true; }

    // --- items ------------------------------------------------------------------------------
    // At index (shifting the later items), or at the end for -1.
    void AddItem(std::string item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    // The item's text; empty outside the list.
    const std::string& List(int index) const;
    void SetList(int index, std::string text);
    int ListCount() const { return static_cast<int>(items_.size()); }
    int ListIndex() const { return list_index_; }
    // -1 selects nothing; other values outside the list are ignored. Scrolls the item into
    // view and raises Click when the selection changes.
    void SetListIndex(int index);
    // The first item shown.
    int TopIndex() const { return top_; }
    void SetTopIndex(int index);
    // The selected item's text, empty with no selection.
    std::string Text() const;

    // --- look -------------------------------------------------------------------------------
    Colour BackColor() const { return back_; }
    void SetBackColor(Colour c);
    Colour ForeColor() const { return fore_; }
    void SetForeColor(Colour c);
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& f);
    // The box's height snaps to whole rows.
    bool IntegralHeight() const { return integral_height_; }
    void SetIntegralHeight(bool i);
    // Whole rows that fit, and whether the scroll bar is shown.
    int visible_rows() const;
    bool scroll_bar_shown() const;
    int row_height() const;

    // Raised when the user scrolls the list (scroll bar, wheel, keys).
    EventHandler<> Scroll;

    // --- runtime ----------------------------------------------------------------------------
    const PropertyTable<Control>& properties() const override;
    void loaded() override { fit_height(); }
    void on_resized() override;
    void on_mouse_down(int button, int shift, int x, int y) override;
    void on_mouse_move(int buttons, int shift, int x, int y) override;
    void on_mouse_up(int button, int shift, int x, int y) override;
    void on_click() override {} // Click follows the selection, not the button
    void on_key_down(int key, int shift) override;
    void on_wheel(int notches) override;
    void on_focus_enter() override { request_paint(); }
    void on_focus_leave() override { request_paint(); }

protected:
    void paint() override;

private:
    enum class Drag { None, Select, Thumb, Bar };

    Rect client() const;
    Rect item_area() const;
    scroll_bar::Parts scroll_parts() const;
    int max_top() const;
    int row_at(int y) const;
    void select(int index);
    void set_top(int top, bool by_user);
    void ensure_visible(int index, bool by_user);
    void fit_height();
    void thumb_to(int y);

    std::vector<std::string> items_;
    int list_index_ = -1;
    int top_ = 0;
    Colour back_ = sys::WindowBackground;
    Colour fore_ = sys::WindowText;
    FontSpec font_;
    bool integral_height_ = true;
    Drag drag_ = Drag::None;
    int grab_ = 0; // pointer offset into the thumb while dragging it
};

} // namespace vx

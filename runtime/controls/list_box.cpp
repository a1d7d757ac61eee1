/*
 * Keeps a list's items, selection and first shown row in step, and turns mouse, wheel and key
 * input into changes to them. A pick by the program or the user ends in select(), and scrolling
 * goes through set_top(), which limits the row to max_top() and raises Scroll for the user alone.
 * Row and bar geometry is worked out from the bounds, font and item count when asked for, so no
 * cached layout can go stale. drag_ remembers what the left button went down on and decides what
 * later moves and the release do.
 */
#include "runtime/controls/list_box.h"
#include "runtime/property_table.h"

#include "runtime/controls/bevel.h"
#include "runtime/controls/control_text.h"
#include "runtime/controls/scroll_bar.h"
#include "runtime/form.h"
#include "runtime/keys.h"

#include <algorithm>

namespace vx {

namespace {
constexpr int kEdge = 2;      // the sunken client edge
constexpr int kTextLeft = 2;  // from a row's left to its text
constexpr int kWheelRows = 3; // rows one notch of the wheel scrolls
} // namespace

ListBox::ListBox(std::string name, int index) : PaintedControl("ListBox", std::move(name), index) {}

// --- items ----------------------------------------------------------------------------------

void ListBox::AddItem(std::string item, int index) {
    // An index outside 0 to ListCount() appends, which covers the default of -1.
    if (index < 0 || index > ListCount()) index = ListCount();
    items_.insert(items_.begin() + index, std::move(item));
    // With no selection list_index_ is -1, below every valid index, so it stays put. The number
    // moves without select(), so no Click is raised.
    if (list_index_ >= index) ++list_index_; // the selection stays on its item
    request_paint();
}

void ListBox::RemoveItem(int index) {
    if (index < 0 || index >= ListCount()) return;
    items_.erase(items_.begin() + index);
    if (list_index_ == index)
        list_index_ = -1;
    else if (list_index_ > index)
        --list_index_;
    // A shorter list may no longer reach as far down: with 4 rows shown, 10 items allow a top of 6
    // but 9 items only 5.
    top_ = std::clamp(top_, 0, max_top());
    request_paint();
}

void ListBox::Clear() {
    items_.clear();
    list_index_ = -1;
    top_ = 0;
    request_paint();
}

const std::string& ListBox::List(int index) const {
    // The static string gives the out-of-range case something to return by reference. A reference
    // to a real item lasts only until items_ is changed.
    static const std::string none;
    return index >= 0 && index < ListCount() ? items_[static_cast<size_t>(index)] : none;
}

void ListBox::SetList(int index, std::string text) {
    if (index < 0 || index >= ListCount()) return;
    items_[static_cast<size_t>(index)] = std::move(text);
    request_paint();
}

std::string ListBox::Text() const {
    return List(list_index_);
}

void ListBox::SetListIndex(int index) {
    if (index < -1 || index >= ListCount()) return;
    select(index);
}

void ListBox::select(int index) {
    // Picking the current row again stops here and raises no second Click.
    if (index == list_index_) return;
    list_index_ = index;
    ensure_visible(index, false);
    request_paint();
    // Raised last, so a handler that reads ListIndex or TopIndex finds the new state.
    Click();
}

void ListBox::SetTopIndex(int index) {
    set_top(index, false);
}

void ListBox::set_top(int top, bool by_user) {
    top = std::clamp(top, 0, max_top());
    // Compared after clamping, so pushing against either end of the list neither repaints nor
    // raises Scroll.
    if (top == top_) return;
    top_ = top;
    request_paint();
    if (by_user) Scroll();
}

// Scrolls by the least that shows the whole row. With 5 rows and a top of 0, index 7 gives a top
// of 3 and rows 3 to 7; an index already in view changes nothing.
void ListBox::ensure_visible(int index, bool by_user) {
    if (index < 0) return;
    const int rows = std::max(1, visible_rows());
    if (index < top_)
        set_top(index, by_user);
    else if (index >= top_ + rows)
        set_top(index - rows + 1, by_user);
}

// --- geometry -------------------------------------------------------------------------------

int ListBox::row_height() const {
    // At least 1, because the row calculations divide by it.
    return std::max(1, line_height(font_));
}

Rect ListBox::client() const {
    return bevel::inset(area(), kEdge);
}

int ListBox::visible_rows() const {
    // Counts whole rows only and can be 0 in a very low box; callers that need a page size raise
    // it to 1.
    return std::max(0, client().height / row_height());
}

bool ListBox::scroll_bar_shown() const {
    // Depends on the height alone, so item_area() can take the bar's width off without changing
    // the answer.
    return ListCount() > visible_rows();
}

int ListBox::max_top() const {
    // The top that puts the last item on the last whole row: 10 items with 4 rows give 6, and a
    // list that fits gives 0.
    return std::max(0, ListCount() - std::max(1, visible_rows()));
}

Rect ListBox::item_area() const {
    Rect r = client();
    if (scroll_bar_shown()) r.width = std::max(0, r.width - scroll_bar::kWidth);
    return r;
}

scroll_bar::Parts ListBox::scroll_parts() const {
    const Rect c = client();
    const Rect bar{c.right() - scroll_bar::kWidth, c.y, scroll_bar::kWidth, c.height};
    return scroll_bar::layout(bar, ListCount(), std::max(1, visible_rows()), top_);
}

// The row under y (control pixels), or -1 below the last item.
int ListBox::row_at(int y) const {
    // Expects y inside item_area(), as on_mouse_down() checks first. The row cut off at the bottom
    // counts too, and selecting it scrolls it fully into view.
    const int row = top_ + (y - item_area().y) / row_height();
    return row >= 0 && row < ListCount() ? row : -1;
}

void ListBox::fit_height() {
    if (!integral_height_ || !form()) return;
    Rect r = bounds();
    // Rounds down to whole rows but keeps at least one. With 13-pixel rows a height of 100 holds
    // 7, so it becomes 7 * 13 + 4 = 95. Fitting 95 again gives 95, so repeated calls settle at
    // once.
    const int rows = std::max(1, (r.height - 2 * kEdge) / row_height());
    // The minimum means the box only ever shrinks; one too low for a single row keeps its height.
    r.height = std::min(r.height, rows * row_height() + 2 * kEdge);
    set_bounds(r);
}

void ListBox::on_resized() {
    // The height is fitted first, since max_top() depends on it: a taller box shows more rows and
    // so allows a smaller top.
    fit_height();
    top_ = std::clamp(top_, 0, max_top());
    PaintedControl::on_resized();
}

// --- look -----------------------------------------------------------------------------------

void ListBox::SetBackColor(Colour c) {
    back_ = c;
    request_paint();
}
void ListBox::SetForeColor(Colour c) {
    fore_ = c;
    request_paint();
}
void ListBox::SetFont(const FontSpec& f) {
    font_ = f;
    // The font sets the row height, so the number of whole rows has to be worked out again.
    fit_height();
    request_paint();
}
void ListBox::SetIntegralHeight(bool i) {
    integral_height_ = i;
    fit_height();
}

void ListBox::paint() {
    Surface& s = canvas();
    Image& img = s.image();
    s.FillRect(area(), back_);
    bevel::edge(img, area(), bevel::Edge::Sunken, area());
    const Rect items = item_area();
    const int rh = row_height();
    for (int i = top_; i < ListCount(); ++i) {
        const Rect row{items.x, items.y + (i - top_) * rh, items.width, rh};
        // Rows that begin below the item area end the loop; one that begins inside is still drawn,
        // cut off at the bottom.
        if (row.y >= items.bottom()) break;
        const Rect visible = row.intersected(items);
        const bool selected = i == list_index_;
        if (selected) s.FillRect(visible, sys::Highlight);
        Colour ink = selected ? sys::HighlightText : fore_;
        // Comes after the selection's ink so that a disabled box shows grey text on the
        // highlighted row as well.
        if (!Enabled()) ink = sys::GrayText;
        const Rect text = Rect::from_edges(row.x + kTextLeft, row.y, row.right(), visible.bottom());
        draw_text(s, font_, ink, items_[static_cast<size_t>(i)], text,
                  dt::SingleLine | dt::NoPrefix);
        if (selected && form() && form()->focused_control() == this)
            bevel::focus_rect(img, visible, sys::HighlightText, items);
    }
    if (scroll_bar_shown()) scroll_bar::paint(img, scroll_parts());
}

// --- input ----------------------------------------------------------------------------------

void ListBox::thumb_to(int y) {
    // y - grab_ is where the thumb's top edge belongs, so the thumb does not jump to the pointer.
    // Total and page must be those scroll_parts() uses, or thumb and rows would drift apart.
    set_top(scroll_bar::pos_for_thumb(scroll_parts(), y - grab_, ListCount(),
                                      std::max(1, visible_rows())),
            true);
}

void ListBox::on_mouse_down(int button, int shift, int x, int y) {
    const Point pt{x, y};
    if (scroll_bar_shown() && scroll_parts().bar.contains(pt)) {
        // The bar belongs to the box's frame: it scrolls and raises no mouse event.
        if (button != mouse::Left) return;
        const scroll_bar::Parts p = scroll_parts();
        const int page = std::max(1, visible_rows());
        // Set for arrows and track too, so that the moves and the release that follow are kept
        // from the base as well.
        drag_ = Drag::Bar;
        if (p.up.contains(pt)) {
            set_top(top_ - 1, true);
        } else if (p.down.contains(pt)) {
            set_top(top_ + 1, true);
        } else if (p.thumb.contains(pt)) {
            drag_ = Drag::Thumb;
            grab_ = y - p.thumb.y;
        } else if (p.track.contains(pt)) {
            // The track scrolls a page towards the pointer; set_top() stops it at the ends.
            set_top(y < p.thumb.y ? top_ - page : top_ + page, true);
        }
        return;
    }
    if (button == mouse::Left && item_area().contains(pt)) {
        // Set even when the press lands below the last item, so dragging up from there still
        // selects.
        drag_ = Drag::Select;
        if (const int row = row_at(y); row >= 0) select(row);
    }
    Control::on_mouse_down(button, shift, x, y);
}

void ListBox::on_mouse_move(int buttons, int shift, int x, int y) {
    if (drag_ == Drag::Thumb || drag_ == Drag::Bar) {
        if (drag_ == Drag::Thumb && (buttons & mouse::Left)) thumb_to(y);
        return;
    }
    if (buttons & mouse::Left) {
        if (drag_ == Drag::Select) {
            const Rect items = item_area();
            // The last item on a whole row: a top of 2 with 4 rows and 10 items gives 5. Limiting
            // the drag to it keeps select() from scrolling, and an empty list gives -1, which
            // selects nothing.
            const int last_shown = std::min(ListCount(), top_ + std::max(1, visible_rows())) - 1;
            const int row =
                top_ + (std::clamp(y, items.y, items.bottom() - 1) - items.y) / row_height();
            if (last_shown >= 0) select(std::min(row, last_shown));
        }
    }
    Control::on_mouse_move(buttons, shift, x, y);
}

void ListBox::on_mouse_up(int button, int shift, int x, int y) {
    // Read before drag_ is reset, or the release of a bar drag would reach the base.
    const bool on_bar = drag_ == Drag::Thumb || drag_ == Drag::Bar;
    if (button == mouse::Left) drag_ = Drag::None;
    if (!on_bar) Control::on_mouse_up(button, shift, x, y);
}

void ListBox::on_key_down(int key, int shift) {
    int k = key;
    KeyDown(k, shift);
    // The KeyDown handler sees the key first; a k of 0 after it ends the key's work here.
    if (k == 0 || ListCount() == 0) return;
    // One row less than a full page, so a row of the old view stays visible: 5 rows move by 4.
    const int page = std::max(1, visible_rows() - 1);
    int to = list_index_;
    switch (k) {
    case key::Up:
        to = list_index_ < 0 ? 0 : list_index_ - 1;
        break;
    case key::Down:
        to = list_index_ + 1;
        break;
    case key::PageUp:
        to = list_index_ - page;
        break;
    case key::PageDown:
        // With no selection the count starts from row 0 rather than -1.
        to = std::max(0, list_index_) + page;
        break;
    case key::Home:
        to = 0;
        break;
    case key::End:
        to = ListCount() - 1;
        break;
    default:
        return;
    }
    to = std::clamp(to, 0, ListCount() - 1);
    // Must come before select(), whose own call scrolls on the program's behalf: this one raises
    // Scroll. It also brings back a selection that was scrolled out of view when the key leaves it
    // where it is.
    ensure_visible(to, true);
    select(to);
}

void ListBox::on_wheel(int notches) {
    // A positive count moves towards the start of the list: 2 notches lower the top by 6 rows.
    set_top(top_ - notches * kWheelRows, true);
}

const PropertyTable<Control>& ListBox::properties() const {
    // Built on the first call and shared by every list box; the entries go through the setters, so
    // loading a value also fits the height or asks for a repaint.
    static const PropertyTable<Control> table(
        PaintedControl::properties(), {
                                          prop::set("BackColor", &ListBox::SetBackColor),
                                          prop::set("ForeColor", &ListBox::SetForeColor),
                                          prop::set("Font", &ListBox::SetFont),
                                          prop::set("IntegralHeight", &ListBox::SetIntegralHeight),
                                      });
    return table;
}

} // namespace vx

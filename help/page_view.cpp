/*
 * Shows one laid-out topic in a scrolling view that draws its own scroll bar. The layout stays in
 * page coordinates; scroll_ is subtracted when painting and added when a mouse position is looked
 * up. Keys, wheel and mouse change it through set_scroll, which keeps it within the page and asks
 * for a repaint. A new topic or size needs relayout first, because the limit depends on the new
 * page height.
 */
#include "help/page_view.h"

#include "runtime/controls/bevel.h"
#include "runtime/keys.h"

#include <algorithm>

namespace vx::help {

namespace {
constexpr Colour kTrack = RGB(224, 224, 224);
constexpr int kMinThumb = 20;
} // namespace

PageView::PageView(std::string name) : PaintedControl("HelpPage", std::move(name)) {
    canvas().SetScaleMode(ScaleMode::Pixels);
}

void PageView::set_topic(const Topic& topic, int scroll) {
    topic_ = topic;
    relayout();
    scroll_ = 0;
    set_scroll(scroll);
    // Needed although set_scroll can ask for a paint: it returns early when the position stays 0,
    // yet the topic is new.
    request_paint();
}

void PageView::relayout() {
    // The bar's width is set aside even when the page fits, so line breaks do not depend on
    // whether a thumb is shown.
    layout_ = layout_page(topic_, std::max(1, bounds().width - kScrollBarWidth));
}

void PageView::on_resized() {
    relayout();
    set_scroll(scroll_);
    request_paint();
}

int PageView::max_scroll() const {
    return std::max(0, layout_.height - page_height());
}

void PageView::set_scroll(int y) {
    y = std::clamp(y, 0, max_scroll());
    if (y == scroll_) return;
    scroll_ = y;
    request_paint();
}

void PageView::on_wheel(int notches) {
    // Positive notches move towards the top of the page.
    set_scroll(scroll_ - notches * kWheelLines * layout_.line_step);
}

void PageView::on_key_down(int key, int shift) {
    // Keeps one line of the old view in sight: a view of 300 with lines of 16 moves by 284.
    const int page = std::max(layout_.line_step, page_height() - layout_.line_step);
    switch (key) {
    case key::Up:
        set_scroll(scroll_ - layout_.line_step);
        break;
    case key::Down:
        set_scroll(scroll_ + layout_.line_step);
        break;
    case key::PageUp:
        set_scroll(scroll_ - page);
        break;
    case key::PageDown:
    case key::Space:
        set_scroll(scroll_ + page);
        break;
    case key::Home:
        set_scroll(0);
        break;
    case key::End:
        set_scroll(max_scroll());
        break;
    default:
        PaintedControl::on_key_down(key, shift);
        break;
    }
}

Rect PageView::track() const {
    return {bounds().width - kScrollBarWidth, 0, kScrollBarWidth, page_height()};
}

Rect PageView::thumb() const {
    const int range = max_scroll();
    // An empty rectangle means there is nothing to scroll; on_mouse_down relies on it.
    if (range == 0) return {};
    const Rect t = track();
    // A track of 300 and a page of 1200 give a thumb of 75. At scroll 450 of 900 its top is 225 *
    // 450 / 900 = 112.
    const int length =
        std::clamp(t.height * t.height / std::max(1, layout_.height), kMinThumb, t.height);
    const int top = static_cast<int>(static_cast<long long>(t.height - length) * scroll_ / range);
    return {t.x, top, t.width, length};
}

void PageView::on_mouse_down(int button, int shift, int x, int y) {
    PaintedControl::on_mouse_down(button, shift, x, y);
    if (button != mouse::Left) return;
    pressed_link_ = 0;
    if (track().contains({x, y})) {
        const Rect th = thumb();
        if (th.empty()) return;
        const int page = std::max(layout_.line_step, page_height() - layout_.line_step);
        if (th.contains({x, y})) {
            drag_from_ = y;
            drag_scroll_ = scroll_;
        } else {
            // A press beside the thumb moves one page towards the pointer.
            set_scroll(y < th.y ? scroll_ - page : scroll_ + page);
        }
        return;
    }
    pressed_link_ = layout_.link_at({x, y + scroll_});
}

void PageView::on_mouse_move(int buttons, int shift, int x, int y) {
    PaintedControl::on_mouse_move(buttons, shift, x, y);
    // A negative drag_from_ means that no drag is under way.
    if (drag_from_ < 0 || !(buttons & mouse::Left)) return;
    // The reverse of thumb: with 225 pixels of travel and a range of 900, moving the pointer by 25
    // scrolls by 100. Counting from where the drag began keeps rounding errors from adding up.
    const int travel = track().height - thumb().height;
    if (travel > 0)
        set_scroll(drag_scroll_ + static_cast<int>(static_cast<long long>(y - drag_from_) *
                                                   max_scroll() / travel));
}

void PageView::on_mouse_up(int button, int shift, int x, int y) {
    PaintedControl::on_mouse_up(button, shift, x, y);
    if (button != mouse::Left) return;
    drag_from_ = -1;
    // Copied and cleared before on_link runs, since that call may put another topic into this
    // view.
    const int link = pressed_link_;
    pressed_link_ = 0;
    // A link is followed when the button goes up over the link it went down on.
    if (link && layout_.link_at({x, y + scroll_}) == link && on_link) on_link(link);
}

void PageView::paint() {
    Surface& s = canvas();
    const Rect view{0, 0, bounds().width, page_height()};
    s.FillRect(view, page_style::kBackground);
    for (const PagePiece& p : layout_.pieces) {
        Rect r = p.box.translated(0, -scroll_);
        // Skips pieces wholly above or below the view; those cut by an edge are drawn.
        if (r.bottom() <= 0 || r.y >= view.height) continue;
        // Some glyphs reach a pixel or two past their advance.
        r.width += 3;
        s.SetFont(p.font);
        s.SetTextColour(p.colour);
        s.DrawText(p.text, r, dt::SingleLine | dt::NoPrefix);
    }
    for (const Rect& rule : layout_.rules)
        s.FillRect(rule.translated(0, -scroll_), page_style::kRule);

    const Rect t = track();
    if (max_scroll() == 0) {
        s.FillRect(t, page_style::kBackground);
        return;
    }
    s.FillRect(t, kTrack);
    const Rect th = thumb();
    const Rect inside = bevel::edge(s.image(), th, bevel::Edge::Raised, th);
    bevel::fill(s.image(), inside, sys::ButtonFace, inside);
}

} // namespace vx::help

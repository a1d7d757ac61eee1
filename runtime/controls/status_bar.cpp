/*
 * Lays out and paints a row of text panels, keeping the computed rectangles between paints. A
 * panel's setters call back into its bar, which recomputes the rectangles and requests a paint or,
 * when only text changed and the width doesn't depend on it, paints that one panel at once.
 * Painting reads the stored rectangles, so a change to widths, panel count, font or bar size has
 * to recompute them first. Layout keys that name a panel by number are passed on to that panel's
 * own property table.
 */
#include "runtime/controls/status_bar.h"

#include "runtime/controls/bevel.h"
#include "runtime/controls/control_text.h"
#include "runtime/property_table.h"
#include "runtime/rounding.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace vx {

namespace {
constexpr int kStripTop = 2; // the strip's margin above the panels
constexpr int kGap = 2;      // between two panels
constexpr int kTextPad = 2;  // from a panel's edge to its text

// Negative widths become 0, so the layout never has to deal with one.
int px(double twips) {
    return std::max(0, CLng(twips / kTwipsPerPixel));
}
} // namespace

// --- panels ---------------------------------------------------------------------------------

void StatusPanel::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    bar_->text_changed(*this);
}
double StatusPanel::Width() const {
    // Widths are held in whole pixels, so a value set in twips may read back rounded to a pixel.
    return width_ * kTwipsPerPixel;
}
void StatusPanel::SetWidth(double twips) {
    width_ = px(twips);
    bar_->layout_changed();
}
double StatusPanel::MinWidth() const {
    return min_width_ * kTwipsPerPixel;
}
void StatusPanel::SetMinWidth(double twips) {
    min_width_ = px(twips);
    bar_->layout_changed();
}
void StatusPanel::SetBevel(PanelBevel b) {
    bevel_ = b;
    bar_->layout_changed();
}
void StatusPanel::SetAutoSize(PanelAutoSize a) {
    auto_size_ = a;
    bar_->layout_changed();
}
void StatusPanel::SetAlignment(int a) {
    alignment_ = a;
    bar_->layout_changed();
}

// --- the bar --------------------------------------------------------------------------------

StatusBar::StatusBar(std::string name, int index)
    : PaintedControl("StatusBar", std::move(name), index) {
    // A new bar has one panel, so Panels(1) is valid from the start.
    AddPanel();
}

StatusPanel& StatusBar::Panels(int i) {
    if (i < 1 || i > PanelCount())
        throw std::out_of_range(Name() + " has no panel " + std::to_string(i));
    return *panels_[static_cast<size_t>(i - 1)];
}

StatusPanel& StatusBar::AddPanel() {
    // The panel's constructor is private and open to StatusBar as a friend, which std::make_unique
    // is not. Holding panels by pointer keeps a returned reference valid while the vector grows,
    // until that panel is removed.
    panels_.push_back(std::unique_ptr<StatusPanel>(new StatusPanel(*this)));
    layout_changed();
    return *panels_.back();
}

void StatusBar::SetPanelCount(int n) {
    // A negative count is taken as 0. Going from 3 to 1 destroys panels 3 and 2 with their text,
    // and references to them end there.
    n = std::max(0, n);
    while (PanelCount() > n) panels_.pop_back();
    while (PanelCount() < n) AddPanel();
    // AddPanel lays out by itself; this call covers the case where panels were only removed.
    layout_changed();
}

void StatusBar::SetFont(const FontSpec& f) {
    font_ = f;
    layout_changed();
}

void StatusBar::SetAlign(vx::Align a) {
    align_ = a;
    dock(*this, align_);
}

// Unlike Panels, a number out of range gives a default rectangle instead of an exception.
Rect StatusBar::panel_rect(int i) const {
    return i >= 1 && i <= static_cast<int>(rects_.size()) ? rects_[static_cast<size_t>(i - 1)]
                                                          : Rect{};
}

int StatusBar::contents_width(const StatusPanel& p) const {
    // Each side needs the text padding plus one pixel of bevel, so 2 * (2 + 1) = 6 pixels are
    // added. This matches what paint_panel takes off before drawing.
    return measure_text(font_, p.text_, dt::SingleLine | dt::NoPrefix, 0).width +
           2 * (kTextPad + 1);
}

// Fixed panels keep their width (at least MinWidth); Contents panels fit their text; Spring
// panels share what is left of the bar's width.
std::vector<Rect> StatusBar::compute_layout() const {
    std::vector<int> widths;
    int used = 0, springs = 0;
    for (const auto& p : panels_) {
        int w = std::max(p->width_, p->min_width_);
        if (p->auto_size_ == PanelAutoSize::Contents)
            w = std::max(p->min_width_, contents_width(*p));
        // Spring panels count as 0 in this pass, so that used holds just what the other panels
        // need.
        if (p->auto_size_ == PanelAutoSize::Spring) {
            ++springs;
            w = 0;
        }
        widths.push_back(w);
        used += w;
    }
    const int gaps = kGap * std::max(0, PanelCount() - 1);
    // Example: a bar 401 wide with one fixed panel of 96 and two springs has 4 pixels of gaps,
    // leaving 301. The first spring gets 150, the last 301 - 150 = 151.
    const int spare = std::max(0, bounds().width - used - gaps);
    std::vector<Rect> out;
    int x = 0, shared = 0;
    for (size_t i = 0; i < panels_.size(); ++i) {
        int w = widths[i];
        if (panels_[i]->auto_size_ == PanelAutoSize::Spring) {
            // The last spring panel takes the remainder of an uneven share.
            const int share =
                ++shared == springs ? spare - spare / springs * (springs - 1) : spare / springs;
            // The minimum wins over the share, so springs together can take more than spare.
            w = std::max(panels_[i]->min_width_, share);
        }
        out.push_back({x, kStripTop, w, std::max(0, bounds().height - kStripTop)});
        x += w + kGap;
    }
    return out;
}

void StatusBar::layout_changed() {
    rects_ = compute_layout();
    request_paint();
}

void StatusBar::on_resized() {
    // Done before the base class reacts, so a paint it might start finds rectangles for the new
    // size.
    rects_ = compute_layout();
    PaintedControl::on_resized();
}

void StatusBar::text_changed(const StatusPanel& p) {
    for (size_t i = 0; i < panels_.size(); ++i) {
        // A panel doesn't know its own number, so it is found by address.
        if (panels_[i].get() != &p) continue;
        // A Contents panel's width follows its text, which shifts the panels after it and changes
        // what the springs share.
        if (p.auto_size_ == PanelAutoSize::Contents)
            layout_changed();
        else
            paint_panel(i);
    }
}

void StatusBar::paint_panel(size_t index) {
    if (index >= rects_.size()) return;
    Surface& s = canvas();
    const StatusPanel& p = *panels_[index];
    const Rect r = rects_[index];
    // Clears the old text first, since this also runs for a single panel without the full
    // background fill of paint.
    s.FillRect(r, sys::ButtonFace);
    Rect inner = bevel::inset(r, 1);
    if (p.bevel_ == PanelBevel::Inset) bevel::edge(s.image(), r, bevel::Edge::ThinSunken, r);
    if (p.bevel_ == PanelBevel::Raised) bevel::edge(s.image(), r, bevel::Edge::ThinRaised, r);
    // The bevel is drawn on the bare image, so the panel's area is reported to the surface here.
    s.add_damage(r);
    const Rect text =
        Rect::from_edges(inner.x + kTextPad, inner.y, inner.right() - kTextPad, inner.bottom());
    // NoPrefix is also used in contents_width, so measured and drawn text agree.
    unsigned flags = dt::SingleLine | dt::VCenter | dt::NoPrefix;
    // Any alignment other than 1 or 2 draws at the left.
    flags |= p.alignment_ == 1 ? dt::Center : p.alignment_ == 2 ? dt::Right : dt::Left;
    draw_text(s, font_, Enabled() ? sys::ButtonText : sys::GrayText, p.text_, text, flags);
}

void StatusBar::paint() {
    canvas().FillRect(area(), sys::ButtonFace);
    for (size_t i = 0; i < panels_.size(); ++i) paint_panel(i);
}

const PropertyTable<Control>& StatusBar::properties() const {
    // Built on first use and shared by all status bars.
    static const PropertyTable<Control> table(
        PaintedControl::properties(), {
                                          prop::set("Font", &StatusBar::SetFont),
                                          prop::set("Align", &StatusBar::SetAlign),
                                          prop::set("PanelCount", &StatusBar::SetPanelCount),
                                      });
    return table;
}

// The keys of one panel, given in a layout as Panel<n><key> (Panel1Text, Panel3AutoSize).
const PropertyTable<StatusPanel>& StatusPanel::properties() {
    static const PropertyTable<StatusPanel> table({
        prop::set<StatusPanel>("Text", &StatusPanel::SetText),
        prop::set<StatusPanel>("Width", &StatusPanel::SetWidth),
        prop::set<StatusPanel>("MinWidth", &StatusPanel::SetMinWidth),
        prop::set<StatusPanel>("Bevel", &StatusPanel::SetBevel),
        prop::set<StatusPanel>("AutoSize", &StatusPanel::SetAutoSize),
        prop::set<StatusPanel>("Alignment", &StatusPanel::SetAlignment),
    });
    return table;
}

bool StatusBar::apply_property(const std::string& key, const std::string& v) {
    // The digit is required so that PanelCount still reaches the bar's own table.
    if (!(key.rfind("Panel", 0) == 0 && key.size() > 5 &&
          std::isdigit(static_cast<unsigned char>(key[5]))))
        return PaintedControl::apply_property(key, v);
    size_t end = 5;
    while (end < key.size() && std::isdigit(static_cast<unsigned char>(key[end]))) ++end;
    // Limiting the number to two digits before std::stoi keeps a long one from overflowing it.
    if (end - 5 > 2) throw std::invalid_argument("no panel " + key.substr(5, end - 5));
    const int n = std::stoi(key.substr(5, end - 5));
    if (n < 1 || n > 64) throw std::invalid_argument("no panel " + std::to_string(n));
    // On a new bar, Panel3Text first adds panels 2 and 3; the rest of the key, Text, is then
    // looked up in panel 3's table.
    if (n > PanelCount()) SetPanelCount(n);
    return StatusPanel::properties().apply(Panels(n), std::string_view(key).substr(end), v);
}

} // namespace vx

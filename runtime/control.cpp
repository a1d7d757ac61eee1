/*
 * Keeps a control's rectangle in whole pixels, measured from its container's corner, and converts
 * to and from the container's scale only when the program reads or sets a position or size. Size
 * and position changes, whether from the setters or a layout's properties, meet in set_bounds,
 * which resizes the control's surface and marks the form for redrawing. Pointer input comes in as
 * pixels and is raised as events in user units. Visibility and enabling are worked out by walking
 * up the chain of containers.
 */
#include "control.h"
#include "rounding.h"

#include "application.h"
#include "form.h"
#include "layout.h"
#include "property_table.h"

namespace vx {

Control::Control(std::string type_name, std::string name, int index)
    : type_name_(std::move(type_name)), name_(std::move(name)), index_(index) {}

Control::~Control() = default;

// Returning early on an equal rectangle spares a redraw and a needless on_resized.
void Control::set_bounds(Rect r) {
    if (r == bounds_) return;
    const bool resized = r.width != bounds_.width || r.height != bounds_.height;
    // invalidate reads bounds_, so it is called on both sides of the assignment: first to repaint
    // what the control uncovers, then to paint its new place.
    invalidate();
    bounds_ = r;
    if (Surface* s = surface(); s && resized) s->resize(r.width, r.height);
    invalidate();
    // Comes last, so that the handler finds the new bounds and a surface already of that size.
    if (resized && form_) on_resized();
}

// Adds the corner of each container up to the form: a control at (10, 5) in a container at (100,
// 40) gives (110, 45). The result is not clipped to the containers.
Rect Control::form_bounds() const {
    Rect r = bounds_;
    for (Control* c = container_; c; c = c->container_)
        r = r.translated(c->bounds_.x, c->bounds_.y);
    return r;
}

Rect Control::screen_bounds() const {
    Rect r = form_bounds();
    if (!form_) return r;
    return r.translated(form_->screen_rect().x, form_->screen_rect().y);
}

// A container without a surface has no scale of its own, so the search goes on outwards and ends
// at the form. With no such surface on the way, form_ must be set, as it is dereferenced
// unchecked.
const Surface& Control::container_scale() const {
    if (container_) {
        if (Surface* s = container_->surface()) return *s;
        return container_->container_scale();
    }
    return *form_;
}

const Surface& Control::event_scale() const {
    if (auto* self = const_cast<Control*>(this)->surface()) return *self;
    return container_scale();
}

// Pointer coordinates of a control with its own surface are in that surface's scale;
// others report them in the container's scale, measured from the control's corner.
float Control::event_x(int px) const {
    const Surface& s = event_scale();
    return static_cast<float>(s.ScaleX(px, ScaleMode::Pixels, ScaleMode::User));
}
float Control::event_y(int py) const {
    const Surface& s = event_scale();
    return static_cast<float>(s.ScaleY(py, ScaleMode::Pixels, ScaleMode::User));
}

// Null until the control belongs to a form.
Application* Control::app() const {
    return form_ ? &form_->app() : nullptr;
}

namespace {
double to_units_x(const Surface& s, int px) {
    return s.ScaleX(px, ScaleMode::Pixels, ScaleMode::User);
}
double to_units_y(const Surface& s, int px) {
    return s.ScaleY(px, ScaleMode::Pixels, ScaleMode::User);
}
int to_px_w(const Surface& s, double u) {
    return CLng(s.ScaleX(u, ScaleMode::User, ScaleMode::Pixels));
}
int to_px_h(const Surface& s, double u) {
    return CLng(s.ScaleY(u, ScaleMode::User, ScaleMode::Pixels));
}
} // namespace

// A position counts from the scale's origin, a length does not: with ScaleLeft 100 and two units
// to a pixel, x = 10 reads as 120, while a width of 10 reads as 20.
double Control::Left() const {
    const Surface& s = container_scale();
    return s.ScaleLeft() + to_units_x(s, bounds_.x);
}
double Control::Top() const {
    const Surface& s = container_scale();
    return s.ScaleTop() + to_units_y(s, bounds_.y);
}
double Control::Width() const {
    return to_units_x(container_scale(), bounds_.width);
}
double Control::Height() const {
    return to_units_y(container_scale(), bounds_.height);
}

void Control::SetLeft(double v) {
    Rect r = bounds_;
    r.x = container_scale().px_x(v);
    set_bounds(r);
}
void Control::SetTop(double v) {
    Rect r = bounds_;
    r.y = container_scale().px_y(v);
    set_bounds(r);
}
void Control::SetWidth(double v) {
    Rect r = bounds_;
    r.width = std::max(0, to_px_w(container_scale(), v));
    set_bounds(r);
}
void Control::SetHeight(double v) {
    Rect r = bounds_;
    r.height = std::max(0, to_px_h(container_scale(), v));
    set_bounds(r);
}
// Sets both coordinates in one set_bounds call, and as the size stays the same, on_resized is not
// raised.
void Control::Move(double left, double top) {
    const Surface& s = container_scale();
    set_bounds({s.px_x(left), s.px_y(top), bounds_.width, bounds_.height});
}

void Control::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    if (form_) form_->invalidate_rect(form_bounds());
    // visible_ is already set here, so shown() fails only if a container is hidden.
    if (v && form_ && form_->Visible() && shown()) on_shown();
}

bool Control::shown() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->visible_) return false;
    return true;
}

void Control::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    invalidate();
}

bool Control::effectively_enabled() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->enabled_) return false;
    return true;
}

void Control::invalidate() {
    if (form_) form_->invalidate_rect(form_bounds());
}

// clip is in the target's coordinates. With origin (100, 50), a clip at (120, 60) starts at (20,
// 10) in the surface, and adding the origin again gives the place to draw.
void Control::render(Image& target, Point origin, Rect clip) {
    Surface* s = surface();
    if (!s) return;
    Rect src = clip.translated(-origin.x, -origin.y).intersected(s->image().rect());
    target.blit(s->image(), src, origin.x + src.x, origin.y + src.y);
}

Rect Control::take_damage() {
    if (Surface* s = surface()) return s->take_damage();
    return {};
}

void Control::on_mouse_move(int buttons, int shift, int x, int y) {
    MouseMove(buttons, shift, event_x(x), event_y(y));
}
void Control::on_mouse_down(int button, int shift, int x, int y) {
    MouseDown(button, shift, event_x(x), event_y(y));
}
void Control::on_mouse_up(int button, int shift, int x, int y) {
    MouseUp(button, shift, event_x(x), event_y(y));
}
void Control::on_click() {
    Click();
}
void Control::on_dbl_click() {
    DblClick();
}
void Control::on_key_down(int key, int shift) {
    KeyDown(key, shift);
}
void Control::on_key_press(int ch) {
    KeyPress(ch);
}
void Control::on_key_up(int key, int shift) {
    KeyUp(key, shift);
}

// Design positions in a layout are twips, whatever the container's scale.
const PropertyTable<Control>& Control::properties() const {
    auto placed = [](auto place) {
        return [place](Control& c, std::string_view v) {
            Rect r = c.bounds_;
            place(r, layout::twips_to_px(v));
            c.set_bounds(r);
        };
    };
    // Built on the first call and shared by every control, so the setters capture no control and
    // work on the one passed in.
    static const PropertyTable<Control> table({
        prop::custom<Control>("Left", placed([](Rect& r, int px) { r.x = px; })),
        prop::custom<Control>("Top", placed([](Rect& r, int px) { r.y = px; })),
        prop::custom<Control>("Width", placed([](Rect& r, int px) { r.width = std::max(0, px); })),
        prop::custom<Control>("Height",
                              placed([](Rect& r, int px) { r.height = std::max(0, px); })),
        prop::field("Visible", &Control::visible_),
        prop::field("Enabled", &Control::enabled_),
        prop::field("Tag", &Control::Tag),
        prop::field("TabIndex", &Control::TabIndex),
        prop::field("TabStop", &Control::TabStop),
        prop::field("MousePointer", &Control::mouse_pointer_),
        prop::field("MouseIcon", &Control::mouse_icon_),
    });
    return table;
}

bool Control::apply_property(const std::string& key, const std::string& value) {
    return properties().apply(*this, key, value);
}

} // namespace vx

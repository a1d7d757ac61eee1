/*
 * Keeps a window's place, title and pixels together with the tree of controls drawn over them.
 * Construction reads the layout of the form's name, if there is one: the form's own properties
 * first, then its controls, depth first. Calls that affect the real window go through the
 * application, and several setters only store their value until the form is loaded or has a host
 * window. At run time damage is gathered from form and controls by collect_damage(), and compose()
 * then draws the form's pixels with the controls on top. Searching, focus and damage walk the flat
 * control_order_, while drawing and hit testing walk the tree from top_level_.
 */
#include "form.h"

#include "application.h"
#include "layout.h"
#include "property_table.h"
#include "rounding.h"

#include <algorithm>
#include <utility>

namespace vx {

// The scale mode is set before the layout is read, so properties in the layout are applied after
// this default. A name without a layout gives a form with no controls; a faulty layout throws out
// of the constructor.
Form::Form(Application& app, std::string name) : app_(app), name_(std::move(name)) {
    SetScaleMode(vx::ScaleMode::Twips);
    // Built here, before any derived member, so a screen can bind its controls by reference
    // in its initialiser list; form keys are the runtime's own, so nothing is overridden.
    if (has_layout(name_)) load_layout(name_);
}

Form::~Form() = default;

void Form::Show() {
    app_.show_form(*this);
}
void Form::ShowNoActivate() {
    app_.show_form(*this, false);
}
void Form::Hide() {
    app_.hide_form(*this);
}
void Form::Refresh() {
    app_.present_now(*this);
}

void Form::SetWindowState(WindowState s) {
    if (s == window_state_) return;
    window_state_ = s;
    // Before loading the state is only stored, and the application is not told.
    if (loaded_) app_.form_changed_state(*this);
}

void Form::SetCaption(std::string c) {
    caption_ = std::move(c);
    if (host_window_ != kNoWindow) app_.retitle(host_window_);
}

void Form::SetMousePointer(int p) {
    mouse_pointer_ = p;
    app_.pointer_shape_changed();
}

void Form::SetIcon(Picture p) {
    icon_ = std::move(p);
    // Without a window the icon just waits in icon_; a picture without an image leaves the
    // window's icon untouched.
    if (host_window_ != kNoWindow && icon_.has_image())
        app_.platform().set_window_icon(host_window_, icon_.image());
}

void Form::SetPicture(Picture p) {
    picture_ = std::move(p);
    paint_picture();
}

// The Picture is the form's background: what Cls (and a new BackColor) clears to.
void Form::Cls() {
    // The base clear must come first, or it would wipe the picture just painted.
    Surface::Cls();
    paint_picture();
}

// The place is held in whole pixels, so a size set in twips reads back rounded to a pixel.
double Form::Width() const {
    return screen_rect_.width * kTwipsPerPixel;
}
double Form::Height() const {
    return screen_rect_.height * kTwipsPerPixel;
}
double Form::Left() const {
    return screen_rect_.x * kTwipsPerPixel;
}
double Form::Top() const {
    return screen_rect_.y * kTwipsPerPixel;
}

void Form::SetWidth(double twips) {
    // At least one pixel: SetWidth(0) gives a width of 1. Only the wanted place changes here; the
    // pixel buffer follows in take_place().
    screen_rect_.width = std::max(1, CLng(twips / kTwipsPerPixel));
    if (loaded_) app_.form_changed_state(*this);
}
void Form::SetHeight(double twips) {
    screen_rect_.height = std::max(1, CLng(twips / kTwipsPerPixel));
    if (loaded_) app_.form_changed_state(*this);
}
void Form::Move(double left_twips, double top_twips) {
    screen_rect_.x = CLng(left_twips / kTwipsPerPixel);
    screen_rect_.y = CLng(top_twips / kTwipsPerPixel);
    if (loaded_) app_.form_changed_state(*this);
}

bool Form::take_place(Rect screen_rect, WindowId host) {
    // Compared with the surface's real size, not screen_rect_, which SetWidth and SetHeight may
    // already have changed. A mere move returns false and keeps the pixels.
    const bool resized = screen_rect.width != pixel_width() || screen_rect.height != pixel_height();
    screen_rect_ = screen_rect;
    host_window_ = host;
    if (resized) {
        resize(screen_rect.width, screen_rect.height);
        invalidate();
        // Controls are told last, so their handlers see the new place, host and surface size.
        for (Control* c : control_order_) c->on_form_resized();
    }
    return resized;
}

void Form::paint_picture() {
    if (picture_.has_image()) PaintPicture(picture_, ScaleLeft(), ScaleTop());
}

// Finds nested controls too, since add_control() lists them all in control_order_. Controls given
// to attach_internal() are not in that list and cannot be found. Returns null when name and index
// do not both match.
Control* Form::find_control(std::string_view name, int index) const {
    for (Control* c : control_order_)
        if (c->Name() == name && c->Index() == index) return c;
    return nullptr;
}

Control* Form::require_control(std::string_view name, int index) const {
    if (Control* c = find_control(name, index)) return c;
    // A negative index is left out of the message: index 2 ends in "(2)", index -1 in the bare
    // name.
    throw std::out_of_range(name_ + " has no control " + std::string(name) +
                            (index >= 0 ? "(" + std::to_string(index) + ")" : ""));
}

void Form::for_each_named(std::string_view name, const std::function<void(Control&)>& fn) {
    bool found = false;
    for (Control* c : control_order_)
        if (c->Name() == name) {
            // fn runs while control_order_ is being walked, so it must not add controls to this
            // form: growing the vector would invalidate the loop.
            fn(*c);
            found = true;
        }
    if (!found) throw std::out_of_range(name_ + " has no control " + std::string(name));
}

// Measures against the form's own scale, not a container's, and in single precision: a scale width
// of 100 and a control 30 wide give a left of 35.
void Form::centre_in_scale(Control& c) {
    c.SetLeft((static_cast<float>(ScaleWidth()) - static_cast<float>(c.Width())) / 2);
    c.SetTop((static_cast<float>(ScaleHeight()) - static_cast<float>(c.Height())) / 2);
}

// The form takes ownership in owned_; the other lists hold plain pointers, which stay good because
// the control itself never moves. The order of adding is also the stacking order: later siblings
// are drawn above earlier ones.
Control& Form::add_control(std::unique_ptr<Control> c, Control* container) {
    Control& ref = *c;
    ref.form_ = this;
    ref.container_ = container;
    if (container)
        container->children_.push_back(&ref);
    else
        top_level_.push_back(&ref);
    control_order_.push_back(&ref);
    owned_.push_back(std::move(c));
    // Called only once form, container and lists are in place, so the control can reach them from
    // here.
    ref.sited();
    ref.invalidate();
    return ref;
}

// For a control that is part of another: it gets its form and container but enters no list, so
// ownership stays with the caller, and the form's search, focus, damage and drawing walks do not
// reach it by themselves.
void Form::attach_internal(Control& c, Control* owner) {
    c.form_ = this;
    c.container_ = owner;
    c.sited();
}

namespace {

// Passes the node's entries to apply, which returns false for an unknown key. That, and an
// invalid_argument from a bad value, become a LayoutError naming file and line; other exceptions
// pass through unchanged.
void apply_entries(const Layout& layout, const LayoutNode& node,
                   const std::function<bool(const std::string&, const std::string&)>& apply) {
    const std::string& file = layout.file;
    for (const LayoutEntry& e : effective_entries(layout, node)) {
        bool known = false;
        try {
            known = apply(e.key, e.value);
        } catch (const std::invalid_argument& err) {
            throw LayoutError(file, e.line, e.key + ": " + err.what());
        }
        if (!known) throw LayoutError(file, e.line, node.kind + " has no property " + e.key);
    }
}

// A parent is added, given its properties and told it is loaded before its children are made.
void build_controls(Form& form, const Layout& layout, const LayoutNode& node, Control* container) {
    for (const LayoutNode& child : node.children) {
        Control& c = form.add_layout_control(layout, child, container);
        if (!child.children.empty()) {
            if (!c.is_container())
                throw LayoutError(layout.file, child.line,
                                  child.kind + " cannot hold other controls");
            build_controls(form, layout, child, &c);
        }
    }
}

} // namespace

Control& Form::add_layout_control(const Layout& layout, const LayoutNode& node,
                                  Control* container) {
    ControlMaker make = find_control_kind(node.kind);
    if (!make) throw LayoutError(layout.file, node.line, "unknown control kind " + node.kind);
    // Only the pair of name and index must be unique, so controls may share a name under different
    // indexes.
    if (find_control(node.name, node.index))
        throw LayoutError(layout.file, node.line, "a second control named " + node.name);
    // Added to the form before its properties are applied, so they can rely on form and container;
    // loaded() comes last, when the values are set.
    Control& c = add_control(make(node.name, node.index), container);
    apply_entries(layout, node, [&](const std::string& k, const std::string& v) {
        return c.apply_property(k, v);
    });
    c.loaded();
    return c;
}

void Form::load_layout(std::string_view layout_name) {
    const Layout& layout = find_layout(std::string(layout_name));
    if (layout.root.kind != "Form")
        throw LayoutError(layout.file, layout.root.line, "a window layout starts with Begin Form");
    apply_entries(layout, layout.root,
                  [&](const std::string& k, const std::string& v) { return apply_property(k, v); });
    build_controls(*this, layout, layout.root, nullptr);
}

// Loading stores the values: the window the form will get is placed and titled from them.
const PropertyTable<Form>& Form::properties() {
    // Wraps a change to the pixel rectangle as a property setter: the twips text is converted and
    // written straight to screen_rect_, without the notice SetWidth() or Move() would give.
    auto placed = [](auto place) {
        return
            [place](Form& f, std::string_view v) { place(f.screen_rect_, layout::twips_to_px(v)); };
    };
    // Both tables are built on first use and shared by all forms; the second is given the
    // surface's table as its base.
    static const PropertyTable<Form> surface(prop::surface_properties<Form>());
    static const PropertyTable<Form> table(
        surface, {
                     prop::field<Form>("Caption", &Form::caption_),
                     prop::field<Form>("WindowState", &Form::window_state_),
                     prop::field<Form>("BorderStyle", &Form::border_style_),
                     prop::field<Form>("AutoRedraw", &Form::auto_redraw_),
                     prop::field<Form>("KeyPreview", &Form::KeyPreview),
                     prop::field<Form>("ShowInTaskbar", &Form::ShowInTaskbar),
                     prop::field<Form>("ControlBox", &Form::ControlBox),
                     prop::custom<Form, Form>("StartUpPosition",
                                              [](Form& f, std::string_view v) {
                                                  // Only the value 2 centres the form; other numbers
                                                  // turn centring off.
                                                  f.StartUpCentred = layout::to_number(v) == 2;
                                              }),
                     prop::field<Form>("Tag", &Form::Tag),
                     prop::field<Form>("HelpContextID", &Form::HelpContextID),
                     prop::custom<Form, Form>(
                         "Width", placed([](Rect& r, int px) { r.width = std::max(1, px); })),
                     prop::custom<Form, Form>(
                         "Height", placed([](Rect& r, int px) { r.height = std::max(1, px); })),
                     prop::custom<Form, Form>("Left", placed([](Rect& r, int px) { r.x = px; })),
                     prop::custom<Form, Form>("Top", placed([](Rect& r, int px) { r.y = px; })),
                     prop::field<Form>("MousePointer", &Form::mouse_pointer_),
                     prop::field<Form>("MouseIcon", &Form::mouse_icon_),
                     prop::field<Form>("Icon", &Form::icon_),
                     prop::field<Form>("Picture", &Form::picture_),
                     prop::field<Form>("Enabled", &Form::enabled_),
                 });
    return table;
}

bool Form::apply_property(const std::string& key, const std::string& v) {
    return properties().apply(*this, key, v);
}

void Form::set_focus(Control* c) {
    if (c == focus_) return;
    Control* old = focus_;
    // Changed before the callbacks, so both the control losing focus and the one gaining it
    // already see the new focus. Null clears the focus.
    focus_ = c;
    if (old) old->on_focus_leave();
    if (c) c->on_focus_enter();
}

void Form::focus_next() {
    std::vector<Control*> order;
    for (Control* c : control_order_)
        if (c->can_focus() && c->TabStop && c->shown() && c->effectively_enabled())
            order.push_back(c);
    if (order.empty()) return;
    // Stable, so controls with equal TabIndex keep the order they were added in.
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->TabIndex < b->TabIndex; });
    auto it = std::find(order.begin(), order.end(), focus_);
    // Wraps at the end, and starts at the front when the focused control is absent from the list.
    // With TabIndex 0, 1 and 2, focus goes from 1 to 2 and then to 0.
    set_focus(it == order.end() || std::next(it) == order.end() ? order.front() : *std::next(it));
}

void Form::invalidate_rect(Rect r) {
    pending_damage_ = pending_damage_.united(r);
}

// Returns one rectangle in form pixels around everything to redraw, and resets the pending part. A
// control's damage is in its own coordinates: (0, 0, 5, 5) in a control at (10, 20) becomes (10,
// 20, 5, 5), cut to the control's bounds.
Rect Form::collect_damage() {
    Rect d = pending_damage_.united(take_damage());
    pending_damage_ = {};
    for (Control* c : control_order_) {
        Rect cd = c->take_damage();
        // A control that is not shown has been asked for its damage by now, but adds nothing.
        if (cd.empty() || !c->shown()) continue;
        Rect fb = c->form_bounds();
        d = d.united(cd.translated(fb.x, fb.y).intersected(fb));
    }
    return d.intersected({0, 0, pixel_width(), pixel_height()});
}

// Bounds are relative to the container, so origin moves along with each level. A control is
// rendered before its children, which therefore lie on top, and the clip narrows to its rectangle,
// so children cannot draw outside it. A hidden control hides its whole subtree.
void Form::compose_children(const std::vector<Control*>& list, Image& target, Point origin,
                            Rect clip) {
    for (Control* c : list) {
        if (!c->Visible()) continue;
        Rect r = c->bounds().translated(origin.x, origin.y);
        Rect cclip = clip.intersected(r);
        if (cclip.empty()) continue;
        c->render(target, {r.x, r.y}, cclip);
        if (!c->children().empty()) compose_children(c->children(), target, {r.x, r.y}, cclip);
    }
}

void Form::compose(Image& target, Point origin, Rect clip) {
    const Image& own = std::as_const(*this).image(); // reading is no drawing
    // From target to form coordinates, cut to the image, and back again in area. With origin (100,
    // 50), clip (90, 40, 30, 30) and a large enough form, src is (0, 0, 20, 20) and area is (100,
    // 50, 20, 20).
    Rect src = clip.translated(-origin.x, -origin.y).intersected(own.rect());
    if (src.empty()) return;
    const Rect area = clip.intersected(src.translated(origin.x, origin.y));
    // What lies under the topmost opaque control covering the whole area is not composed:
    // a large flashing box costs its own fill and no copy of what it hides.
    auto first = top_level_.begin();
    bool covered = false;
    // Walks from the topmost control down and stops at the first that covers area alone; two
    // controls covering it side by side do not count. If none does, first stays at the beginning
    // and everything is composed.
    for (auto it = top_level_.end(); it != top_level_.begin() && !covered;) {
        const Control* c = *--it;
        covered = c->Visible() && c->opaque() &&
                  c->bounds().translated(origin.x, origin.y).intersected(area) == area;
        if (covered) first = it;
    }
    // A form whose pixels live in the window's own buffer is there already.
    if (!covered && own.data() != target.data())
        target.blit(own, src, origin.x + src.x, origin.y + src.y);
    compose_children({first, top_level_.end()}, target, origin, area);
}

namespace {
// Searches from the topmost control down, children before their container, with p made relative at
// each level. A control that takes no pointer, and has no child that does, lets the search go on
// to what lies beneath it.
Control* hit(const std::vector<Control*>& list, Point p) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Control* c = *it;
        if (!c->Visible() || !c->bounds().contains(p)) continue;
        if (Control* inner = hit(c->children(), {p.x - c->bounds().x, p.y - c->bounds().y}))
            return inner;
        if (c->takes_pointer()) return c;
    }
    return nullptr;
}
} // namespace

// p is in form pixels; null means no control takes the pointer there.
Control* Form::control_at(Point p) const {
    return hit(top_level_, p);
}

} // namespace vx

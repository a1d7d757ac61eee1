// The button's properties: creation values, setters and what each does besides storing.
#include "widgets/MultiButton.h"

#include "runtime/form.h"
#include "runtime/layout.h"
#include "widgets/modUserControlHelper.h"

#include <stdexcept>

namespace vx {

// Builds a button in its default state and, through the setters below, changes its appearance
// while it runs. A setter stores the value, then usually ends in changed(), which repaints if
// asked and afterwards raises PropertyChanged with the property's name. Checking a button also
// goes through UncheckSiblings(), so one setter can change another control. Loading a saved layout
// bypasses these setters and writes the fields directly. A control started as Saved therefore
// holds back resize painting until loaded() clears loading_.
MultiButton::MultiButton(std::string name, int index, Start start)
    : Control(kTypeName, std::move(name), index),
      // A new control's caption is black; a saved one without the entry has button text.
      fore_(start == Start::New ? Colour{0} : sys::ButtonText), loading_(start == Start::Saved) {
    // IsMouseOver() compares pixel offsets with this surface's ScaleWidth and ScaleHeight, so the
    // scale must stay in pixels.
    surface_.SetScaleMode(ScaleMode::Pixels);
    surface_.SetBackColor(sys::ButtonFace);
    timCheck_.SetInterval(kCheckInterval);
    // The timer is idle until a hover or click starts it; on_check_tick() stops it again once the
    // pointer has left.
    timCheck_.SetEnabled(false);
    timCheck_.Tick = [this] { on_check_tick(); };
    Control::SetAccessKeys(GetAccessKey(caption_));
}

MultiButton::~MultiButton() = default;

// A font set before the control joins its window survives, because font_set_ is then already true.
void MultiButton::sited() {
    // The host window's font is both the new value and the saved default.
    if (!font_set_) surface_.SetFont(form()->Font());
    form()->attach_internal(timCheck_, this);
}

void MultiButton::on_unload() {
    timCheck_.on_unload();
}

// --- setters -------------------------------------------------------------------------------

void MultiButton::changed(const char* property, bool redraw) {
    // Painting comes first, so a PropertyChanged handler finds the new value stored and the image
    // already updated.
    if (redraw) RedrawControl();
    PropertyChanged(property);
}

void MultiButton::set_colour(Colour& field, Colour c, const char* property, bool redraw) {
    field = c;
    changed(property, redraw);
}

// The base class stores the state first, so the repaint sees the new one.
void MultiButton::SetEnabled(bool e) {
    Control::SetEnabled(e);
    changed("Enabled", true);
}

void MultiButton::SetFont(const FontSpec& f) {
    surface_.SetFont(f);
    font_set_ = true;
    changed("Font", true);
}

void MultiButton::SetForeColor(Colour c) {
    set_colour(fore_, c, "ForeColor", true);
}

void MultiButton::SetMousePointer(int p) {
    Control::SetMousePointer(p);
    changed("MousePointer", false);
}

// Leaving out the name clears the old one, and save_properties() then throws if the picture has an
// image.
void MultiButton::SetPicture(Picture p, std::string name) {
    picture_ = std::move(p);
    picture_name_ = std::move(name);
    changed("Picture", true);
}

void MultiButton::SetPicture(const std::string& embedded_name) {
    // to_picture() reads layout value text, hence the quoting; the plain name is kept for saving.
    SetPicture(layout::to_picture(layout::quote(embedded_name)), embedded_name);
}

void MultiButton::SetBorderColor(Colour c) {
    set_colour(border_, c, "BorderColor", true);
}
void MultiButton::SetFillColor(Colour c) {
    set_colour(fill_, c, "FillColor", true);
}

void MultiButton::SetCaption(std::string c) {
    caption_ = std::move(c);
    SetAccessKeys(GetAccessKey(caption_));
    changed("Caption", true);
}

void MultiButton::SetHoverForeColor(Colour c) {
    set_colour(hover_fore_, c, "HoverForeColor", false);
}

// Switching this off during a hover leaves mMouseOver set until the timer sees the pointer leave.
void MultiButton::SetRedrawOnHover(bool r) {
    redraw_on_hover_ = r;
    changed("RedrawOnHover", false);
}

void MultiButton::SetHoverFillColor(Colour c) {
    set_colour(hover_fill_, c, "HoverFillColor", false);
}
void MultiButton::SetHoverBorderColor(Colour c) {
    set_colour(hover_border_, c, "HoverBorderColor", false);
}

void MultiButton::SetAlignment(int32_t a) {
    alignment_ = a;
    changed("Alignment", true);
}

void MultiButton::SetPictureAlignment(int32_t a) {
    picture_alignment_ = a;
    changed("PictureAlignment", true);
}

void MultiButton::SetActiveBorderColor(Colour c) {
    set_colour(active_border_, c, "ActiveBorderColor", false);
}
void MultiButton::SetActiveForeColor(Colour c) {
    set_colour(active_fore_, c, "ActiveForeColor", false);
}
void MultiButton::SetActiveFillColor(Colour c) {
    set_colour(active_fill_, c, "ActiveFillColor", false);
}

void MultiButton::SetMouseIcon(Picture p, std::string name) {
    Control::SetMouseIcon(std::move(p));
    mouse_icon_name_ = std::move(name);
    changed("MouseIcon", false);
}

// A frame's caption sits in its top or bottom border, never in the middle.
void MultiButton::SetVerticalAlignment(int32_t v) {
    // The test uses the current mode: in a frame 1 becomes 0 while 2 stays 2, and in other modes 1
    // is kept.
    vertical_alignment_ = button_mode_ == button_mode::Frame && v == 1 ? 0 : v;
    changed("VerticalAlignment", true);
}

void MultiButton::SetValue(bool v) {
    value_ = v;
    // The sibling is switched off through SetValue(false), which skips this step, so the calls
    // cannot recurse further.
    if (v) UncheckSiblings();
    changed("Value", true);
}

void MultiButton::SetCheckedBorderColor(Colour c) {
    set_colour(checked_border_, c, "CheckedBorderColor", true);
}
void MultiButton::SetCheckedFillColor(Colour c) {
    set_colour(checked_fill_, c, "CheckedFillColor", true);
}
void MultiButton::SetCheckedForeColor(Colour c) {
    set_colour(checked_fore_, c, "CheckedForeColor", true);
}

// Setting the current mode again still clears the value. Leaving Frame does not restore the
// alignment or hover setting that entering it changed.
void MultiButton::SetButtonMode(int32_t m) {
    if (m == button_mode::Frame) {
        if (vertical_alignment_ == 1) {
            vertical_alignment_ = 0;
            // Raised before button_mode_ is assigned, so a handler still reads the old mode here.
            PropertyChanged("VerticalAlignment");
        }
        redraw_on_hover_ = false;
        PropertyChanged("RedrawOnHover");
    }
    button_mode_ = m;
    // A mode change starts unchecked, without touching the option group.
    value_ = false;
    RedrawControl();
    PropertyChanged("ButtonMode");
    PropertyChanged("Value");
}

// Only the name is stored; UncheckSiblings() compares names exactly and treats an empty one as no
// group.
void MultiButton::SetOptionName(std::string n) {
    option_name_ = std::move(n);
    changed("OptionName", false);
}

void MultiButton::SetCheckedPicture(Picture p, std::string name) {
    checked_picture_ = std::move(p);
    checked_picture_name_ = std::move(name);
    changed("CheckedPicture", true);
}

void MultiButton::SetCheckedPicture(const std::string& embedded_name) {
    SetCheckedPicture(layout::to_picture(layout::quote(embedded_name)), embedded_name);
}

// The surface holds this colour itself, so there is no field to pass to set_colour().
void MultiButton::SetBackColor(Colour c) {
    surface_.SetBackColor(c);
    changed("BackColor", true);
}

void MultiButton::SetCornerRadius(int16_t r) {
    // Unlike the other setters, an equal value returns early, with neither repaint nor
    // PropertyChanged.
    if (r == corner_radius_) return;
    corner_radius_ = r;
    changed("CornerRadius", true);
}

void MultiButton::SetBorderStyle(int32_t s) {
    border_style_ = s;
    changed("BorderStyle", true);
}

void MultiButton::SetOwnerDrawn(bool o) {
    owner_drawn_ = o;
    changed("OwnerDrawn", true);
}

} // namespace vx

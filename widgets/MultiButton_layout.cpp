// The button in saved window layouts: 30 keys in a fixed order, each with its saved
// default; saving leaves defaults out, loading stores values without painting, without the
// option-group step and without the setters' other effects.
#include "widgets/MultiButton.h"

#include "runtime/form.h"
#include "runtime/layout.h"
#include "runtime/property_table.h"
#include "widgets/modUserControlHelper.h"

#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vx {

namespace {

std::string picture_text(const Picture& p, const std::string& name) {
    if (!p.has_image()) return layout::quote("");
    if (name.empty())
        throw std::logic_error("a picture without an embedded name cannot be saved in a layout");
    return layout::quote(name);
}

std::string no_text(const Control&) {
    return layout::quote("");
}

// A saved entry whose value and default are read through functions rather than one field.
Property<Control> saved_by(std::string name, Property<Control>::Text current,
                           Property<Control>::Text saved_default, Property<Control>::Load load) {
    return {std::move(name), std::move(load), std::move(current), std::move(saved_default)};
}

const MultiButton& button(const Control& c) {
    return static_cast<const MultiButton&>(c);
}

} // namespace

// Integers are whole numbers in a saved layout: a fraction is a fault, not rounded away.
const PropertyTable<Control>& MultiButton::properties() const {
    using prop::saved;
    auto integer = [](std::string name, auto member, auto saved_default) {
        using Int = std::remove_reference_t<decltype(std::declval<MultiButton&>().*member)>;
        return saved(std::move(name), member, static_cast<Int>(saved_default),
                     &layout::to_whole<Int>);
    };
    // A picture is saved by its embedded name, which loading keeps beside it.
    auto picture = [](std::string name, Picture MultiButton::*pic,
                      std::string MultiButton::*pic_name) {
        return saved_by(
            std::move(name),
            [pic, pic_name](const Control& c) {
                return picture_text(button(c).*pic, button(c).*pic_name);
            },
            no_text,
            [pic, pic_name](Control& c, std::string_view v) {
                auto& b = static_cast<MultiButton&>(c);
                b.*pic = layout::to_picture(v);
                b.*pic_name = layout::to_string(v);
            });
    };
    static const PropertyTable<Control> table(
        Control::properties(),
        {
            saved_by(
                "Enabled", [](const Control& c) { return layout::bool_text(c.Enabled()); },
                [](const Control&) { return layout::bool_text(true); },
                [](Control& c, std::string_view v) {
                    c.Control::properties().apply(c, "Enabled", v);
                }),
            saved_by(
                "Font", [](const Control& c) { return layout::font_text(button(c).Font()); },
                [](const Control& c) {
                    return layout::font_text(c.form() ? c.form()->Font() : FontSpec{});
                },
                [](Control& c, std::string_view v) {
                    auto& b = static_cast<MultiButton&>(c);
                    b.surface_.SetFont(layout::to_font(v));
                    b.font_set_ = true;
                }),
            saved("ForeColor", &MultiButton::fore_, sys::ButtonText),
            saved_by(
                "MousePointer", [](const Control& c) { return std::to_string(c.MousePointer()); },
                [](const Control&) { return std::string("0"); },
                [](Control& c, std::string_view v) {
                    c.Control::SetMousePointer(layout::to_whole<int16_t>(v));
                }),
            picture("Picture", &MultiButton::picture_, &MultiButton::picture_name_),
            saved("BorderColor", &MultiButton::border_, sys::ButtonShadow),
            saved("FillColor", &MultiButton::fill_, sys::ButtonFace),
            saved("Caption", &MultiButton::caption_, "MultiButton"),
            saved("HoverForeColor", &MultiButton::hover_fore_, sys::WindowText),
            saved("RedrawOnHover", &MultiButton::redraw_on_hover_, true),
            saved("HoverFillColor", &MultiButton::hover_fill_, sys::ButtonFace),
            saved("HoverBorderColor", &MultiButton::hover_border_, sys::WindowText),
            integer("Alignment", &MultiButton::alignment_, 2),
            integer("PictureAlignment", &MultiButton::picture_alignment_, 0),
            saved("ActiveBorderColor", &MultiButton::active_border_, Colour{0x00FFFFFF}),
            saved("ActiveForeColor", &MultiButton::active_fore_, sys::WindowText),
            saved("ActiveFillColor", &MultiButton::active_fill_, sys::ButtonFace),
            saved_by(
                "MouseIcon",
                [](const Control& c) {
                    return picture_text(c.MouseIcon(), button(c).mouse_icon_name_);
                },
                no_text,
                [](Control& c, std::string_view v) {
                    auto& b = static_cast<MultiButton&>(c);
                    b.Control::SetMouseIcon(layout::to_picture(v));
                    b.mouse_icon_name_ = layout::to_string(v);
                }),
            integer("VerticalAlignment", &MultiButton::vertical_alignment_, 1),
            saved("Value", &MultiButton::value_, false),
            saved("CheckedBorderColor", &MultiButton::checked_border_, sys::WindowBackground),
            saved("CheckedFillColor", &MultiButton::checked_fill_, sys::ButtonFace),
            saved("CheckedForeColor", &MultiButton::checked_fore_, sys::WindowText),
            integer("ButtonMode", &MultiButton::button_mode_, 0),
            saved("OptionName", &MultiButton::option_name_, ""),
            picture("CheckedPicture", &MultiButton::checked_picture_,
                    &MultiButton::checked_picture_name_),
            saved_by(
                "BackColor",
                [](const Control& c) { return layout::colour_text(button(c).BackColor()); },
                [](const Control&) { return layout::colour_text(sys::ButtonFace); },
                [](Control& c, std::string_view v) {
                    static_cast<MultiButton&>(c).surface_.SetBackColor(layout::to_colour(v));
                }),
            integer("CornerRadius", &MultiButton::corner_radius_, 0),
            integer("BorderStyle", &MultiButton::border_style_, 0),
            saved("OwnerDrawn", &MultiButton::owner_drawn_, false),
        });
    return table;
}

std::vector<std::pair<std::string, std::string>> MultiButton::save_properties() const {
    return properties().save(*this);
}

namespace {
// The index of key among the button's own keys, or -1.
int own_index(const PropertyTable<Control>& table, const std::string& key) {
    const auto& own = table.own();
    for (size_t i = 0; i < own.size(); ++i)
        if (own[i].name == key) return static_cast<int>(i);
    return -1;
}
} // namespace

bool MultiButton::apply_property(const std::string& key, const std::string& value) {
    const auto& table = properties();
    const int i = own_index(table, key);
    if (i < 0) return Control::apply_property(key, value);
    const auto& entry = table.own()[static_cast<size_t>(i)];
    // A control set up in code stores the entry at once, as a freshly loaded one would.
    if (!loading_) {
        entry.load(*this, value);
        SetAccessKeys(GetAccessKey(caption_));
        return true;
    }
    // Parse now, so a malformed entry is reported with its own line; store in key order
    // once every entry is known.
    MultiButton scratch("scratch", -1, Start::Saved);
    entry.load(scratch, value);
    pending_.resize(table.own().size());
    pending_[static_cast<size_t>(i)] = value;
    return true;
}

void MultiButton::loaded() {
    if (!loading_) return;
    const auto& keys = properties().own();
    pending_.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        if (pending_[i]) keys[i].load(*this, *pending_[i]);
        // The access key follows the caption read so far, right after the picture alignment.
        if (keys[i].name == "PictureAlignment") SetAccessKeys(GetAccessKey(caption_));
    }
    pending_.clear();
    loading_ = false;
    // The resize that came with the layout's placement paints once everything is known.
    if (resized_while_loading_) {
        resized_while_loading_ = false;
        on_resized();
    }
}

} // namespace vx

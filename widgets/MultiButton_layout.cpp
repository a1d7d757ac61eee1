// The button in saved window layouts: 30 keys in a fixed order, each with its saved
// default; saving leaves defaults out, loading stores values without painting, without the
// option-group step and without the setters' other effects.
#include "widgets/MultiButton.h"

#include "runtime/form.h"
#include "runtime/layout.h"
#include "runtime/rounding.h"
#include "widgets/modUserControlHelper.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vx {

namespace {

template <class Int> Int to_integer(std::string_view text) {
    const double d = layout::to_number(text);
    if (d != std::floor(d)) throw std::invalid_argument("not a whole number: " + std::string(text));
    if (d < std::numeric_limits<Int>::min() || d > std::numeric_limits<Int>::max())
        throw std::invalid_argument("out of range: " + std::string(text));
    return round_to<Int>(d);
}

std::string bool_text(bool b) {
    return b ? "True" : "False";
}

std::string picture_text(const Picture& p, const std::string& name) {
    if (!p.has_image()) return layout::quote("");
    if (name.empty())
        throw std::logic_error("a picture without an embedded name cannot be saved in a layout");
    return layout::quote(name);
}

} // namespace

struct MultiButtonKeys {
    using Text = std::string (*)(const MultiButton&);
    using Load = void (*)(MultiButton&, std::string_view);
    struct Key {
        const char* name;
        Text current;       // the value as layout text
        Text saved_default; // the same for the saved default
        Load load;          // parses and stores directly; throws std::invalid_argument
    };

    static std::string host_font(const MultiButton& b) {
        return layout::font_text(b.form() ? b.form()->Font() : FontSpec{});
    }

    // Keys of one kind: the field they live in and their saved default.
    template <auto F, Colour D> static Key colour(const char* name) {
        return {name, [](const MultiButton& b) { return layout::colour_text(b.*F); },
                [](const MultiButton&) { return layout::colour_text(D); },
                [](MultiButton& b, std::string_view v) { b.*F = layout::to_colour(v); }};
    }
    template <auto F, auto D> static Key integer(const char* name) {
        using Int = std::remove_reference_t<decltype(std::declval<MultiButton&>().*F)>;
        return {name, [](const MultiButton& b) { return std::to_string(b.*F); },
                [](const MultiButton&) { return std::to_string(D); },
                [](MultiButton& b, std::string_view v) { b.*F = to_integer<Int>(v); }};
    }
    template <auto F, bool D> static Key boolean(const char* name) {
        return {name, [](const MultiButton& b) { return bool_text(b.*F); },
                [](const MultiButton&) { return bool_text(D); },
                [](MultiButton& b, std::string_view v) { b.*F = layout::to_bool(v); }};
    }
    template <auto F> static Key text(const char* name, Text saved_default) {
        return {name, [](const MultiButton& b) { return layout::quote(b.*F); }, saved_default,
                [](MultiButton& b, std::string_view v) { b.*F = layout::to_string(v); }};
    }
    template <auto F, auto N> static Key picture(const char* name) {
        return {name, [](const MultiButton& b) { return picture_text(b.*F, b.*N); }, no_text,
                [](MultiButton& b, std::string_view v) {
                    b.*F = layout::to_picture(v);
                    b.*N = layout::to_string(v);
                }};
    }
    static std::string no_text(const MultiButton&) { return layout::quote(""); }

    static const std::array<Key, 30>& keys() {
        static const std::array<Key, 30> table = {{
            {"Enabled", [](const MultiButton& b) { return bool_text(b.Enabled()); },
             [](const MultiButton&) { return bool_text(true); },
             [](MultiButton& b, std::string_view v) {
                 b.Control::apply_property("Enabled", std::string(v));
             }},
            {"Font", [](const MultiButton& b) { return layout::font_text(b.surface_.Font()); },
             host_font,
             [](MultiButton& b, std::string_view v) {
                 b.surface_.SetFont(layout::to_font(v));
                 b.font_set_ = true;
             }},
            colour<&MultiButton::fore_, sys::ButtonText>("ForeColor"),
            {"MousePointer", [](const MultiButton& b) { return std::to_string(b.MousePointer()); },
             [](const MultiButton&) { return std::string("0"); },
             [](MultiButton& b, std::string_view v) {
                 b.Control::SetMousePointer(to_integer<int16_t>(v));
             }},
            picture<&MultiButton::picture_, &MultiButton::picture_name_>("Picture"),
            colour<&MultiButton::border_, sys::ButtonShadow>("BorderColor"),
            colour<&MultiButton::fill_, sys::ButtonFace>("FillColor"),
            text<&MultiButton::caption_>(
                "Caption", [](const MultiButton&) { return layout::quote("MultiButton"); }),
            colour<&MultiButton::hover_fore_, sys::WindowText>("HoverForeColor"),
            boolean<&MultiButton::redraw_on_hover_, true>("RedrawOnHover"),
            colour<&MultiButton::hover_fill_, sys::ButtonFace>("HoverFillColor"),
            colour<&MultiButton::hover_border_, sys::WindowText>("HoverBorderColor"),
            integer<&MultiButton::alignment_, 2>("Alignment"),
            integer<&MultiButton::picture_alignment_, 0>("PictureAlignment"),
            colour<&MultiButton::active_border_, Colour{0x00FFFFFF}>("ActiveBorderColor"),
            colour<&MultiButton::active_fore_, sys::WindowText>("ActiveForeColor"),
            colour<&MultiButton::active_fill_, sys::ButtonFace>("ActiveFillColor"),
            {"MouseIcon",
             [](const MultiButton& b) { return picture_text(b.MouseIcon(), b.mouse_icon_name_); },
             no_text,
             [](MultiButton& b, std::string_view v) {
                 b.Control::SetMouseIcon(layout::to_picture(v));
                 b.mouse_icon_name_ = layout::to_string(v);
             }},
            integer<&MultiButton::vertical_alignment_, 1>("VerticalAlignment"),
            boolean<&MultiButton::value_, false>("Value"),
            colour<&MultiButton::checked_border_, sys::WindowBackground>("CheckedBorderColor"),
            colour<&MultiButton::checked_fill_, sys::ButtonFace>("CheckedFillColor"),
            colour<&MultiButton::checked_fore_, sys::WindowText>("CheckedForeColor"),
            integer<&MultiButton::button_mode_, 0>("ButtonMode"),
            text<&MultiButton::option_name_>("OptionName", no_text),
            picture<&MultiButton::checked_picture_, &MultiButton::checked_picture_name_>(
                "CheckedPicture"),
            {"BackColor", [](const MultiButton& b) { return layout::colour_text(b.BackColor()); },
             [](const MultiButton&) { return layout::colour_text(sys::ButtonFace); },
             [](MultiButton& b, std::string_view v) {
                 b.surface_.SetBackColor(layout::to_colour(v));
             }},
            integer<&MultiButton::corner_radius_, 0>("CornerRadius"),
            integer<&MultiButton::border_style_, 0>("BorderStyle"),
            boolean<&MultiButton::owner_drawn_, false>("OwnerDrawn"),
        }};
        return table;
    }

    static int find(const std::string& key) {
        const auto& k = keys();
        for (size_t i = 0; i < k.size(); ++i)
            if (key == k[i].name) return static_cast<int>(i);
        return -1;
    }
};

std::vector<std::pair<std::string, std::string>> MultiButton::save_properties() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& key : MultiButtonKeys::keys()) {
        std::string text = key.current(*this);
        if (text != key.saved_default(*this)) out.emplace_back(key.name, std::move(text));
    }
    return out;
}

bool MultiButton::apply_property(const std::string& key, const std::string& value) {
    const int i = MultiButtonKeys::find(key);
    if (i < 0) return Control::apply_property(key, value);
    // A control set up in code stores the entry at once, as a freshly loaded one would.
    if (!loading_) {
        MultiButtonKeys::keys()[static_cast<size_t>(i)].load(*this, value);
        SetAccessKeys(GetAccessKey(caption_));
        return true;
    }
    // Parse now, so a malformed entry is reported with its own line; store in key order
    // once every entry is known.
    MultiButton scratch("scratch", -1, Start::Saved);
    MultiButtonKeys::keys()[static_cast<size_t>(i)].load(scratch, value);
    pending_.resize(MultiButtonKeys::keys().size());
    pending_[static_cast<size_t>(i)] = value;
    return true;
}

void MultiButton::loaded() {
    if (!loading_) return;
    const auto& keys = MultiButtonKeys::keys();
    pending_.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        if (pending_[i]) keys[i].load(*this, *pending_[i]);
        // The access key follows the caption read so far, right after the picture alignment.
        if (std::string_view(keys[i].name) == "PictureAlignment")
            SetAccessKeys(GetAccessKey(caption_));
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

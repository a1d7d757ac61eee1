#pragma once
// Layout properties, declared once per class in a table. An entry names a key and says how
// its value text is read and stored; for the kinds a layout is saved from, it also writes
// the value back and gives its saved default. A class's table extends its base class's:
// a key is looked up among the class's own entries first, then the base's, so a class can
// also redefine a key of its base. A key in no table is unknown, and the layout loader
// reports it with its line.
//
//   const PropertyTable<Control>& Label::properties() const {
//       static const PropertyTable<Control> table(LightControl::properties(), {
//           prop::set("Caption", &Label::SetCaption),   // reader chosen by the setter's type
//           prop::field("Visible", &Control::visible_), // stored without the setter's effects
//       });
//       return table;
//   }
#include "layout.h"
#include "surface.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vx {

class Control;

template <class Root> struct Property {
    using Load = std::function<void(Root&, std::string_view)>;
    using Text = std::function<std::string(const Root&)>;
    std::string name;
    Load load;               // reads the value text and stores it; throws std::invalid_argument
    Text save = {};          // the value as layout text; empty for keys that are not saved
    Text saved_default = {}; // the text a saved layout leaves out
};

template <class Root> class PropertyTable {
public:
    using Entry = Property<Root>;
    explicit PropertyTable(std::vector<Entry> own) : own_(std::move(own)) {}
    PropertyTable(const PropertyTable& base, std::vector<Entry> own)
        : own_(std::move(own)), base_(&base) {}
    PropertyTable(const PropertyTable&) = delete;
    PropertyTable& operator=(const PropertyTable&) = delete;

    const Entry* find(std::string_view key) const {
        auto it =
            std::find_if(own_.begin(), own_.end(), [&](const Entry& e) { return e.name == key; });
        if (it != own_.end()) return &*it;
        return base_ ? base_->find(key) : nullptr;
    }
    // False for a key in no table of the chain.
    bool apply(Root& obj, std::string_view key, std::string_view value) const {
        const Entry* e = find(key);
        if (!e) return false;
        e->load(obj, value);
        return true;
    }
    // (key, value text) of each saved key whose value differs from its saved default: the
    // base's keys first, each table in its own order.
    std::vector<std::pair<std::string, std::string>> save(const Root& obj) const {
        std::vector<std::pair<std::string, std::string>> out;
        if (base_) out = base_->save(obj);
        for (const Entry& e : own_) {
            if (!e.save) continue;
            std::string text = e.save(obj);
            if (text != e.saved_default(obj)) out.emplace_back(e.name, std::move(text));
        }
        return out;
    }
    // The class's own entries, in their order.
    const std::vector<Entry>& own() const { return own_; }

private:
    std::vector<Entry> own_;
    const PropertyTable* base_ = nullptr;
};

namespace prop {

// The one place a layout value text becomes a typed value, chosen by the type.
template <class T> T read(std::string_view v) {
    if constexpr (std::is_same_v<T, bool>)
        return layout::to_bool(v);
    else if constexpr (std::is_same_v<T, Colour>)
        return layout::to_colour(v);
    else if constexpr (std::is_same_v<T, int>)
        return layout::to_int(v);
    else if constexpr (std::is_same_v<T, double>)
        return layout::to_number(v);
    else if constexpr (std::is_enum_v<T>)
        return static_cast<T>(layout::to_int(v));
    else if constexpr (std::is_same_v<T, std::string>)
        return layout::to_string(v);
    else if constexpr (std::is_same_v<T, FontSpec>)
        return layout::to_font(v);
    else
        return layout::to_picture(v);
}

// The inverse, for saving.
template <class T> std::string write(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return layout::bool_text(value);
    else if constexpr (std::is_same_v<T, Colour>)
        return layout::colour_text(value);
    else if constexpr (std::is_integral_v<T>)
        return std::to_string(value);
    else if constexpr (std::is_same_v<T, std::string>)
        return layout::quote(value);
    else
        return layout::font_text(value);
}

// An enum read as a number and brought into [Lo, Hi].
template <class E, int Lo, int Hi> E clamped(std::string_view v) {
    return static_cast<E>(std::clamp(layout::to_int(v), Lo, Hi));
}

// Entries for the table of Root. Self is the class the entry works on when the member
// belongs to a second base of it (a picture box's Surface setters).

// Passes the value to a setter, read as the setter's parameter type or by reader.
template <class Root = Control, class Self = void, class C, class Arg,
          class Reader = std::nullptr_t>
Property<Root> set(std::string name, void (C::*setter)(Arg), Reader reader = nullptr) {
    using S = std::conditional_t<std::is_void_v<Self>, C, Self>;
    using T = std::decay_t<Arg>;
    return {std::move(name), [setter, reader](Root& obj, std::string_view v) {
                if constexpr (std::is_null_pointer_v<Reader>) {
                    (void)reader; // clang warns of a capture that one branch does not use
                    (static_cast<S&>(obj).*setter)(read<T>(v));
                } else {
                    (static_cast<S&>(obj).*setter)(reader(v));
                }
            }};
}

// Stores the value straight into a member, without a setter's effects.
template <class Root = Control, class C, class T>
Property<Root> field(std::string name, T C::*member) {
    return {std::move(name),
            [member](Root& obj, std::string_view v) { static_cast<C&>(obj).*member = read<T>(v); }};
}

// A member stored as read and saved unless it equals saved_default.
template <class Root = Control, class C, class T, class Reader = T (*)(std::string_view)>
Property<Root> saved(std::string name, T C::*member, std::type_identity_t<T> saved_default,
                     Reader reader = &read<T>) {
    return {std::move(name),
            [member, reader](Root& obj, std::string_view v) {
                static_cast<C&>(obj).*member = reader(v);
            },
            [member](const Root& obj) { return write(static_cast<const C&>(obj).*member); },
            [saved_default](const Root&) { return write(saved_default); }};
}

// Anything else: load(self, value text).
template <class C, class Root = Control, class F> Property<Root> custom(std::string name, F load) {
    return {std::move(name),
            [load](Root& obj, std::string_view v) { load(static_cast<C&>(obj), v); }};
}

// The drawing state every surface (a form, a picture box) takes from its layout.
template <class Root, class Self = Root> std::vector<Property<Root>> surface_properties() {
    return {
        set<Root, Self>("BackColor", &Surface::SetBackColor),
        set<Root, Self>("ForeColor", &Surface::SetForeColor),
        set<Root, Self>("FillColor", &Surface::SetFillColor),
        set<Root, Self>("FillStyle", &Surface::SetFillStyle),
        set<Root, Self>("DrawWidth", &Surface::SetDrawWidth),
        set<Root, Self>("ScaleMode", &Surface::SetScaleMode),
        set<Root, Self>("Font", &Surface::SetFont),
        set<Root, Self>("FontTransparent", &Surface::SetFontTransparent),
    };
}

} // namespace prop
} // namespace vx

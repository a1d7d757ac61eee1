/*
 * Turns the state of option buttons into values to draw with: a screen goes from the checked index
 * to its caption and on to a number, or from an index to a colour.
 */
#include "patterns/panel_options.h"

#include "runtime/form.h"
#include "widgets/MultiButton.h"

#include <cctype>

namespace vx {

std::optional<int> first_checked(const Form& form, std::string_view name) {
    for (int i = 0;; ++i) {
        // The first missing index ends the search, so members after a gap in the numbering are not
        // seen.
        const Control* c = form.find_control(name, i);
        if (!c) return std::nullopt;
        const auto* b = dynamic_cast<const MultiButton*>(c);
        // A control of another type is passed over but does not end the array.
        if (b && b->Value()) return i;
    }
}

std::string_view option_caption(const Form& form, std::string_view name, int index) {
    return form.ctl<MultiButton>(name, index).Caption();
}

double leading_number(std::string_view text, size_t chars) {
    text = text.substr(0, chars);
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    double sign = 1;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) sign = text[i++] == '-' ? -1 : 1;
    double value = 0;
    auto digit = [&](size_t k) {
        return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));
    };
    for (; digit(i); ++i) value = value * 10 + (text[i] - '0');
    // The loop's first ++i steps over the point: "2.5" gives 2 + 5 * 0.1.
    if (i < text.size() && text[i] == '.')
        for (double scale = 0.1; digit(++i); scale /= 10) value += (text[i] - '0') * scale;
    return sign * value;
}

std::optional<Colour> option_colour(int index) {
    constexpr Colour kColours[] = {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0),
                                   RGB(0, 0, 255)};
    if (index < 0 || index > 3) return std::nullopt;
    return kColours[index];
}

} // namespace vx

#pragma once
// What the pattern screens read back from their options panels: which member of an option
// array is checked, the number a caption starts with, and the four line colours.
#include "runtime/colour.h"

#include <optional>
#include <string_view>

namespace vx {

class Form;

// The lowest index of the control array `name` whose button is checked; empty when none is.
std::optional<int> first_checked(const Form& form, std::string_view name);

// The caption of member `index` of the control array `name`.
std::string_view option_caption(const Form& form, std::string_view name, int index);

// The classic Val of the first `chars` characters of text: leading blanks skipped, then an
// optional sign and digits with an optional decimal part; 0 when no number starts there
// ("12 Point" gives 12 for two characters, "8 Point" 8, "Single" 0).
double leading_number(std::string_view text, size_t chars);

// The colour options' colours by index: 0 white, 1 red, 2 green, 3 blue; empty for any
// other index, which leaves the drawing colour as it was.
std::optional<Colour> option_colour(int index);

} // namespace vx

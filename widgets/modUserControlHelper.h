#pragma once
// The access key that a button caption marks with "&", shared by the program's own controls.
#include <string>
#include <string_view>

namespace vx {

// The access key a caption marks with "&": the character after the first "&", or "" when
// the caption has none, ends in that "&", or contains "&&" anywhere (a literal ampersand).
std::string GetAccessKey(std::string_view strText);

} // namespace vx

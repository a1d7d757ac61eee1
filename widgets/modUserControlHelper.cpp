#include "widgets/modUserControlHelper.h"

namespace vx {

std::string GetAccessKey(std::string_view strText) {
    if (strText.empty()) return "";
    // A caption showing an ampersand gets no key at all, even if a single "&" is there too.
    if (strText.find("&&") != std::string_view::npos) return "";
    const auto amp = strText.find('&');
    if (amp == std::string_view::npos || amp + 1 == strText.size()) return "";
    return std::string(1, strText[amp + 1]);
}

} // namespace vx

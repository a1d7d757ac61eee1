#pragma once
// A message's text as SDL's boxes want it.
#include <string>

namespace vx {

// The program writes classic line breaks, CR LF or a CR alone; SDL's boxes break only at LF
// and would show a CR as a stray glyph (and lose the break).
std::string message_box_text(const std::string& text);

} // namespace vx

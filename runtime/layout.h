#pragma once
// Window layouts are data: a text per window naming its controls and their (key, value)
// entries, embedded into the program at build time.
//
//   # comment
//   Begin Form frmMain
//      Caption = " Vexilune "
//      Begin MultiButton cmd(0)
//         Left = 0
//         ForeColor = &H00FFFFFF&
//         Font = "MS Sans Serif", 8.25, Bold
//      End
//   End
//
// Values: numbers, colours (&HBBGGRR&, 0xBBGGRR or decimal), True/False, texts in double
// quotes ("" inside stands for one quote; pieces joined by & with vbCr, vbLf, vbCrLf,
// vbTab for line breaks and tabs), fonts as a name and a size plus Bold, Italic,
// Underline or Strikethrough, pictures as an embedded asset's name in quotes.
#include "colour.h"
#include "font.h"
#include "picture.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class Control;

class LayoutError : public std::runtime_error {
public:
    LayoutError(const std::string& file, int line, const std::string& what);
    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};

struct LayoutEntry {
    std::string key;
    std::string value; // as written, quotes included
    int line = 0;
};

struct LayoutNode {
    std::string kind;
    std::string name;
    int index = -1;
    int line = 0;
    std::vector<LayoutEntry> entries;
    std::vector<LayoutNode> children;
};

// A layout may also define named styles, top-level blocks that controls (and the form)
// apply with `Style = "Name"` before their own entries:
//
//   Begin Style PanelOption
//      ButtonMode = 1
//   End
//
// A layout of styles alone (no Form) shares them with every other layout.
struct Layout {
    std::string file;
    LayoutNode root; // kind empty in a layout of styles alone
    std::vector<LayoutNode> styles;
};

// Throws LayoutError naming the file and line of the first fault.
Layout parse_layout(std::string_view text, const std::string& file);

// Layouts embedded into the program; the build generates the calls to register them.
void register_layout(const std::string& name, std::string_view text);
// Throws LayoutError when no layout has that name.
const Layout& find_layout(const std::string& name);
bool has_layout(const std::string& name);
// The node's entries with its style applied first (styles of its own layout, then the
// shared ones); its own entries override the style's. Throws LayoutError for an unknown
// style or a style that names itself.
std::vector<LayoutEntry> effective_entries(const Layout& layout, const LayoutNode& node);

// Control kinds a layout may name ("MultiButton", "Label", ...).
using ControlMaker = std::unique_ptr<Control> (*)(const std::string& name, int index);
void register_control_kind(const std::string& kind, ControlMaker maker);
ControlMaker find_control_kind(const std::string& kind);

// Named pictures embedded into the program (generated assets).
void register_picture(const std::string& name, Picture picture);
// A picture decoded when a layout or a screen first asks for it: the program starts without
// decoding pictures that its first screens never show (the test chart is two megabytes).
void register_picture_source(const std::string& name, std::function<Picture()> decode);
const Picture* find_picture(const std::string& name);

namespace layout {
// Each throws std::invalid_argument with a short reason for a malformed value; the caller
// adds the file, the line and the key.
// Finite numbers only: inf, nan and the like are refused.
double to_number(std::string_view v);
// A number cut to its whole part, as the runtime reads counts and styles; refused outside
// the int range.
int to_int(std::string_view v);
// A whole number that fits Int; fractions are refused.
template <class Int> Int to_whole(std::string_view v);
// A design size or position in twips, as pixels; refused beyond 16384 pixels either way.
int twips_to_px(std::string_view v);
Colour to_colour(std::string_view v);
bool to_bool(std::string_view v);
std::string to_string(std::string_view v);
FontSpec to_font(std::string_view v);
Picture to_picture(std::string_view v);
// The writing side, for saving a layout: the inverse of the readers above.
std::string quote(std::string_view s);
std::string colour_text(Colour c);
std::string font_text(const FontSpec& f);
std::string bool_text(bool b);

template <class Int> Int to_whole(std::string_view v) {
    const double d = to_number(v);
    if (d != std::floor(d)) throw std::invalid_argument("not a whole number: " + std::string(v));
    if (d < static_cast<double>(std::numeric_limits<Int>::min()) ||
        d > static_cast<double>(std::numeric_limits<Int>::max()))
        throw std::invalid_argument("out of range: " + std::string(v));
    return static_cast<Int>(d);
}
} // namespace layout

} // namespace vx

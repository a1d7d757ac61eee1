/*
 * Registers the built-in control kinds, pairing each kind's name with a factory that builds the
 * control from a name and an index.
 */
#include "runtime/controls/standard_controls.h"

#include "runtime/controls/frame.h"
#include "runtime/controls/image_control.h"
#include "runtime/controls/label.h"
#include "runtime/controls/line_control.h"
#include "runtime/controls/list_box.h"
#include "runtime/controls/picture_box.h"
#include "runtime/controls/shape_control.h"
#include "runtime/controls/slider.h"
#include "runtime/controls/status_bar.h"
#include "runtime/controls/text_box.h"
#include "runtime/layout.h"
#include "runtime/timer.h"

namespace vx {

namespace {
// Gives different constructors one signature that returns the base pointer. A class used here must
// derive from Control and be constructible from a name and an index.
template <class T> std::unique_ptr<Control> make(const std::string& name, int index) {
    return std::make_unique<T>(name, index);
}
} // namespace

// The registered string is separate from the class name: LineControl goes by "Line", ImageControl
// by "Image".
void register_standard_controls() {
    register_control_kind("Timer", &make<Timer>);
    register_control_kind("Label", &make<Label>);
    register_control_kind("TextBox", &make<TextBox>);
    register_control_kind("PictureBox", &make<PictureBox>);
    register_control_kind("Frame", &make<Frame>);
    register_control_kind("Line", &make<LineControl>);
    register_control_kind("Shape", &make<ShapeControl>);
    register_control_kind("Image", &make<ImageControl>);
    register_control_kind("ListBox", &make<ListBox>);
    register_control_kind("StatusBar", &make<StatusBar>);
    register_control_kind("Slider", &make<Slider>);
}

} // namespace vx

#include "widgets/widgets.h"

#include "runtime/layout.h"
#include "widgets/MultiButton.h"
#include "widgets/frmInputBox.h"

namespace vx {

namespace {
// Controls named in a layout are read from saved entries: missing keys take saved defaults.
std::unique_ptr<Control> make_multibutton(const std::string& name, int index) {
    return std::make_unique<MultiButton>(name, index, MultiButton::Start::Saved);
}
} // namespace

void register_widgets() {
    register_control_kind(MultiButton::kTypeName, &make_multibutton);
    register_input_box_layout();
}

} // namespace vx

#include "runtime/controls/standard_controls.h"

#include "runtime/layout.h"
#include "runtime/timer.h"

namespace vx {

namespace {
template <class T> std::unique_ptr<Control> make(const std::string& name, int index) {
    return std::make_unique<T>(name, index);
}
} // namespace

void register_standard_controls() { register_control_kind("Timer", &make<Timer>); }

} // namespace vx

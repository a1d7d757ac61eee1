#include "timer.h"

#include "application.h"
#include "form.h"
#include "property_table.h"

namespace vx {

Timer::Timer(std::string name, int index) : Control("Timer", std::move(name), index) {}

Timer::~Timer() {
    if (armed_ && app()) app()->unregister_timer(this);
}

void Timer::SetInterval(int ms) {
    interval_ = ms < 0 ? 0 : ms;
    rearm();
}

void Timer::SetEnabled(bool e) {
    Control::SetEnabled(e);
    rearm();
}

// Enabling or changing the interval restarts the count from now, as the classic timer does.
void Timer::rearm() {
    Application* a = app();
    if (!a || !form() || !form()->loaded()) return;
    const bool run = Control::Enabled() && interval_ > 0;
    if (run) {
        due_ = a->now() + static_cast<uint64_t>(interval_);
        if (!armed_) a->register_timer(this);
        armed_ = true;
    } else if (armed_) {
        a->unregister_timer(this);
        armed_ = false;
    }
}

void Timer::on_unload() {
    if (armed_ && app()) app()->unregister_timer(this);
    armed_ = false;
}

// Ticks keep to the deadlines counted from the start: a tick handled late does not push the
// later ones back. A timer that fell whole intervals behind (a long handler, a busy machine)
// skips the ticks it missed rather than firing them in a burst.
void Timer::fire() {
    if (firing_) return; // a handler pumping events must not re-enter itself
    const uint64_t now = app()->now();
    const auto interval = static_cast<uint64_t>(interval_);
    due_ = now < due_ || interval == 0 ? now + interval
                                       : due_ + interval * ((now - due_) / interval + 1);
    // Cleared on the way out of a throwing handler too, or the timer would never tick again.
    struct Firing {
        bool& flag;
        explicit Firing(bool& f) : flag(f) { flag = true; }
        ~Firing() { flag = false; }
        Firing(const Firing&) = delete;
        Firing& operator=(const Firing&) = delete;
    } firing(firing_);
    Tick();
}

const PropertyTable<Control>& Timer::properties() const {
    static const PropertyTable<Control> table(Control::properties(),
                                              {prop::field("Interval", &Timer::interval_)});
    return table;
}

} // namespace vx

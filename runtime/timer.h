#pragma once
// The timer control: raises Timer every Interval milliseconds while Enabled and its form
// is loaded. Time is the platform's clock, so tests run it on a virtual one.
#include "control.h"

#include <cstdint>

namespace vx {

class Timer : public Control {
public:
    explicit Timer(std::string name, int index = -1);
    ~Timer() override;

    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return Control::Enabled(); }
    void SetEnabled(bool e) override;

    EventHandler<> Tick; // the classic Timer event

    bool takes_pointer() const override { return false; }
    void render(Image&, Point, Rect) override {}
    const PropertyTable<Control>& properties() const override;
    void loaded() override { rearm(); }
    void on_unload() override;

    // Used by the Application's clock.
    uint64_t due() const { return due_; }
    bool armed() const { return armed_; }
    void fire();
    // Starts counting from now when enabled with an interval, else stops.
    void rearm();

private:
    int interval_ = 0;
    uint64_t due_ = 0;
    bool armed_ = false;
    bool firing_ = false;
};

} // namespace vx

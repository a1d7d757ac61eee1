#pragma once
// A maximised test screen built from a window layout, shown on the headless platform, and
// helpers to read what the screen shows.
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "runtime/controls/standard_controls.h"
#include "runtime/layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vx::testing {

constexpr const char* kLayoutName = "ControlTestScreen";

// The screen under test: its layout is whatever the test registered last; optional hooks
// draw on it while it loads and record its own events.
class ControlScreen : public Form {
public:
    explicit ControlScreen(Application& a) : Form(a, kLayoutName) {}
    void Form_Load() override {
        if (on_load) on_load(*this);
    }
    void Form_Click() override { ++clicks; }
    static inline std::function<void(ControlScreen&)> on_load;
    int clicks = 0;
};

// The layout's controls sit in a black, borderless, maximised form in pixels.
inline std::string screen_layout(const std::string& controls,
                                 const std::string& back = "&H00000000&") {
    return "Begin Form " + std::string(kLayoutName) +
           "\n WindowState = 2\n BorderStyle = 0\n ScaleMode = 3\n AutoRedraw = True\n"
           " BackColor = " +
           back + "\n" + controls + "\nEnd\n";
}

class ControlTest : public ::testing::Test {
protected:
    explicit ControlTest(DisplayMode mode = {1024, 768, 32, 60}) : platform(mode) {
        register_standard_controls();
    }
    ~ControlTest() override { ControlScreen::on_load = nullptr; }

    ControlScreen& show(const std::string& controls, const std::string& back = "&H00000000&") {
        register_layout(kLayoutName, screen_layout(controls, back));
        ControlScreen& s = app.form<ControlScreen>();
        s.Show();
        app.run_for(0);
        return s;
    }
    template <class T> T& ctl(const std::string& name, int index = -1) {
        return app.form<ControlScreen>().ctl<T>(name, index);
    }
    const Image& screen() const { return platform.screen(); }
    Colour at(int x, int y) const { return screen().at(x, y); }
    // Pixels of colour c inside r.
    int count(Rect r, Colour c) const {
        int n = 0;
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x) n += screen().at(x, y) == c;
        return n;
    }
    // The smallest rectangle holding every pixel of colour c inside r (empty when none).
    Rect bbox(Rect r, Colour c) const {
        Rect out;
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x)
                if (screen().at(x, y) == c) out = out.united({x, y, 1, 1});
        return out;
    }
    // The regions presented by the last frame.
    const std::vector<Rect>& last_presented() const {
        return platform.window(platform.main_window())->last_changed;
    }

    HeadlessPlatform platform;
    Application app{platform};
};

} // namespace vx::testing

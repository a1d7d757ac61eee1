#pragma once
// Shared by the button tests: a host window on the headless platform, buttons placed in
// pixels, and small readers of rendered images.
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "runtime/layout.h"
#include "runtime/rounding.h"
#include "widgets/MultiButton.h"
#include "widgets/widgets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vx::test {

// A maximised window measured in pixels; buttons are added in code or from a layout.
class Host : public Form {
public:
    explicit Host(Application& a) : Form(a, "Host") {
        SetWindowState(WindowState::Maximized);
        SetScaleMode(ScaleMode::Pixels);
        SetBackColor(RGB(0, 0, 64));
        SetAutoRedraw(true);
    }
    MultiButton& add(const std::string& name, Rect bounds, Control* container = nullptr,
                     int index = -1) {
        auto& b = static_cast<MultiButton&>(
            add_control(std::make_unique<MultiButton>(name, index), container));
        b.set_bounds(bounds);
        return b;
    }
};

class HostTest : public ::testing::Test {
protected:
    Host& host() { return app.form<Host>(); }
    // Shows the host and lets the first frame be composed.
    void show() {
        host().Show();
        app.run_for(0);
    }
    // The pointer at p (window pixels), as a user moves it; handled at once.
    void move(int x, int y) {
        platform.move_mouse(x, y);
        app.run_for(0);
    }
    void move_to(const Control& c, int dx, int dy) {
        Rect r = c.form_bounds();
        move(r.x + dx, r.y + dy);
    }
    HeadlessPlatform platform{DisplayMode{1024, 768, 32, 60}};
    Application app{platform};
};

// Every pixel of img in colour c.
inline std::set<std::pair<int, int>> pixels_of(const Image& img, Colour c) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.at(x, y) == c) out.insert({x, y});
    return out;
}

// The pixels text covers when the runtime draws it in rect with flags on a w x h surface in
// font: what a correctly placed caption must cover.
inline std::set<std::pair<int, int>> text_ink(int w, int h, const FontSpec& font,
                                              const std::string& text, Rect rect, unsigned flags) {
    Surface s(w, h);
    s.SetScaleMode(ScaleMode::Pixels);
    s.SetBackColor(RGB(0, 0, 0));
    s.SetFont(font);
    s.SetForeColor(RGB(255, 255, 255));
    s.DrawText(text, rect, flags);
    return pixels_of(s.image(), RGB(255, 255, 255));
}

// A picture of one colour, as a bitmap of w x h pixels.
inline Picture solid_picture(int w, int h, Colour c, bool icon = false) {
    return Picture(Image(w, h, c), icon);
}

} // namespace vx::test

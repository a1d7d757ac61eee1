#pragma once
// Any screen of the program on the headless platform, opened as an engineer opens it (its
// function key, else its toolbar button), with the few things a test does to it: click a
// control, press a key, let time pass, read the pixels on the screen, count help requests.
#include "app/frmMain.h"
#include "app/program.h"
#include "app/screen_table.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vx::test {

class ScreenFixture {
public:
    explicit ScreenFixture(DisplayMode mode = {1024, 768, 32, 60}) : platform(mode) {
        register_program();
    }

    frmMain& main() { return app.form<frmMain>(); }

    // The main window shown, then the screen opened from it.
    Form& open(std::string_view name) {
        const ScreenRow* row = find_screen(name);
        if (!row) throw std::out_of_range("no screen named " + std::string(name));
        main().Show();
        app.run_for(0);
        if (row->tag != 0)
            key(row->tag);
        else if (row->info.toolbar >= 0)
            click(main().ctl<Control>("cmd", row->info.toolbar));
        else
            open_screen(app, *row);
        app.run_for(0);
        Form* f = row->loaded(app);
        if (!f) throw std::runtime_error(std::string(name) + " did not open");
        return *f;
    }
    template <class F> F& screen() {
        F* f = app.loaded_form<F>();
        if (!f) throw std::runtime_error("that screen is not loaded");
        return *f;
    }
    // The loaded screen of that name, or null.
    Form* loaded(std::string_view name) {
        const ScreenRow* row = find_screen(name);
        return row ? row->loaded(app) : nullptr;
    }

    // A real click at the centre of a control of the active form (or of form).
    void click(std::string_view control, int index = -1, Form* form = nullptr) {
        Form* f = form ? form : app.ActiveForm();
        if (!f) throw std::runtime_error("no active form");
        click(f->ctl<Control>(control, index));
    }
    void click(const Control& c) {
        const Rect r = c.screen_bounds();
        click_at(r.x + r.width / 2, r.y + r.height / 2);
    }
    void click_at(int x, int y, int button = mouse::Left) {
        platform.move_mouse(x, y);
        platform.press_mouse(button);
        platform.release_mouse(button);
        app.run_for(0);
    }
    void key(int code, int shift = 0) {
        platform.key(code, shift);
        app.run_for(0);
    }
    void advance(int ms) { app.run_for(ms); }

    // What the screen shows.
    const Image& screen_image() { return platform.screen(); }
    Colour pixel(int x, int y) { return platform.screen().at(x, y); }

    int help_requests(int context) const {
        return platform.help_requests_of(HelpRequest::Command::Context, context);
    }
    int help_quits() const { return platform.help_requests_of(HelpRequest::Command::Quit); }

    HeadlessPlatform platform;
    Application app{platform};
};

} // namespace vx::test

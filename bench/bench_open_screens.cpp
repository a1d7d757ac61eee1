// Every screen of the screen table opened from the main window as the engineer opens it,
// until its first whole frame is presented, and Escape from it until the main window's is:
// load, draw, compose and present, at 1920 x 1080, 3840 x 2160 and 7680 x 4320, each also
// against one plain fill of the frame; in frames of the runtime's own (lent 0) and in the
// window's own pixels (lent 1, as under X11).
#include "bench/open_screens.h"

#include "app/PatternScreen.h"
#include "app/frmMain.h"
#include "app/screen_table.h"
#include "bench/fill_ratio.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"

#include <benchmark/benchmark.h>

#include <string>

namespace vx::bench {
namespace {

// The program on a headless display of the benchmark's size with the main window up.
struct Station {
    explicit Station(const benchmark::State& state)
        : width(static_cast<int>(state.range(0))), height(static_cast<int>(state.range(1))),
          platform({width, height, 32, 60}) {
        platform.set_window_pixels_offered(state.range(2) != 0);
        app.form<frmMain>().Show();
        app.run_for(0);
    }
    // With its function key where it has one, else as its toolbar button or sub-menu entry
    // opens it; the first frame is composed and presented before this returns.
    void open(const ScreenRow& row) {
        if (row.tag != 0)
            platform.key(row.tag);
        else
            open_screen(app, row);
        app.run_for(0);
    }
    // Unloaded, so that every opening loads the screen afresh.
    void close(const ScreenRow& row) {
        if (Form* f = row.loaded(app)) app.unload(*f);
        app.run_for(0);
    }
    int presents() const {
        int n = 0;
        for (const auto& [id, window] : platform.windows()) n += window.presents;
        return n;
    }
    bool on_main_window() { return app.ActiveForm() == &app.form<frmMain>(); }

    int width, height;
    HeadlessPlatform platform;
    Application app{platform};
};

void BM_OpenScreen(benchmark::State& state, const ScreenRow* row) {
    Station s(state);
    int presents = 0;
    bool shown = true;
    run_against_fill(
        state, s.platform, s.width, s.height,
        [&] {
            s.open(*row);
            const Form* f = row->loaded(s.app);
            shown = shown && f && f->Visible() && s.presents() > presents;
        },
        [&] {
            s.close(*row);
            presents = s.presents();
        });
    if (!shown) state.SkipWithError("the screen was not shown and presented");
}

void BM_EscapeToMainWindow(benchmark::State& state, const ScreenRow* row) {
    Station s(state);
    bool back = true;
    run_against_fill(
        state, s.platform, s.width, s.height,
        [&] {
            s.platform.key(key::Escape);
            s.app.run_for(0);
            back = back && s.on_main_window();
        },
        [&] {
            s.close(*row);
            s.open(*row);
        });
    if (!back) state.SkipWithError("Escape did not bring the main window back");
}

// Whether Escape leaves the screen: the pattern screens' protocol. The others close with
// buttons of their own.
bool escape_leaves(const ScreenRow& row) {
    HeadlessPlatform platform({320, 240, 32, 60});
    Application app(platform);
    return dynamic_cast<PatternScreen*>(&row.load(app)) != nullptr;
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int lent : {0, 1})
        b->Args({1920, 1080, lent})->Args({3840, 2160, lent})->Args({7680, 4320, lent});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

void register_screen_openings() {
    for (const ScreenRow& row : screen_rows()) {
        benchmark::RegisterBenchmark(("BM_OpenScreen/" + row.name).c_str(), BM_OpenScreen, &row)
            ->Apply(sizes);
        if (escape_leaves(row))
            benchmark::RegisterBenchmark(("BM_EscapeToMainWindow/" + row.name).c_str(),
                                         BM_EscapeToMainWindow, &row)
                ->Apply(sizes);
    }
}

} // namespace vx::bench

// The line patterns (distortion circles, convergence, resolution lines, moire): every full
// redraw at 4K against one plain fill of the same frame.
#include "app/frmMain.h"
#include "app/program.h"
#include "app/screen_table.h"
#include "bench/fill_ratio.h"
#include "patterns/frmCircles.h"
#include "patterns/frmConvergence.h"
#include "patterns/frmMoire.h"
#include "patterns/frmResolutionLines.h"
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "widgets/MultiButton.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace vx;

// A screen opened on a headless 4K display with some of its options checked (as the
// option group would leave them) before each measured redraw. register_program() must have
// run.
struct Opened {
    explicit Opened(const char* name) : platform({3840, 2160, 32, 60}), app(platform) {
        app.form<frmMain>().Show();
        form = &load_screen(app, name);
        form->Show();
        app.run_for(0);
    }
    void check(const char* option, int index) {
        form->ctl<MultiButton>(option, index).SetValue(true);
    }
    template <class F> F& as() { return dynamic_cast<F&>(*form); }
    HeadlessPlatform platform;
    Application app;
    Form* form = nullptr;
};

void BM_ResolutionLines(benchmark::State& state) {
    register_program();
    Opened s("frmResolutionLines");
    s.check("optType", static_cast<int>(state.range(0)));
    s.check("optSpace", static_cast<int>(state.range(1)));
    auto& f = s.as<frmResolutionLines>();
    bench::run_against_fill(state, f.image(), [&] { f.DrawLines(); });
}

void BM_Moire(benchmark::State& state) {
    register_program();
    Opened s("frmMoire");
    s.check("optSpace", static_cast<int>(state.range(0)));
    auto& f = s.as<frmMoire>();
    bench::run_against_fill(state, f.image(), [&] { f.DrawMoire(); });
}

// Line mode 0 LOW, 1 NORMAL, 2 HIGH (width forced to 1); width index as the option.
void BM_Circles(benchmark::State& state) {
    register_program();
    Opened s("frmCircles");
    auto& f = s.as<frmCircles>();
    f.SetDrawWidth(static_cast<int>(state.range(1)) + 1);
    s.check("optLineWidth", static_cast<int>(state.range(1)));
    s.check("optLineMode", static_cast<int>(state.range(0)));
    f.ctl<MultiButton>("optLineMode", static_cast<int>(state.range(0))).Click();
    bench::run_against_fill(state, f.image(), [&] { f.DrawCircles(); });
}

// Dot sizes 0 to 3 and the font sizes 4 to 7, drawn as a Paint draws them.
void BM_Convergence(benchmark::State& state) {
    register_program();
    Opened s("frmConvergence");
    s.check("optDot", static_cast<int>(state.range(0)));
    auto& f = s.as<frmConvergence>();
    f.Form_Paint(); // the first text page opens its font outside the measurement
    bench::run_against_fill(state, f.image(), [&] { f.Form_Paint(); });
}

BENCHMARK(BM_ResolutionLines)
    ->ArgsProduct({{0, 1}, {0, 3}})
    ->ArgNames({"type", "space"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Moire)->DenseRange(0, 2)->ArgName("space")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Circles)
    ->Args({2, 0})
    ->Args({1, 0})
    ->Args({1, 2})
    ->Args({0, 2})
    ->ArgNames({"mode", "width"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convergence)
    ->Arg(0)
    ->Arg(3)
    ->Arg(4)
    ->Arg(7)
    ->ArgName("size")
    ->Unit(benchmark::kMillisecond);

} // namespace

// One full painting of a toolbar button (1695 x 555 twips, 113 x 37 pixels): rounded
// outline, flood fill, caption and a 32 x 32 picture. Every change of look pays this.
#include "platform/headless/headless_platform.h"
#include "runtime/application.h"
#include "widgets/MultiButton.h"

#include <benchmark/benchmark.h>

namespace vx {
namespace {

class BenchHost : public Form {
public:
    explicit BenchHost(Application& a) : Form(a, "BenchHost") {
        SetWindowState(WindowState::Maximized); // measured in twips, as designed
    }
};

void BM_MultiButtonRedrawToolbarButton(benchmark::State& state) {
    HeadlessPlatform platform;
    Application app(platform);
    auto& host = app.form<BenchHost>();
    auto& b = static_cast<MultiButton&>(host.add_control(std::make_unique<MultiButton>("cmd", 0)));
    b.Move(0, 0);
    b.SetWidth(1695);
    b.SetHeight(555);
    b.SetCornerRadius(10);
    b.SetBackColor(RGB(0, 0, 0));
    b.SetBorderColor(RGB(0, 255, 255));
    b.SetFillColor(RGB(0, 0, 128));
    b.SetForeColor(RGB(255, 255, 255));
    b.SetCaption("Geometry  ");
    b.SetAlignment(1);
    Image chart(32, 32, RGB(255, 255, 255));
    for (int i = 0; i < 32; ++i) chart.set(i, i, RGB(255, 0, 0));
    b.SetPicture(Picture(chart), "bench.chart");
    if (b.hDC().pixel_width() != 113 || b.hDC().pixel_height() != 37)
        state.SkipWithError("the button is not 113 x 37 pixels");
    for (auto _ : state) {
        b.Refresh();
        benchmark::DoNotOptimize(b.hDC().image().data());
    }
}
BENCHMARK(BM_MultiButtonRedrawToolbarButton)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vx

// Gradients drawn line by line: the main window's background, the splash's progress bar.
#include "app/basBlueGrad.h"

#include "runtime/application.h"
#include "runtime/rounding.h"

#include <vector>

namespace vx {

int16_t mGradientStep = 0;
Colour mGradientColour = 0;

namespace {
// A level of 0..255 for line `step` of `steps`. steps < 1 never reaches here: 0 steps would
// divide zero by zero, so both procedures draw nothing for it.
int level(int16_t step, int16_t steps) {
    return CInt(static_cast<double>(step) / steps * 255.0);
}
} // namespace

// The lines go to the surface together: at fewer rows than steps, those that share a row are
// drawn once.
void FillBlueGradient(Surface& surface, int16_t steps) {
    if (steps < 1) return;
    surface.SetScaleWidth(steps);
    surface.SetScaleHeight(steps);
    std::vector<Surface::LineSpec> lines;
    lines.reserve(static_cast<size_t>(steps) + 1);
    for (mGradientStep = 0; mGradientStep <= steps; ++mGradientStep) {
        mGradientColour = RGB(0, 0, level(mGradientStep, steps));
        lines.push_back({0, static_cast<double>(mGradientStep), static_cast<double>(steps),
                         static_cast<double>(mGradientStep), mGradientColour});
        if (mGradientStep == INT16_MAX) break;
    }
    surface.draw_lines(lines);
}

// The lines waiting for the next presentation go to the surface together, down the image
// once rather than once per line.
void FillGreenProgress(Surface& surface, int16_t steps) {
    if (steps < 1) return;
    surface.SetScaleWidth(steps);
    surface.SetScaleHeight(steps);
    Application& app = Application::current();
    // The growth reaches the screen at a display's pace, not once a line: every
    // presentation is a round trip to the display server that would stretch the bar.
    constexpr uint64_t kFrameMs = 8;
    uint64_t presented_at = app.now();
    std::vector<Surface::LineSpec> pending;
    for (mGradientStep = 0; mGradientStep <= steps; ++mGradientStep) {
        app.platform().sleep_ms(1);
        mGradientColour = RGB(0, level(mGradientStep, steps), 0);
        pending.push_back({static_cast<double>(mGradientStep), 0,
                           static_cast<double>(mGradientStep), static_cast<double>(steps),
                           mGradientColour});
        if (mGradientStep == steps || app.now() - presented_at >= kFrameMs) {
            surface.draw_lines(pending);
            pending.clear();
            app.compose();
            presented_at = app.now();
        }
        if (mGradientStep == INT16_MAX) break;
    }
}

} // namespace vx

#pragma once
// Gradients made of one-pixel lines: the main window's black-to-blue background and the
// splash's black-to-green progress bar.
#include "runtime/colour.h"
#include "runtime/surface.h"

#include <cstdint>

namespace vx {

// Gives the surface a steps-by-steps user scale and draws steps + 1 horizontal lines,
// black at the top to pure blue at the bottom.
void FillBlueGradient(Surface& surface, int16_t steps);
// Same scale; steps + 1 vertical lines from black at the left to pure green at the right,
// waiting 1 ms before each so the bar grows visibly. The frame is composed and presented
// every few milliseconds, and after the last line, so that the growth reaches the screen
// while the thread is held.
void FillGreenProgress(Surface& surface, int16_t steps);

// The line being drawn and its colour (the module's state, shared by both procedures).
extern int16_t mGradientStep;
extern Colour mGradientColour;

} // namespace vx

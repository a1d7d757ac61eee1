#pragma once
// Which screen a function key opens: one table for the whole program, so that the
// protocol's key logic does not need to know every screen.
namespace vx {

// Shows the screen for tag (113 to 120); false when no screen has that tag (yet).
bool show_tagged_screen(int tag);

} // namespace vx

#pragma once
// The benchmarks of opening every screen and leaving it, one pair a row of the screen
// table: registered at run time, once the table is filled.
namespace vx::bench {

// register_program() must have run.
void register_screen_openings();

} // namespace vx::bench

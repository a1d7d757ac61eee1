#pragma once
// What every start of the program needs before the first window loads, shared by the
// executable, the tests and the benchmarks.
namespace vx {
void register_builtin_layouts(); // generated from the layout files
void register_program();         // control kinds, layouts and pictures
} // namespace vx

#pragma once
// Screenshots saved for people to look at after a run.
#include "x_session.h"

#include <string>

namespace vx::e2e {

// Writes the screenshot as an 8-bit RGB PNG. Empty string on success.
std::string save_png(const Screenshot& shot, const std::string& path);

// Reads an 8-bit PNG (a compositor's screenshot) into shot. Empty string on success.
std::string load_png(const std::string& path, Screenshot& shot);

// The folder the end-to-end tests leave their pictures and logs in (created).
std::string output_dir();

// output_dir() and the running test's name: where its pictures and logs go.
std::string test_output_prefix();

} // namespace vx::e2e

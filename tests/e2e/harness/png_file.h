#pragma once
// Screenshots saved for people to look at after a run.
#include "x_session.h"

#include <string>

namespace vx::e2e {

// Writes the screenshot as an 8-bit RGB PNG. Empty string on success.
std::string save_png(const Screenshot& shot, const std::string& path);

// The folder the end-to-end tests leave their pictures and logs in (created).
std::string output_dir();

} // namespace vx::e2e

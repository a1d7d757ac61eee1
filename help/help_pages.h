#pragma once
// What a help window shows for a request: the topic, or a page that tells the reader in
// plain words why it cannot be shown (no file, a damaged file, no such topic).
#include "help/help_file.h"

#include <string>

namespace vx::help {

inline constexpr int kContentsContext = 160;

// The page for context in the file read from path.
Topic page_for(const LoadedHelpFile& loaded, const std::string& path, int context);

} // namespace vx::help

// The help viewer's reading of a help file and the page it lays out from it: the contents,
// the first topics, or the page that lists the file's faults.
#include "help/help_file.h"
#include "help/help_pages.h"
#include "help/page_layout.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vx::help;
    LoadedHelpFile loaded;
    loaded.file = parse_help_file(std::string_view(reinterpret_cast<const char*>(data), size));
    // A few pages are enough to reach every kind of block; laying out thousands of topics
    // would only slow the search down.
    layout_page(page_for(loaded, "fuzz.txt", kContentsContext), 560);
    int pages = 0;
    for (const auto& [context, topic] : loaded.file.topics) {
        if (++pages > 3) break;
        layout_page(page_for(loaded, "fuzz.txt", context), 200 + pages * 97);
    }
    return 0;
}

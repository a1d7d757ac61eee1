// The Resolve protocol's reader: the input is the byte stream a calibration program sends,
// cut into documents by the framer, and also read whole as one document.
#include "net/resolve_message.h"
#include "patch_checks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(const vx::net::ResolveResult& r) {
    if (!r.patch) {
        if (r.error.empty()) std::abort();
        return;
    }
    using vx::fuzz::codes_in_range;
    const vx::net::Patch& p = *r.patch;
    if (!codes_in_range(p.colour) || (p.background && !codes_in_range(*p.background))) std::abort();
    const vx::net::Geometry& g = p.window;
    if (!(g.x >= 0 && g.y >= 0 && g.cx >= 0 && g.cy >= 0 && g.x + g.cx <= 1.001 &&
          g.y + g.cy <= 1.001))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(vx::net::parse_resolve_document(bytes));
    vx::net::ResolveFramer framer;
    // In two pieces, as a stream may arrive.
    framer.feed(bytes.substr(0, size / 2));
    while (auto doc = framer.next()) check(vx::net::parse_resolve_document(*doc));
    framer.feed(bytes.substr(size / 2));
    while (auto doc = framer.next()) {
        if (doc->empty() || doc->size() > vx::net::kMaxResolveMessage) std::abort();
        check(vx::net::parse_resolve_document(*doc));
    }
    return 0;
}

// The picture reader behind every picture, icon and mouse pointer, and a picture's use: its
// mask and its drawing onto a surface, stretched and at its own size.
#include "runtime/picture.h"
#include "runtime/surface.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const vx::Picture p = vx::load_png_memory(data, size, error);
    if (!p.has_image()) {
        if (error.empty()) std::abort(); // a refusal always says why
        return 0;
    }
    if (!p.mask().empty() &&
        p.mask().size() != static_cast<size_t>(p.width_px()) * static_cast<size_t>(p.height_px()))
        std::abort();
    int shown = 0;
    for (int y = 0; y < p.height_px(); y += 7)
        for (int x = 0; x < p.width_px(); x += 7) shown += p.opaque_at(x, y);
    vx::Surface s(48, 32);
    s.SetScaleMode(vx::ScaleMode::Pixels);
    s.PaintPicture(p, 1, 2);
    s.PaintPicture(p, 0, 0, 47, 31);
    return shown < 0;
}

#include "icons.h"

#include <algorithm>

namespace vx::win32 {

HICON make_icon(const Image& image, const std::vector<uint8_t>& mask, bool is_icon, Point hotspot) {
    if (image.empty()) return nullptr;
    const int w = image.width(), h = image.height();
    const bool use_mask = mask.size() == static_cast<size_t>(w) * h;
    // The colour bitmap has no alpha (all zero), so the system draws it through the AND
    // mask: a set bit leaves the screen, and the colour there is black so XOR keeps it.
    std::vector<Pixel> colour(image.data(), image.data() + static_cast<size_t>(w) * h);
    const size_t stride = static_cast<size_t>((w + 15) / 16 * 2); // rows of whole words
    std::vector<uint8_t> and_mask(stride * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            colour[i] &= 0x00FFFFFFu;
            if (use_mask && !mask[i]) {
                colour[i] = 0;
                and_mask[y * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
        }
    HBITMAP colour_bitmap = CreateBitmap(w, h, 1, 32, colour.data());
    HBITMAP mask_bitmap = CreateBitmap(w, h, 1, 1, and_mask.data());
    HICON made = nullptr;
    if (colour_bitmap && mask_bitmap) {
        ICONINFO info{};
        info.fIcon = is_icon;
        info.xHotspot = static_cast<DWORD>(std::clamp(hotspot.x, 0, w - 1));
        info.yHotspot = static_cast<DWORD>(std::clamp(hotspot.y, 0, h - 1));
        info.hbmMask = mask_bitmap;
        info.hbmColor = colour_bitmap;
        made = CreateIconIndirect(&info);
    }
    if (colour_bitmap) DeleteObject(colour_bitmap);
    if (mask_bitmap) DeleteObject(mask_bitmap);
    return made;
}

} // namespace vx::win32

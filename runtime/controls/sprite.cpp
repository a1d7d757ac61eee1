/*
 * Keeps one control's drawing as an image with a mask of one byte per pixel, and copies the masked
 * pixels onto a target. The render step rebuilds both when they were invalidated or when the
 * wanted size differs from the stored one; otherwise the painter isn't called.
 */
#include "runtime/controls/sprite.h"

namespace vx {

void Sprite::rebuild(Size size, const Painter& paint) {
    Surface dark, light;
    dark.SetBackColor(RGB(0, 0, 0));
    light.SetBackColor(RGB(255, 255, 255));
    dark.resize(size.width, size.height);
    light.resize(size.width, size.height);
    dark.SetScaleMode(ScaleMode::Pixels);
    light.SetScaleMode(ScaleMode::Pixels);
    // The painter runs twice per rebuild, so it has to draw the same thing both times.
    paint(dark);
    paint(light);
    pixels_ = std::move(dark.image());
    mask_.assign(static_cast<size_t>(size.width) * size.height, 0);
    for (int y = 0; y < size.height; ++y) {
        const Pixel* a = pixels_.row(y);
        const Pixel* b = light.image().row(y);
        uint8_t* m = mask_.data() + static_cast<size_t>(y) * size.width;
        // A pixel painted red is red on both surfaces and gets 1; an untouched one is black here
        // and white there and gets 0.
        for (int x = 0; x < size.width; ++x) m[x] = a[x] == b[x];
    }
    valid_ = true;
}

void Sprite::render(Image& target, Point origin, Rect clip, Size size, const Painter& paint) {
    if (!valid_ || pixels_.size() != size) rebuild(size, paint);
    // Cutting to the sprite's own rectangle as well keeps sx and sy inside the stored image and
    // mask.
    const Rect area =
        clip.intersected(target.rect()).intersected({origin.x, origin.y, size.width, size.height});
    for (int y = area.y; y < area.bottom(); ++y) {
        const int sy = y - origin.y;
        const Pixel* src = pixels_.row(sy);
        const uint8_t* m = mask_.data() + static_cast<size_t>(sy) * size.width;
        Pixel* dst = target.row(y);
        for (int x = area.x; x < area.right(); ++x) {
            const int sx = x - origin.x;
            if (m[sx]) dst[x] = src[sx];
        }
    }
}

} // namespace vx

/*
 * Copies frame pixels into SDL surfaces. copy_frame() moves whole rows when the surface has the
 * frame's pixel layout and uses SDL's converter otherwise. surface_from_image() makes its surface
 * in that layout, so it takes the row path.
 */
#include "sdl_pixels.h"

#include <cstring>

namespace vx::sdl {

void copy_frame(const Image& frame, Rect r, SDL_Surface* dst) {
    if (!dst) return;
    // The rectangle has the same position in frame and surface, so it is clipped to both.
    r = r.intersected(frame.rect()).intersected({0, 0, dst->w, dst->h});
    if (r.empty()) return;
    const bool locked = SDL_MUSTLOCK(dst);
    // The pixel pointer of such a surface is valid only while locked, so it is read after this.
    if (locked && SDL_LockSurface(dst) != 0) return;

    const int bpp = dst->format->BytesPerPixel;
    auto* out = static_cast<Uint8*>(dst->pixels) + static_cast<size_t>(r.y) * dst->pitch +
                static_cast<size_t>(r.x) * bpp;
    const Pixel* in = frame.row(r.y) + r.x;
    if (dst->format->format == SDL_PIXELFORMAT_RGB888) {
        for (int y = 0; y < r.height; ++y) {
            std::memcpy(out, in, static_cast<size_t>(r.width) * 4);
            // The pitch counts bytes and may include padding, while in advances by pixels.
            out += dst->pitch;
            in += frame.width();
        }
    } else {
        // SDL's converters truncate each channel to the target's width, which is what
        // the program's 16-bit screens must show.
        SDL_ConvertPixels(r.width, r.height, SDL_PIXELFORMAT_RGB888, in, frame.stride_bytes(),
                          dst->format->format, out, dst->pitch);
    }
    if (locked) SDL_UnlockSurface(dst);
}

SDL_Surface* surface_from_image(const Image& image) {
    // Null stands for an empty image or a failed creation; otherwise the caller owns the surface.
    if (image.empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32,
                                                    SDL_PIXELFORMAT_RGB888);
    if (s) copy_frame(image, image.rect(), s);
    return s;
}

int storage_bits_per_pixel(Uint32 format) {
    const int bytes = SDL_BYTESPERPIXEL(format);
    // Counts stored bits, not colour bits: RGB888 uses 24 but fills 4 bytes, so it gives 32. Below
    // two bytes SDL's own count is kept, such as 1 for one-bit formats.
    return bytes >= 2 ? bytes * 8 : SDL_BITSPERPIXEL(format);
}

} // namespace vx::sdl

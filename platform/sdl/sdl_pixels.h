#pragma once
// Moving finished frames into SDL surfaces, and what a pixel format means to the program.
#include "runtime/image.h"

#include <SDL.h>

namespace vx::sdl {

// Copies the part r of frame into the same place of dst (clipped to both), converting
// the XRGB8888 pixels to dst's format. High-colour targets keep the top bits of each
// channel, as a 16-bit display driver does; nothing is scaled or dithered.
void copy_frame(const Image& frame, Rect r, SDL_Surface* dst);

// An SDL surface showing image (XRGB8888, opaque). Null when SDL refuses; free with
// SDL_FreeSurface.
SDL_Surface* surface_from_image(const Image& image);

// Bits per pixel as a Windows display driver reports a mode: the storage size of a
// pixel. X11's depth-24 true colour keeps each pixel in 32 bits exactly as a Windows
// "32 bit" desktop does (SDL calls it RGB888 with 24 bits), so it is 32 here, and the
// program's status bar and mode list read "32" on the same hardware on both systems.
// A 15-bit format is 16 (Windows reports 5-5-5 modes as 16 bit); palettised formats keep
// their bit count (8, 4, 1).
int storage_bits_per_pixel(Uint32 format);

} // namespace vx::sdl

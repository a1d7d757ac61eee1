// The pointer: its place, its shape and whether it shows.
#include "sdl_pixels.h"
#include "sdl_platform.h"
#include "x11_pointer.h"

#include <algorithm>

namespace vx {

namespace {

SDL_SystemCursor system_cursor_for(Cursor shape) {
    switch (shape) {
    case Cursor::Cross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case Cursor::IBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case Cursor::Hourglass:
        return SDL_SYSTEM_CURSOR_WAIT;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

// A colour pointer: the image where mask shows it (everywhere for an empty mask),
// transparent elsewhere.
SDL_Cursor* make_colour_cursor(const Image& image, const std::vector<uint8_t>& mask,
                               Point hotspot) {
    if (image.empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const bool use_mask = mask.size() == static_cast<size_t>(image.width()) * image.height();
    for (int y = 0; y < image.height(); ++y) {
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        const Pixel* in = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            const bool shows = !use_mask || mask[static_cast<size_t>(y) * image.width() + x];
            out[x] = shows ? (0xFF000000u | (in[x] & 0x00FFFFFFu)) : 0u;
        }
    }
    const int hx = std::clamp(hotspot.x, 0, image.width() - 1);
    const int hy = std::clamp(hotspot.y, 0, image.height() - 1);
    SDL_Cursor* c = SDL_CreateColorCursor(s, hx, hy);
    SDL_FreeSurface(s);
    return c;
}

} // namespace

Point SdlPlatform::cursor_position() {
    int x = 0, y = 0;
    if (wayland_) {
        // A Wayland client sees the pointer only over its own windows, in the window's
        // logical units; the full-screen one starts at the display's corner.
        SDL_Window* over = SDL_GetMouseFocus();
        SDL_GetMouseState(&x, &y);
        return over ? to_pixels(over, x, y) : Point{x, y};
    }
    // Any of our windows reaches the server; SDL's own answer is the fallback elsewhere.
    if (windows_.empty() || !x11::pointer_position(windows_.begin()->second.sdl, x, y))
        SDL_GetGlobalMouseState(&x, &y);
    return {x - origin_.x, y - origin_.y};
}

void SdlPlatform::set_cursor_position(Point p) {
    SDL_WarpMouseGlobal(origin_.x + p.x, origin_.y + p.y);
}

void SdlPlatform::apply_cursor(SDL_Cursor* cursor) {
    SDL_SetCursor(cursor ? cursor : SDL_GetDefaultCursor());
}

void SdlPlatform::set_cursor(Cursor shape, const Image* custom, Point hotspot) {
    if (shape == Cursor::Custom && custom) {
        use_custom_cursor(make_colour_cursor(*custom, {}, hotspot));
        return;
    }
    const SDL_SystemCursor id = system_cursor_for(shape);
    SDL_Cursor*& cached = system_cursors_[id];
    if (!cached) cached = SDL_CreateSystemCursor(id);
    apply_cursor(cached);
}

void SdlPlatform::set_custom_cursor(const Picture& picture, Point hotspot) {
    use_custom_cursor(make_colour_cursor(picture.image(), picture.mask(), hotspot));
}

void SdlPlatform::use_custom_cursor(SDL_Cursor* c) {
    if (!c) {
        set_cursor(Cursor::Default, nullptr, {});
        return;
    }
    apply_cursor(c);
    // SDL keeps using the cursor it was given, so the old one goes only now.
    if (custom_cursor_) SDL_FreeCursor(custom_cursor_);
    custom_cursor_ = c;
}

void SdlPlatform::set_cursor_visible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace vx

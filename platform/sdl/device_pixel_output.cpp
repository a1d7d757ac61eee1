/*
 * Keeps a texture as large as the renderer's output and copies frame pixels into it. present()
 * first has fit_texture() replace the texture if the output changed size, then uploads the whole
 * frame or its changed parts, and ends in show_again(), which draws the texture. The texture lasts
 * between calls, so unchanged parts need no new upload.
 */
#include "device_pixel_output.h"

namespace vx::sdl {

std::unique_ptr<DevicePixelOutput> DevicePixelOutput::create(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) return nullptr;
    return std::unique_ptr<DevicePixelOutput>(new DevicePixelOutput(renderer));
}

DevicePixelOutput::~DevicePixelOutput() {
    // The texture goes first: destroying the renderer frees its textures too, and the pointer
    // would dangle.
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

bool DevicePixelOutput::fit_texture() {
    Size out;
    if (SDL_GetRendererOutputSize(renderer_, &out.width, &out.height) != 0) return false;
    // False also covers a failed size query, so present() checks texture_ itself.
    if (texture_ && out.width == size_.width && out.height == size_.height) return false;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 out.width, out.height);
    size_ = texture_ ? out : Size{};
    if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    return texture_ != nullptr;
}

void DevicePixelOutput::present(const Image& frame, const std::vector<Rect>& changed, bool whole) {
    // A new texture holds none of the earlier frames, so the changed parts alone would leave gaps.
    if (fit_texture()) whole = true;
    if (!texture_) {
        SDL_Log("vexilune: cannot draw into the window: %s", SDL_GetError());
        return;
    }
    const Rect all{0, 0, size_.width, size_.height};
    auto put = [&](Rect r) {
        // Clipped to both output and frame: with a 1280x720 frame in a larger output, a 200x100
        // part at 1200,700 shrinks to 80x20.
        r = r.intersected(all).intersected(frame.rect());
        if (r.empty()) return;
        const SDL_Rect at{r.x, r.y, r.width, r.height};
        SDL_UpdateTexture(texture_, &at, frame.row(r.y) + r.x, frame.stride_bytes());
    };
    if (whole) {
        // What the frame does not reach stays black, not undefined.
        if (frame.width() < size_.width || frame.height() < size_.height) {
            std::vector<Uint32> black(static_cast<size_t>(size_.width) * size_.height, 0);
            SDL_UpdateTexture(texture_, nullptr, black.data(), size_.width * 4);
        }
        put(all);
    } else {
        for (const Rect& r : changed) put(r);
    }
    show_again();
}

void DevicePixelOutput::show_again() {
    if (!texture_) return;
    // The texture is exactly the output's size: copied, not scaled.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

} // namespace vx::sdl

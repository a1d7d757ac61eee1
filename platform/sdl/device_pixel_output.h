#pragma once
// A full-screen window drawn through an SDL renderer at the renderer's output size: under a
// scaled Wayland desktop the window's surface stays at the logical (scaled-down) size and
// the compositor would stretch it, while the renderer's output is the monitor's own pixels.
// Frames are copied 1:1 into a texture of that size and never scaled or filtered.
#include "runtime/image.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace vx::sdl {

class DevicePixelOutput {
public:
    // Null when the window has no renderer to offer (no GL driver): the caller falls back to
    // the window surface.
    static std::unique_ptr<DevicePixelOutput> create(SDL_Window* window);
    ~DevicePixelOutput();
    DevicePixelOutput(const DevicePixelOutput&) = delete;
    DevicePixelOutput& operator=(const DevicePixelOutput&) = delete;

    // Takes the changed parts of frame (all of it when whole, or when the output has changed
    // size since the last frame) and shows the result.
    void present(const Image& frame, const std::vector<Rect>& changed, bool whole);
    // Shows the last frame again, after the compositor lost the window's contents.
    void show_again();

private:
    explicit DevicePixelOutput(SDL_Renderer* renderer) : renderer_(renderer) {}
    bool fit_texture(); // true when the texture is new (its contents undefined)

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Size size_;
};

} // namespace vx::sdl

// Windows and presenting finished frames into them.
#include "runtime/pixel_memory.h"
#include "sdl_pixels.h"
#include "sdl_platform.h"
#include "x11_fullscreen.h"

#include <algorithm>
#include <cstring>

namespace vx {

SdlPlatform::Window* SdlPlatform::find(WindowId id) {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

void SdlPlatform::finish_warm_up(Window& w) {
    if (w.warm_up.valid()) w.warm_up.get();
}

WindowId SdlPlatform::create_window(const WindowSpec& spec) {
    // Under Wayland only a full-screen window is drawn in device pixels; the compositor
    // scales the others to the desktop's scale as it does every program's.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!wayland_ || spec.fullscreen) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Rect r{origin_.x + spec.bounds.x, origin_.y + spec.bounds.y, spec.bounds.width,
               spec.bounds.height};
    if (spec.fullscreen) {
        // Created at the display's size, not 0 x 0: message boxes centre on their parent
        // and would otherwise sit half off the screen.
        r = display_bounds();
        flags |= SDL_WINDOW_BORDERLESS;
    } else {
        if (spec.borderless) flags |= SDL_WINDOW_BORDERLESS;
        if (spec.dialog) flags |= SDL_WINDOW_SKIP_TASKBAR;
    }
    SDL_Window* sdl =
        SDL_CreateWindow(spec.title.c_str(), r.x, r.y, std::max(1, r.w), std::max(1, r.h), flags);
    if (!sdl) {
        SDL_Log("vexilune: cannot create a window: %s", SDL_GetError());
        return kNoWindow;
    }
    const WindowId id = SDL_GetWindowID(sdl);
    Window w;
    w.sdl = sdl;
    w.fullscreen = spec.fullscreen;
    w.owner = spec.owner;
    // Before it is first mapped: window managers read ownership then.
    apply_owner(w);
    if (spec.fullscreen && cover_taskbar_) cover_display(w, true);
    SDL_GetWindowSize(sdl, &w.size.width, &w.size.height);
    if (wayland_ && spec.fullscreen) w.output = sdl::DevicePixelOutput::create(sdl);
    // The first frame of a full-screen window is megabytes of fresh shared memory, slow to
    // touch for the first time; that is done now, while the window is still hidden.
    if (SDL_Surface* surface = spec.fullscreen && !wayland_ ? SDL_GetWindowSurface(sdl) : nullptr) {
        void* pixels = surface->pixels;
        const size_t bytes = static_cast<size_t>(surface->pitch) * surface->h;
        w.warm_up = std::async(std::launch::async, [pixels, bytes] {
            prefault_for_writing(pixels, bytes);
            std::memset(pixels, 0, bytes);
        });
    }
    windows_.emplace(id, std::move(w));
    return id;
}

void SdlPlatform::destroy_window(WindowId id) {
    if (Window* w = find(id)) {
        finish_warm_up(*w);
        w->output.reset();
        SDL_DestroyWindow(w->sdl);
        windows_.erase(id);
    }
}

void SdlPlatform::show_window(WindowId id, bool visible) {
    Window* w = find(id);
    if (!w) return;
    if (visible) {
        SDL_ShowWindow(w->sdl);
        // A Wayland window has no desktop role to own until it is shown.
        if (wayland_) apply_owner(*w);
    } else {
        SDL_HideWindow(w->sdl);
    }
}

// On X11 the window becomes transient for its owner: the window manager keeps it above the
// owner (a click on a full-screen owner cannot bury it) and keeps the owner full-screen
// above the desktop's panels while it has the focus.
void SdlPlatform::apply_owner(const Window& w) {
    if (const Window* owner = find(w.owner)) SDL_SetWindowModalFor(w.sdl, owner->sdl);
}

void SdlPlatform::raise(SDL_Window* w) {
    if (wayland_)
        wayland::raise(w);
    else
        SDL_RaiseWindow(w);
}

void SdlPlatform::raise_window(WindowId id) {
    if (Window* w = find(id)) raise(w->sdl);
}

void SdlPlatform::set_window_state(WindowId id, WindowState state) {
    Window* w = find(id);
    if (!w) return;
    switch (state) {
    case WindowState::Minimized:
        SDL_MinimizeWindow(w->sdl);
        break;
    case WindowState::Maximized:
        // A full-screen window already covers the display.
        if (!w->fullscreen) SDL_MaximizeWindow(w->sdl);
        break;
    case WindowState::Normal:
        SDL_RestoreWindow(w->sdl);
        break;
    }
}

void SdlPlatform::set_window_title(WindowId id, const std::string& title) {
    if (Window* w = find(id)) SDL_SetWindowTitle(w->sdl, title.c_str());
}

void SdlPlatform::set_window_icon(WindowId id, const Image& icon) {
    Window* w = find(id);
    if (!w) return;
    if (SDL_Surface* s = sdl::surface_from_image(icon)) {
        SDL_SetWindowIcon(w->sdl, s);
        SDL_FreeSurface(s);
    }
}

Rect SdlPlatform::window_rect(WindowId id) {
    Window* w = find(id);
    if (!w) return {};
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(w->sdl, &x, &y);
    SDL_GetWindowSizeInPixels(w->sdl, &width, &height);
    return {x - origin_.x, y - origin_.y, width, height};
}

Point SdlPlatform::to_pixels(SDL_Window* w, int x, int y) {
    int points_w = 0, points_h = 0, pixels_w = 0, pixels_h = 0;
    SDL_GetWindowSize(w, &points_w, &points_h);
    SDL_GetWindowSizeInPixels(w, &pixels_w, &pixels_h);
    if (points_w <= 0 || points_h <= 0 || (points_w == pixels_w && points_h == pixels_h))
        return {x, y};
    return {static_cast<int>(static_cast<int64_t>(x) * pixels_w / points_w),
            static_cast<int>(static_cast<int64_t>(y) * pixels_h / points_h)};
}

// X11's window surface is the shared memory the server reads, in the frame's own format: the
// frame is composed there and presented without a copy. Under a renderer, or in a 16-bit
// mode, frames are converted on their way out and the runtime keeps its own.
Image SdlPlatform::window_pixels(WindowId id) {
    Window* w = find(id);
    if (!w || w->output) return {};
    finish_warm_up(*w);
    SDL_Surface* s = SDL_GetWindowSurface(w->sdl);
    w->renewing = false;
    w->lent = s && s->format->format == SDL_PIXELFORMAT_RGB888 && s->pitch == s->w * 4 &&
              !SDL_MUSTLOCK(s);
    if (!w->lent) return {};
    w->surface = s;
    return Image::borrowing(static_cast<Pixel*>(s->pixels), s->w, s->h);
}

// SDL notes a new size as it reads the event, before the program sees it, and makes a new
// surface at the next SDL_GetWindowSurface: the window's size in pixels is what counts.
Size SdlPlatform::window_pixels_size(WindowId id) {
    Window* w = find(id);
    if (!w || !w->lent || w->renewing || !w->surface) return {};
    Size now;
    SDL_GetWindowSizeInPixels(w->sdl, &now.width, &now.height);
    return now;
}

void SdlPlatform::present(WindowId id, const Image& frame, const std::vector<Rect>& changed) {
    Window* w = find(id);
    if (!w) return;
    finish_warm_up(*w);
    if (w->output) {
        w->output->present(frame, changed, w->needs_whole);
        w->needs_whole = false;
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(w->sdl);
    if (!surface) {
        SDL_Log("vexilune: cannot draw into the window: %s", SDL_GetError());
        return;
    }
    const Rect whole{0, 0, surface->w, surface->h};
    const bool lent = frame.data() == surface->pixels;
    std::vector<SDL_Rect> rects;
    auto add = [&](Rect r) {
        r = r.intersected(whole).intersected(frame.rect());
        if (r.empty()) return;
        if (!lent) sdl::copy_frame(frame, r, surface);
        rects.push_back({r.x, r.y, r.width, r.height});
    };
    // Lent pixels hold the window's controls only where they were just composed: a whole
    // frame goes out when the runtime composes one (it does after every size change).
    if (surface != w->surface || (w->needs_whole && !lent)) {
        // A new surface starts undefined: it gets the whole frame once, its pages mapped
        // in one step rather than a fault each.
        prefault_for_writing(surface->pixels, static_cast<size_t>(surface->pitch) * surface->h);
        if (frame.width() < surface->w || frame.height() < surface->h)
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        add(whole);
        rects.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
        w->surface = surface;
        w->needs_whole = false;
    } else {
        for (const Rect& r : changed) add(r);
    }
    if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(w->sdl, rects.data(), static_cast<int>(rects.size()));
}

void SdlPlatform::cover_display(Window& w, bool cover) {
    if (cover == w.covering) return;
    w.covering = cover;
    w.needs_whole = true;
    // Uncovering leaves the window where it is: the desktop's panels come back over it.
    if (x11::set_fullscreen(w.sdl, cover)) {
        if (cover) raise(w.sdl);
        return;
    }
    SDL_SetWindowFullscreen(w.sdl, cover ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (cover) raise(w.sdl);
}

void SdlPlatform::set_taskbar_hidden(bool hidden) {
    // Only our own windows move: covering the taskbar is a full-screen window on top of
    // it, which the desktop takes down with the process if the program crashes.
    cover_taskbar_ = hidden;
    for (auto& [id, w] : windows_)
        if (w.fullscreen) cover_display(w, hidden);
}

} // namespace vx

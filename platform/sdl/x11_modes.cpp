/*
 * Reorders a list of display modes to follow the X server's own listing. in_server_order opens a
 * short-lived connection, server_modes reads through it the modes of the output shown at the given
 * position, and order_like matches the two lists by size and rate. When the server gives nothing
 * to go by, the caller's list comes back in its old order.
 */
#include "x11_modes.h"

#include <cmath>
#include <cstdlib>

#ifdef VX_HAVE_XRANDR
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#endif

namespace vx::x11 {

std::vector<DisplayMode> order_like(std::vector<DisplayMode> modes,
                                    const std::vector<DisplayMode>& server) {
    std::vector<DisplayMode> ordered;
    std::vector<bool> placed(modes.size(), false);
    // Moves at most one mode per call and marks it placed, so a mode is never put out twice,
    // however often the server repeats a size and rate.
    auto take = [&](const DisplayMode& s, int tolerance) {
        for (size_t i = 0; i < modes.size(); ++i) {
            const DisplayMode& m = modes[i];
            if (placed[i] || m.width != s.width || m.height != s.height) continue;
            if (std::abs(m.refresh_hz - s.refresh_hz) > tolerance) continue;
            placed[i] = true;
            ordered.push_back(m);
            return true;
        }
        return false;
    };
    // The exact rate goes first: with 59 and 60 Hz of one size in modes, a server entry of 60
    // takes the 60 even if the 59 stands before it.
    for (const DisplayMode& s : server)
        if (!take(s, 0)) take(s, 1);
    for (size_t i = 0; i < modes.size(); ++i)
        if (!placed[i]) ordered.push_back(modes[i]);
    return ordered;
}

#ifdef VX_HAVE_XRANDR

namespace {

// The output's modes as (width, height, refresh), in the server's order; empty when the
// server cannot tell.
std::vector<DisplayMode> server_modes(Display* d, SDL_Rect bounds) {
    std::vector<DisplayMode> list;
    int event_base = 0, error_base = 0;
    if (!XRRQueryExtension(d, &event_base, &error_base)) return list;
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(d, DefaultRootWindow(d));
    if (!res) return list;
    for (int c = 0; c < res->ncrtc && list.empty(); ++c) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(d, res, res->crtcs[c]);
        if (!crtc) continue;
        // Only the position is compared, not the size; of several outputs showing the same corner,
        // the first that yields modes decides.
        if (crtc->mode != None && crtc->noutput > 0 && crtc->x == bounds.x && crtc->y == bounds.y) {
            // RandR gives mode sizes unrotated, so a quarter turn swaps them: 1920x1080 becomes
            // 1080x1920.
            const bool turned = (crtc->rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0;
            if (XRROutputInfo* out = XRRGetOutputInfo(d, res, crtc->outputs[0])) {
                for (int m = 0; m < out->nmode; ++m)
                    for (int k = 0; k < res->nmode; ++k) {
                        const XRRModeInfo& info = res->modes[k];
                        if (info.id != out->modes[m]) continue;
                        // The totals include blanking: a clock of 148500000 over 2200 x 1125 gives
                        // 60 Hz. A zero total gives rate 0 instead of a division by zero.
                        const double frame = double(info.hTotal) * double(info.vTotal);
                        const int hz = frame > 0 ? int(std::lround(info.dotClock / frame)) : 0;
                        const int w = int(turned ? info.height : info.width);
                        const int h = int(turned ? info.width : info.height);
                        list.push_back({w, h, 0, hz});
                    }
                XRRFreeOutputInfo(out);
            }
        }
        XRRFreeCrtcInfo(crtc);
    }
    XRRFreeScreenResources(res);
    return list;
}

} // namespace

std::vector<DisplayMode> in_server_order(std::vector<DisplayMode> modes, SDL_Rect bounds) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "x11") != 0) return modes;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return modes;
    const std::vector<DisplayMode> server = server_modes(d, bounds);
    XCloseDisplay(d);
    return server.empty() ? modes : order_like(std::move(modes), server);
}

#else

std::vector<DisplayMode> in_server_order(std::vector<DisplayMode> modes, SDL_Rect) {
    return modes;
}

#endif

} // namespace vx::x11

// Modal message boxes.
#include "message_text.h"
#include "sdl_platform.h"

#include <cstdio>

namespace vx {

namespace {

// SDL has flags for error, warning and information only, so a question shares the information
// icon. None gives 0, which adds no icon flag.
Uint32 icon_flag(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Critical:
        return SDL_MESSAGEBOX_ERROR;
    case MessageIcon::Exclamation:
        return SDL_MESSAGEBOX_WARNING;
    case MessageIcon::Question:
    case MessageIcon::Information:
        return SDL_MESSAGEBOX_INFORMATION;
    case MessageIcon::None:
        break;
    }
    return 0;
}

// What a box answers when it is closed without a button: its Escape button, else its
// only or first button.
int answer_when_closed(const MessageBoxSpec& spec) {
    // The first Escape button wins if several are marked. A box without buttons answers 0.
    for (const MessageButton& b : spec.buttons)
        if (b.escape_default) return b.id;
    return spec.buttons.empty() ? 0 : spec.buttons.front().id;
}

} // namespace

// Picks the window a box belongs to: the one asked for, even if hidden, else a shown full-screen
// window, else the first shown one. Null means the box gets no parent.
SDL_Window* SdlPlatform::message_box_parent(WindowId asked) {
    if (const Window* w = find(asked)) return w->sdl;
    SDL_Window* shown = nullptr;
    for (const auto& [id, w] : windows_) {
        if (!(SDL_GetWindowFlags(w.sdl) & SDL_WINDOW_SHOWN)) continue;
        if (w.fullscreen) return w.sdl;
        // Only remembered, not returned, because a full-screen window may still follow in the map.
        if (!shown) shown = w.sdl;
    }
    return shown;
}

int SdlPlatform::message_box(const MessageBoxSpec& spec) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (const MessageButton& b : spec.buttons) {
        Uint32 flags = 0;
        if (b.return_default) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (b.escape_default) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // SDL gets borrowed label pointers, as it does for the title and message below. The spec
        // and the local text must stay unchanged until the last SDL_ShowMessageBox call.
        buttons.push_back({flags, b.id, b.label.c_str()});
    }
    const std::string text = message_box_text(spec.text);
    SDL_MessageBoxData data{};
    // The flag keeps the buttons in the order of the spec.
    data.flags = icon_flag(spec.icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = message_box_parent(spec.parent);
    data.title = spec.title.c_str();
    data.message = text.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();

    int pressed = -1;
    int shown = SDL_ShowMessageBox(&data, &pressed);
    // A second try makes sense only if the first one had a parent to drop.
    if (shown != 0 && wayland_ && data.window) {
        // SDL's Wayland boxes need zenity; without a parent SDL also tries its X11 box,
        // which a Wayland session's Xwayland shows.
        data.window = nullptr;
        shown = SDL_ShowMessageBox(&data, &pressed);
    }
    if (shown != 0) {
        // The text goes to stderr so that it is not lost, and the caller still gets an answer as
        // if the box had been closed.
        std::fprintf(stderr, "vexilune: cannot show the message \"%s\": %s\n", text.c_str(),
                     SDL_GetError());
        return answer_when_closed(spec);
    }
    // SDL reports -1 for a box closed without a button. An id that matches no button takes the
    // same path as closing.
    for (const MessageButton& b : spec.buttons)
        if (b.id == pressed) return pressed;
    return answer_when_closed(spec);
}

} // namespace vx

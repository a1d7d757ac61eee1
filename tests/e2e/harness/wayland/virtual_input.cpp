/*
 * Acts as a Wayland client that owns a virtual keyboard and a virtual pointer. open connects,
 * binds the seat and the two device managers through the registry callback, creates the devices
 * and uploads a keymap; the input methods then send requests on them, and do nothing while their
 * device is missing. Each input step ends in flush, which waits for the compositor. A failed open
 * may leave a partial state, which the next open or close tidies up.
 */
#include "harness/wayland/virtual_input.h"

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

namespace vx::e2e {

// The C callbacks receive the VirtualInput as their data pointer; being a friend, this struct can
// fill in its private members. Interfaces are bound at version 1, the lowest there is, so whatever
// version the compositor offers will do.
struct VirtualInputRegistry {
    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version) {
        auto* in = static_cast<VirtualInput*>(data);
        const std::string what = interface;
        if (what == wl_seat_interface.name && !in->seat_)
            in->seat_ =
                static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        else if (what == zwp_virtual_keyboard_manager_v1_interface.name)
            in->keyboards_ = static_cast<zwp_virtual_keyboard_manager_v1*>(
                wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
        else if (what == zwlr_virtual_pointer_manager_v1_interface.name)
            in->pointers_ = static_cast<zwlr_virtual_pointer_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
        (void)version;
    }
    static void global_remove(void*, wl_registry*, uint32_t) {}
};

namespace {

// The compositor needs a keymap before any key: the default one of xkbcommon (US).
std::string send_keymap(zwp_virtual_keyboard_v1* keyboard) {
    xkb_context* ctx = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!ctx) return "xkbcommon has no context";
    xkb_keymap* keymap = xkb_keymap_new_from_names(ctx, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    std::string err;
    if (!text) err = "xkbcommon made no keymap";
    if (text) {
        // The size sent includes the terminating zero, which is part of the keymap text as Wayland
        // passes it.
        const size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("vx-keymap", MFD_CLOEXEC);
        if (fd < 0 || write(fd, text, size) != static_cast<ssize_t>(size)) {
            err = "cannot pass the keymap";
        } else {
            zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                           static_cast<uint32_t>(size));
        }
        // libwayland duplicates a descriptor when it takes the request, so this one can be closed
        // at once.
        if (fd >= 0) ::close(fd);
        std::free(text);
    }
    if (keymap) xkb_keymap_unref(keymap);
    xkb_context_unref(ctx);
    return err;
}

constexpr uint32_t kShiftMask = 1; // the first modifier of xkbcommon's keymaps
constexpr uint32_t kLeftButton = 0x110;

} // namespace

VirtualInput::~VirtualInput() {
    close();
}

std::string VirtualInput::open(const std::string& socket_path) {
    close();
    display_ = wl_display_connect(socket_path.c_str());
    if (!display_) return "cannot connect to the compositor at " + socket_path;
    static const wl_registry_listener listener{&VirtualInputRegistry::global,
                                               &VirtualInputRegistry::global_remove};
    wl_registry* registry = wl_display_get_registry(display_);
    wl_registry_add_listener(registry, &listener, this);
    // The globals arrive as events, so seat_ and the managers are filled in only during this round
    // trip.
    wl_display_roundtrip(display_);
    wl_registry_destroy(registry);
    if (!seat_ || !keyboards_ || !pointers_)
        return "the compositor offers no seat, virtual keyboard or virtual pointer";
    keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards_, seat_);
    pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointers_, seat_);
    if (auto err = send_keymap(keyboard_); !err.empty()) return err;
    // Requests return no result; a refusal arrives as a protocol error, which makes this round
    // trip fail.
    if (wl_display_roundtrip(display_) < 0) return "the compositor refused the virtual devices";
    return {};
}

void VirtualInput::close() {
    if (!display_) return;
    if (keyboard_) zwp_virtual_keyboard_v1_destroy(keyboard_);
    if (pointer_) zwlr_virtual_pointer_v1_destroy(pointer_);
    if (keyboards_) wl_proxy_destroy(reinterpret_cast<wl_proxy*>(keyboards_));
    if (pointers_) zwlr_virtual_pointer_manager_v1_destroy(pointers_);
    if (seat_) wl_seat_destroy(seat_);
    // Sends the destroy requests out before the connection goes away.
    wl_display_roundtrip(display_);
    wl_display_disconnect(display_);
    display_ = nullptr;
    seat_ = nullptr;
    keyboards_ = nullptr;
    pointers_ = nullptr;
    keyboard_ = nullptr;
    pointer_ = nullptr;
    mods_ = 0;
}

uint32_t VirtualInput::now_ms() const {
    using namespace std::chrono;
    // Only the low 32 bits are kept, so the value wraps after about 49.7 days; the requests take a
    // 32-bit time.
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void VirtualInput::flush() {
    wl_display_roundtrip(display_);
}

void VirtualInput::key_down(int code) {
    if (!keyboard_) return;
    zwp_virtual_keyboard_v1_key(keyboard_, now_ms(), static_cast<uint32_t>(code),
                                WL_KEYBOARD_KEY_STATE_PRESSED);
    // The modifier state is a separate request from the key itself, so Shift has to send both.
    // mods_ holds the state between calls, which lets a held Shift stay in force over several
    // keys.
    if (code == evdev::LeftShift) {
        mods_ |= kShiftMask;
        zwp_virtual_keyboard_v1_modifiers(keyboard_, mods_, 0, 0, 0);
    }
    flush();
}

void VirtualInput::key_up(int code) {
    if (!keyboard_) return;
    zwp_virtual_keyboard_v1_key(keyboard_, now_ms(), static_cast<uint32_t>(code),
                                WL_KEYBOARD_KEY_STATE_RELEASED);
    if (code == evdev::LeftShift) {
        mods_ &= ~kShiftMask;
        zwp_virtual_keyboard_v1_modifiers(keyboard_, mods_, 0, 0, 0);
    }
    flush();
}

void VirtualInput::key(int code, bool with_shift) {
    // For F2 with Shift the order is 42 down, 60 down, 60 up, 42 up, so Shift covers the whole key
    // press.
    if (with_shift) key_down(evdev::LeftShift);
    key_down(code);
    key_up(code);
    if (with_shift) key_up(evdev::LeftShift);
}

void VirtualInput::move_pointer(int x, int y, int width, int height) {
    if (!pointer_) return;
    // The position is sent together with the extent it is measured in: x 512 of width 1024 lands
    // half-way across.
    zwlr_virtual_pointer_v1_motion_absolute(pointer_, now_ms(), static_cast<uint32_t>(x),
                                            static_cast<uint32_t>(y), static_cast<uint32_t>(width),
                                            static_cast<uint32_t>(height));
    zwlr_virtual_pointer_v1_frame(pointer_);
    flush();
}

void VirtualInput::click_left() {
    if (!pointer_) return;
    // Press and release go in frames of their own, each followed by a round trip, so the
    // compositor handles two separate events.
    for (uint32_t state : {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED}) {
        zwlr_virtual_pointer_v1_button(pointer_, now_ms(), kLeftButton, state);
        zwlr_virtual_pointer_v1_frame(pointer_);
        flush();
    }
}

} // namespace vx::e2e

#pragma once
// Keys and a pointer given to a wlroots compositor (sway) as a person's devices give them:
// a client of the virtual-keyboard and virtual-pointer protocols, connected to the
// compositor at the socket. Keys are Linux input codes (KEY_F2 is 60); the pointer is placed
// in the output's device pixels.
#include <cstdint>
#include <string>

struct wl_display;
struct wl_seat;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;

namespace vx::e2e {

class VirtualInput {
public:
    VirtualInput() = default;
    ~VirtualInput();
    VirtualInput(const VirtualInput&) = delete;
    VirtualInput& operator=(const VirtualInput&) = delete;

    // Connects to the compositor's socket (an absolute path) and sets up both devices. Empty
    // string on success.
    std::string open(const std::string& socket_path);
    void close();

    void key(int code, bool with_shift = false);
    void key_down(int code);
    void key_up(int code);
    // Moves the pointer to (x, y) of an output of width x height device pixels.
    void move_pointer(int x, int y, int width, int height);
    void click_left();

private:
    void flush();
    uint32_t now_ms() const;

    wl_display* display_ = nullptr;
    wl_seat* seat_ = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards_ = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers_ = nullptr;
    zwp_virtual_keyboard_v1* keyboard_ = nullptr;
    zwlr_virtual_pointer_v1* pointer_ = nullptr;
    uint32_t mods_ = 0;

    friend struct VirtualInputRegistry;
};

// Linux input codes of the keys the tests press.
namespace evdev {
constexpr int Escape = 1, Enter = 28, Space = 57, LeftShift = 42, F1 = 59, F2 = 60;
} // namespace evdev

} // namespace vx::e2e

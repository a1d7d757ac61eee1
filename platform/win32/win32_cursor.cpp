// The pointer: its place, its shape and whether it shows.
#include "icons.h"
#include "win32_platform.h"

namespace vx {

namespace {

HCURSOR system_cursor(Cursor shape) {
    const wchar_t* id = IDC_ARROW;
    switch (shape) {
    case Cursor::Cross:
        id = IDC_CROSS;
        break;
    case Cursor::IBeam:
        id = IDC_IBEAM;
        break;
    case Cursor::Hourglass:
        id = IDC_WAIT;
        break;
    default:
        break;
    }
    return LoadCursorW(nullptr, id);
}

} // namespace

Point Win32Platform::cursor_position() {
    POINT p{0, 0};
    GetCursorPos(&p);
    return {p.x - monitor_.left, p.y - monitor_.top};
}

void Win32Platform::set_cursor_position(Point p) {
    SetCursorPos(monitor_.left + p.x, monitor_.top + p.y);
}

// The pointer over our windows changes at once, not at the next move.
void Win32Platform::apply_cursor() {
    POINT p;
    if (!GetCursorPos(&p)) return;
    const WindowId under = id_of(WindowFromPoint(p));
    if (under != kNoWindow) SetCursor(cursor_visible_ ? cursor_ : nullptr);
}

void Win32Platform::set_cursor(Cursor shape, const Image* custom, Point hotspot) {
    if (shape == Cursor::Custom && custom) {
        set_custom_cursor(Picture(*custom), hotspot);
        return;
    }
    cursor_ = system_cursor(shape);
    apply_cursor();
}

void Win32Platform::set_custom_cursor(const Picture& picture, Point hotspot) {
    HCURSOR made = win32::make_icon(picture.image(), picture.mask(), false, hotspot);
    if (!made) {
        set_cursor(Cursor::Default, nullptr, {});
        return;
    }
    cursor_ = made;
    apply_cursor();
    // The system keeps using the pointer it was given, so the old one goes only now.
    if (custom_cursor_) DestroyCursor(custom_cursor_);
    custom_cursor_ = made;
}

void Win32Platform::set_cursor_visible(bool visible) {
    cursor_visible_ = visible;
    apply_cursor();
}

} // namespace vx

/*
 * Shows a modal box with freely labelled buttons and returns the id of the one chosen.
 * run_message_box measures the text with the message font, has lay_out place the parts, creates
 * the window and its children, and then runs its own message loop. box_procedure turns clicks,
 * Escape and closing into an answer in a BoxState on run_message_box's stack, and its done flag
 * ends the loop. The state is attached only after the window exists, and the window is destroyed
 * before the state goes out of scope.
 */
#include "message_box.h"

#include "wide_text.h"

#include <algorithm>
#include <vector>

namespace vx::win32 {

// Each break becomes one CR LF: "a\r\nb\rc" gives "a\r\nb\r\nc", while LF followed by CR counts as
// two breaks.
std::wstring message_text(const std::string& text) {
    const std::wstring in = widen(text);
    std::wstring out;
    out.reserve(in.size() + 8);
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != L'\r' && in[i] != L'\n') {
            out += in[i];
            continue;
        }
        out += L"\r\n";
        // The LF of a pair is skipped here, or the pair would show as two breaks.
        if (in[i] == L'\r' && i + 1 < in.size() && in[i + 1] == L'\n') ++i;
    }
    return out;
}

namespace {

constexpr wchar_t kBoxClass[] = L"VexiluneMessageBox";
constexpr int kFirstButtonId = 100; // clear of IDOK and IDCANCEL, which the dialog sends

// Shared by run_message_box and box_procedure through the window's DWLP_USER slot; spec must
// outlive the window.
struct BoxState {
    const MessageBoxSpec* spec = nullptr;
    int answer = 0;
    bool done = false;
};

// The first button marked wins; null means that Escape and closing leave the box open.
const MessageButton* escape_button(const MessageBoxSpec& spec) {
    for (const MessageButton& b : spec.buttons)
        if (b.escape_default) return &b;
    return nullptr;
}

LRESULT CALLBACK box_procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Null while the window is being created, so those messages go straight to the default dialog
    // handling.
    auto* state = reinterpret_cast<BoxState*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (state && (msg == WM_COMMAND || msg == WM_CLOSE)) {
        // IsDialogMessageW reports Escape as a WM_COMMAND with IDCANCEL, so closing the window
        // takes the same path. Button ids are kFirstButtonId plus the index: 101 is buttons[1],
        // whose own id becomes the answer.
        const int id = msg == WM_CLOSE ? IDCANCEL : LOWORD(wp);
        const auto& buttons = state->spec->buttons;
        if (id >= kFirstButtonId && id < kFirstButtonId + static_cast<int>(buttons.size())) {
            state->answer = buttons[static_cast<size_t>(id - kFirstButtonId)].id;
            state->done = true;
        } else if (id == IDCANCEL) {
            if (const MessageButton* b = escape_button(*state->spec)) {
                state->answer = b->id;
                state->done = true;
            }
        }
        return 0;
    }
    return DefDlgProcW(hwnd, msg, wp, lp);
}

bool register_box_class(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = box_procedure;
    // DefDlgProcW keeps its data in these extra bytes, and DWLP_USER lies among them; without them
    // neither would work.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kBoxClass;
    // The class stays registered after the first box, so finding it there on later calls is
    // success.
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

struct IconChoice {
    const wchar_t* icon;
    UINT sound;
};

IconChoice icon_for(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Critical:
        return {IDI_HAND, MB_ICONHAND};
    case MessageIcon::Question:
        return {IDI_QUESTION, MB_ICONQUESTION};
    case MessageIcon::Exclamation:
        return {IDI_EXCLAMATION, MB_ICONEXCLAMATION};
    case MessageIcon::Information:
        return {IDI_ASTERISK, MB_ICONASTERISK};
    case MessageIcon::None:
        break;
    }
    return {nullptr, MB_OK};
}

// The box's parts in client pixels, laid out for the text and the buttons.
struct Layout {
    RECT icon{}, text{};
    std::vector<RECT> buttons;
    SIZE client{};
};

// Needs at least one button, which run_message_box ensures. At 96 dpi two buttons make a row of 2
// * 75 + 6 = 156 pixels. With no icon and text 100 wide, the text needs 12 + 100 + 12 = 124 and
// the row 156 + 24 = 180, so the client is 180 wide and the row starts at 12.
Layout lay_out(HDC dc, const std::wstring& text, bool has_icon, size_t buttons, int dpi,
               int max_text_width) {
    auto px = [dpi](int at96) { return MulDiv(at96, dpi, 96); };
    const int margin = px(12), icon = GetSystemMetrics(SM_CXICON);
    const int button_w = px(75), button_h = px(23), gap = px(6);
    Layout l;
    RECT t{0, 0, max_text_width, 0};
    // DT_CALCRECT draws nothing: it sets t to the size of the wrapped text, which can be narrower
    // than the limit, or wider when a single word does not fit.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &t,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    const int text_x = has_icon ? margin + icon + margin : margin;
    const int top_h = std::max(has_icon ? icon : 0, static_cast<int>(t.bottom));
    if (has_icon) l.icon = {margin, margin, margin + icon, margin + icon};
    // The text centres on the icon's height when it is shorter.
    const int text_y = margin + (top_h - t.bottom) / 2;
    l.text = {text_x, text_y, text_x + t.right, text_y + t.bottom};
    const int row_w = static_cast<int>(buttons) * button_w + static_cast<int>(buttons - 1) * gap;
    l.client.cx = std::max(static_cast<int>(l.text.right) + margin, row_w + 2 * margin);
    const int row_y = margin + top_h + margin;
    int x = (l.client.cx - row_w) / 2;
    for (size_t i = 0; i < buttons; ++i, x += button_w + gap)
        l.buttons.push_back({x, row_y, x + button_w, row_y + button_h});
    l.client.cy = row_y + button_h + margin;
    return l;
}

// For a child window the menu argument carries the control's id, which comes back in WM_COMMAND.
HWND child(HWND parent, const wchar_t* cls, const std::wstring& text, DWORD style, const RECT& r,
           int id, HFONT font) {
    HWND h = CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, parent,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                             GetModuleHandleW(nullptr), nullptr);
    if (h && font) SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return h;
}

} // namespace

int run_message_box(const MessageBoxSpec& spec, HWND owner, const RECT& monitor) {
    const MessageButton* escape = escape_button(spec);
    // The answer when the box cannot be shown or its loop ends early: the Escape button's id, else
    // the first button's, else 0.
    const int closed = escape ? escape->id : spec.buttons.empty() ? 0 : spec.buttons.front().id;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (spec.buttons.empty() || !register_box_class(instance)) return closed;

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    const std::wstring text = message_text(spec.text);
    const IconChoice icon = icon_for(spec.icon);

    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    // The text must be measured in the font the controls will use, or its wrapping would not match
    // the rectangle.
    HGDIOBJ old_font = SelectObject(screen, font);
    // Text wraps at two thirds of the monitor's width, 1280 pixels on one 1920 wide, but never at
    // less than 200.
    const Layout l = lay_out(screen, text, icon.icon != nullptr, spec.buttons.size(), dpi,
                             std::max(200, static_cast<int>(monitor.right - monitor.left) * 2 / 3));
    SelectObject(screen, old_font);
    ReleaseDC(nullptr, screen);

    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    const DWORD ex_style = WS_EX_DLGMODALFRAME | (owner ? 0 : WS_EX_TOPMOST);
    // The layout gives the client area; this grows it by the frame and caption. The left and top
    // turn negative, so the size is taken from differences.
    RECT outer{0, 0, l.client.cx, l.client.cy};
    AdjustWindowRectEx(&outer, style, FALSE, ex_style);
    const int w = outer.right - outer.left, h = outer.bottom - outer.top;
    RECT around = monitor;
    if (owner) GetWindowRect(owner, &around);
    // With an owner spanning 100 to 900 and a box 300 wide, x is 100 + (800 - 300) / 2 = 350.
    const int x = around.left + (around.right - around.left - w) / 2;
    const int y = around.top + (around.bottom - around.top - h) / 2;
    HWND box = CreateWindowExW(ex_style, kBoxClass, widen(spec.title).c_str(), style, x, y, w, h,
                               owner, nullptr, instance, nullptr);
    if (!box) {
        DeleteObject(font);
        return closed;
    }
    BoxState state;
    state.spec = &spec;
    state.answer = closed;
    SetWindowLongPtrW(box, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    // With no Escape button closing would do nothing, so the close box is greyed to show it.
    if (!escape) EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);

    if (icon.icon) {
        HWND i = child(box, L"STATIC", L"", SS_ICON, l.icon, -1, nullptr);
        SendMessageW(i, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, icon.icon)), 0);
    }
    child(box, L"STATIC", text, SS_LEFT | SS_NOPREFIX, l.text, -1, font);
    HWND focus = nullptr;
    for (size_t i = 0; i < spec.buttons.size(); ++i) {
        const MessageButton& b = spec.buttons[i];
        const int id = kFirstButtonId + static_cast<int>(i);
        HWND button = child(box, L"BUTTON", widen(b.label),
                            WS_TABSTOP | (b.return_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                            l.buttons[i], id, font);
        if (b.return_default) {
            // Tells the dialog which button Return presses when the focus is not on a button.
            SendMessageW(box, DM_SETDEFID, static_cast<WPARAM>(id), 0);
            focus = button;
        }
        // On the last pass, when no button was the Return default, the focus falls to the first
        // button.
        if (!focus && i + 1 == spec.buttons.size()) focus = GetDlgItem(box, kFirstButtonId);
    }

    // Modal to its owner: the owner takes no input until the box is answered.
    const bool owner_was_enabled = owner && IsWindowEnabled(owner);
    // An owner that was already disabled, as by another modal box, is left alone here and is not
    // enabled afterwards.
    if (owner_was_enabled) EnableWindow(owner, FALSE);
    ShowWindow(box, SW_SHOW);
    SetForegroundWindow(box);
    if (focus) SetFocus(focus);
    MessageBeep(icon.sound);
    MSG m;
    bool quit = false;
    while (!state.done) {
        // Takes messages for every window of this thread, so the program's other windows keep
        // painting while the box waits.
        const BOOL got = GetMessageW(&m, nullptr, 0, 0);
        if (got <= 0) {
            // GetMessageW gives 0 for WM_QUIT and -1 for an error; either way the answer stays at
            // its starting value unless a button already set it.
            quit = got == 0;
            break;
        }
        // Handles Tab, Return and Escape for the box; a message it has processed must not be
        // dispatched again.
        if (!IsDialogMessageW(box, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    // The owner comes back before the box goes, so the activation returns to it.
    if (owner_was_enabled) EnableWindow(owner, TRUE);
    DestroyWindow(box);
    // The controls use this font without owning it, so it goes only after they are destroyed.
    DeleteObject(font);
    // This loop consumed the WM_QUIT, so it is posted again with its exit code for the loop
    // outside.
    if (quit) PostQuitMessage(static_cast<int>(m.wParam));
    return state.answer;
}

} // namespace vx::win32

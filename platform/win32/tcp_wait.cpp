/*
 * Gives socket calls a single wait that either network events or a stop signal can end, and turns
 * error codes into short ASCII text.
 */
#include "platform/win32/tcp_wait.h"

namespace vx::win32 {

Ready wait_for_socket(WSAEVENT ready, int timeout_ms, const StopSignal& stop) {
    if (stop.raised()) return Ready::Stopped;
    const WSAEVENT events[2] = {ready, stop.event()};
    const DWORD r = WSAWaitForMultipleEvents(
        2, events, FALSE, timeout_ms < 0 ? WSA_INFINITE : static_cast<DWORD>(timeout_ms), FALSE);
    // When both events are set the wait reports the lower index, the socket's, so the flag is
    // checked again to let a stop win.
    if (stop.raised() || r == WSA_WAIT_EVENT_0 + 1) return Ready::Stopped;
    if (r == WSA_WAIT_TIMEOUT) return Ready::TimedOut;
    if (r == WSA_WAIT_EVENT_0) return Ready::Yes;
    return Ready::Failed;
}

std::string describe_socket_error(int error) {
    wchar_t* text = nullptr;
    // The system allocates the text, hence the LocalFree below; on failure text stays null and the
    // bare number is returned.
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string out;
    for (const wchar_t* c = text; c && *c; ++c)
        if (*c != L'\r' && *c != L'\n') out += *c < 0x80 ? static_cast<char>(*c) : '?';
    if (text) LocalFree(text);
    while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
    return out.empty() ? "error " + std::to_string(error) : out;
}

} // namespace vx::win32

/*
 * Marks a window through the shell's ITaskbarList2 object, which is made and released within the
 * call; failures are ignored.
 */
#include "taskbar.h"

#include <shobjidl.h>

namespace vx::win32 {

void mark_fullscreen(HWND hwnd, bool fullscreen) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ITaskbarList2* taskbar = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_ITaskbarList2, reinterpret_cast<void**>(&taskbar))) &&
        SUCCEEDED(taskbar->HrInit()))
        taskbar->MarkFullscreenWindow(hwnd, fullscreen);
    if (taskbar) taskbar->Release();
    // Each successful CoInitializeEx, S_FALSE included, needs one CoUninitialize, after the object
    // is released.
    if (SUCCEEDED(com)) CoUninitialize();
}

} // namespace vx::win32

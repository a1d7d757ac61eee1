// Large pixel buffers as regions of their own (pixel_memory.cpp decides which).
#include <windows.h>

#include <cstddef>

namespace vx {

void* allocate_region(std::size_t bytes) {
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void free_region(void* p) {
    VirtualFree(p, 0, MEM_RELEASE);
}

} // namespace vx

#include "pixel_memory.h"

#include <atomic>
#include <cstdlib>
#include <new>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Sanitizer builds keep the ordinary heap, whose every byte they check.
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#define VX_HUGE_PAGES 1
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#elif defined(_WIN32)
#define VX_VIRTUAL_ALLOC 1
#endif

namespace vx {

namespace {
std::atomic<std::size_t> in_use{0};
std::atomic<std::size_t> peak{0};

// calloc knows when its memory comes fresh from the kernel and then writes nothing.
void* zeroed(std::size_t bytes) {
    void* p = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (!p) throw std::bad_alloc();
    return p;
}
} // namespace

#ifdef VX_HUGE_PAGES

namespace {
constexpr std::size_t kHuge = std::size_t{2} << 20;
// From here on pixels are mapped on their own, so that freeing them gives the memory back at
// once: freed from malloc's heap, they stayed with the process (glibc raises its trim
// threshold after every large free), and a compose's save-unders or a control's image would
// keep the program megabytes larger for good.
constexpr std::size_t kMapped = std::size_t{128} << 10;

std::size_t rounded(std::size_t bytes, std::size_t to) {
    return (bytes + to - 1) / to * to;
}

std::size_t page_rounded(std::size_t bytes) {
    return rounded(bytes, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));
}
} // namespace

static void* allocate_pixels_uncounted(std::size_t bytes) {
    if (bytes < kMapped) return zeroed(bytes);
    if (bytes < kHuge) {
        void* p = mmap(nullptr, page_rounded(bytes), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return p;
    }
    const std::size_t size = rounded(bytes, kHuge);
    // Over-allocated by one huge page so that an aligned run can be cut out of it.
    void* raw =
        mmap(nullptr, size + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHuge - 1) / kHuge * kHuge;
    if (aligned > start) munmap(raw, aligned - start);
    if (const std::size_t tail = start + size + kHuge - (aligned + size); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* p = reinterpret_cast<void*>(aligned);
    // A hint: without it the pages are simply small. They are not touched here: a page
    // nobody writes stays the kernel's zero page and costs no memory.
    madvise(p, size, MADV_HUGEPAGE);
    return p;
}

void prefault_for_writing(void* p, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(p) / page * page;
    const auto end = reinterpret_cast<std::uintptr_t>(p) + bytes;
    // Older kernels refuse the request; the pages then fault in one by one as before.
    madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)bytes;
#endif
}

static void free_pixels_uncounted(void* p, std::size_t bytes) {
    if (!p) return;
    if (bytes < kMapped)
        std::free(p);
    else
        munmap(p, bytes < kHuge ? page_rounded(bytes) : rounded(bytes, kHuge));
}

#elif defined(VX_VIRTUAL_ALLOC)

namespace {
// Below this the heap is cheaper than a region of its own.
constexpr std::size_t kRegion = std::size_t{1} << 20;
} // namespace

// pixel_memory_win32.cpp: a committed region comes zeroed, and its pages cost memory only
// once written.
void* allocate_region(std::size_t bytes);
void free_region(void* p);

static void* allocate_pixels_uncounted(std::size_t bytes) {
    if (bytes < kRegion) return zeroed(bytes);
    void* p = allocate_region(bytes);
    if (!p) throw std::bad_alloc();
    return p;
}

void prefault_for_writing(void*, std::size_t) {}

static void free_pixels_uncounted(void* p, std::size_t bytes) {
    if (!p) return;
    if (bytes < kRegion)
        std::free(p);
    else
        free_region(p);
}

#else

static void* allocate_pixels_uncounted(std::size_t bytes) {
    return zeroed(bytes);
}

void prefault_for_writing(void*, std::size_t) {}

static void free_pixels_uncounted(void* p, std::size_t) {
    std::free(p);
}

#endif

void* allocate_pixels(std::size_t bytes) {
    void* p = allocate_pixels_uncounted(bytes);
    const std::size_t now = in_use += bytes;
    std::size_t before = peak.load();
    while (now > before && !peak.compare_exchange_weak(before, now)) {}
    return p;
}

void free_pixels(void* p, std::size_t bytes) {
    if (!p) return;
    in_use -= bytes;
    free_pixels_uncounted(p, bytes);
}

std::size_t pixel_bytes_in_use() {
    return in_use.load();
}

std::size_t pixel_bytes_peak() {
    return peak.load();
}

void reset_pixel_bytes_peak() {
    peak = in_use.load();
}

void release_free_memory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace vx

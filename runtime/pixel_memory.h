#pragma once
// Storage for pixels. A frame at screen size is megabytes written all at once, and the
// first touch of every 4 KiB page is a fault: about 25 ms for one 1920 x 1080 frame on a
// virtual machine, paid again for every new frame. Large buffers are therefore taken in
// 2 MiB huge pages where the kernel offers them (about 1 ms for the same frame).
#include <cstddef>

namespace vx {

// Zeroed: a fresh page reads as zero without being written, so a new black image costs
// nothing until it is drawn on.
void* allocate_pixels(std::size_t bytes);
void free_pixels(void* p, std::size_t bytes);
// Bytes of pixels allocated and not yet freed, program-wide: what the images hold.
std::size_t pixel_bytes_in_use();
// The most pixel_bytes_in_use reached since the last reset (or since the start): a frame held
// only for a moment shows here, not in what is in use afterwards.
std::size_t pixel_bytes_peak();
void reset_pixel_bytes_peak();
// Maps every page of [p, p + bytes) for writing in one step instead of a fault per page;
// for buffers about to be written whole, such as a window's first frame.
void prefault_for_writing(void* p, std::size_t bytes);

// Hands the free pages inside the ordinary heap back to the system. glibc keeps them, so what
// a closed window's lists and controls used stayed resident, and the program's memory stepped
// up with the order in which windows happened to be opened.
void release_free_memory();

} // namespace vx

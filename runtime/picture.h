#pragma once
// A picture as the screens use one: an image at its natural size, optionally with a
// transparency mask (icons), and its size in HiMetric units as the classic runtime keeps it.
#include "image.h"

#include <cstddef>
#include <cstdint>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class Picture {
public:
    Picture() = default;
    explicit Picture(Image image, bool is_icon = false);
    Picture(Image image, std::vector<uint8_t> mask, bool is_icon);

    // One the program embeds packed (see pack_picture), whose bytes live as long as the
    // program: nothing is unpacked until its pixels are asked for, and drawn at its own size
    // it goes row by row onto the surface, so a picture that only fills a screen's background
    // never holds pixels of its own. `name` is for the error a damaged picture raises then.
    static Picture packed(const void* bytes, size_t size, int width, int height, bool with_mask,
                          std::string name);

    bool has_image() const { return packed_ || !image().empty(); }
    const Image& image() const { return pixels().image; }
    bool is_icon() const { return is_icon_; }
    void set_icon(bool icon) { is_icon_ = icon; }
    // 1 where the pixel shows, 0 where it is transparent; empty means fully opaque.
    const std::vector<uint8_t>& mask() const { return pixels().mask; }
    // Whether any pixel is transparent, known without unpacking.
    bool has_mask() const { return packed_ ? packed_->with_mask : !mask().empty(); }
    bool opaque_at(int x, int y) const {
        return mask().empty() || mask()[static_cast<size_t>(y) * width_px() + x] != 0;
    }

    // Where a picture used as the mouse pointer points: the pixel that is the pointer's
    // position (the tip of an arrow).
    Point hotspot() const { return hotspot_; }
    void set_hotspot(Point p) { hotspot_ = p; }
    int width_px() const { return packed_ ? packed_->width : image().width(); }
    int height_px() const { return packed_ ? packed_->height : image().height(); }
    // Gives each row in order, top first, until `row` returns false; a packed picture is
    // inflated one row at a time for it.
    void for_each_row(const std::function<bool(int y, const Pixel* row)>& row) const;
    // Stored size in hundredths of a millimetre at 96 dpi, rounded to whole units.
    int width_himetric() const;
    int height_himetric() const;

private:
    struct Pixels {
        Image image;
        std::vector<uint8_t> mask;
    };
    struct Packed {
        const void* bytes;
        size_t size;
        int width, height;
        bool with_mask;
        std::string name;
        mutable std::shared_ptr<const Pixels> unpacked;
    };
    const Pixels& pixels() const;
    // Shared by every copy: a form's Picture is a copy of the built-in one, and the test
    // chart is two megabytes.
    std::shared_ptr<const Pixels> pixels_;
    std::shared_ptr<const Packed> packed_;
    static const Pixels& none() {
        static const Pixels empty;
        return empty;
    }
    bool is_icon_ = false;
    Point hotspot_{};
};

// Anything larger is a corrupt header, not a picture of ours.
constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 26;

// The program's own pictures as it embeds them: width * height pixels (0x00RRGGBB, four
// bytes little-endian each), then, for a picture with a mask, one byte a pixel (1 shows), all
// deflated with zlib. Reading needs nothing beyond zlib, on every system.
std::vector<uint8_t> pack_picture(const Image& image, const std::vector<uint8_t>& mask);
// An empty picture with error set when the bytes do not hold width x height pixels.
Picture unpack_picture(const void* packed, size_t size, int width, int height, bool with_mask,
                       std::string& error);

// Reads a PNG file (alpha below 128 becomes transparent). On failure returns an empty
// picture and sets error to a sentence naming the file and what is wrong.
Picture load_png(const std::string& path, std::string& error);
Picture load_png_memory(const void* data, size_t size, std::string& error);
// (PNG reading is libpng's, which the Windows build does not have.)

} // namespace vx

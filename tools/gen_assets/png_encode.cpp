/*
 * Builds a complete PNG in memory from an image: signature, header, optional palette, one
 * compressed data chunk and the end chunk. The public encoders share one template, which asks a
 * callback for each row's bytes and compresses them at once, so only one raw row is held at a
 * time. They differ in pixel layout, compression level and callback. The palette encoder first
 * scans the whole image, because its table has to precede the pixel data. Failures are thrown as
 * std::runtime_error.
 */
#include "assets.h"

#include <zlib.h>

#include <stdexcept>
#include <unordered_map>

namespace vx::gen {

namespace {
// PNG's colour types.
constexpr uint8_t kRgb = 2, kPalette = 3, kRgba = 6;

void put32(std::vector<uint8_t>& out, uint32_t v) {
    // Highest byte first, whatever the machine's own order: 416 is written as 0, 0, 1, 160.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // Marks the place after the length, because the checksum covers the type and data but not the
    // length. A 13-byte header has length 13 and a checksum over 17 bytes.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc =
        crc32(crc32(0, nullptr, 0), out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}

// Rows come from fill_row, channels bytes a pixel, in PNG colour type type, each row
// unfiltered; a palette, when given, goes with them.
template <class FillRow>
std::vector<uint8_t> encode(const Image& image, uint8_t type, int channels, int level,
                            FillRow fill_row, const std::vector<uint8_t>& palette = {}) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(image.width()));
    put32(header, static_cast<uint32_t>(image.height()));
    header.insert(header.end(), {8, type, 0, 0, 0});
    chunk(out, "IHDR", header);
    if (!palette.empty()) chunk(out, "PLTE", palette);

    z_stream z{};
    if (deflateInit(&z, level) != Z_OK) throw std::runtime_error("zlib could not start");
    // The leading byte stays 0 because callbacks write from the second byte on. The row is reused,
    // so a callback must fill every pixel or the previous row's bytes would remain.
    std::vector<uint8_t> row(1 + static_cast<size_t>(image.width()) * channels); // filter 0
    std::vector<uint8_t> data;
    uint8_t buffer[1 << 16];
    auto pump = [&](int flush) {
        // A full buffer may mean more output is waiting, so this repeats until some room is left.
        // By then zlib has taken the whole row, and its memory can be refilled.
        do {
            z.next_out = buffer;
            z.avail_out = sizeof buffer;
            const int status = deflate(&z, flush);
            if (status == Z_STREAM_ERROR) throw std::runtime_error("zlib failed to encode");
            data.insert(data.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    };
    for (int y = 0; y < image.height(); ++y) {
        fill_row(y, row.data() + 1);
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        pump(Z_NO_FLUSH);
    }
    // Without this call the data zlib still holds and the stream's ending would be lost.
    pump(Z_FINISH);
    deflateEnd(&z);
    chunk(out, "IDAT", data);
    chunk(out, "IEND", {});
    return out;
}
} // namespace

std::vector<uint8_t> encode_png(const Image& image, const std::vector<uint8_t>& mask) {
    return encode(image, kRgba, 4, 6, [&](int y, uint8_t* row) {
        for (int x = 0; x < image.width(); ++x) {
            const Colour c = image.at(x, y);
            uint8_t* p = row + static_cast<size_t>(x) * 4;
            p[0] = static_cast<uint8_t>(red_of(c));
            p[1] = static_cast<uint8_t>(green_of(c));
            p[2] = static_cast<uint8_t>(blue_of(c));
            // Any nonzero mask byte means fully opaque and zero fully transparent. A mask that is
            // not empty needs one byte per pixel, row by row.
            p[3] = mask.empty() || mask[static_cast<size_t>(y) * image.width() + x] ? 255 : 0;
        }
    });
}

// Patterns are long runs of few colours: the fastest level packs them well enough.
std::vector<uint8_t> encode_png_rgb(const Image& image) {
    return encode(image, kRgb, 3, 1, [&](int y, uint8_t* row) {
        const Pixel* src = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            uint8_t* p = row + static_cast<size_t>(x) * 3;
            // Red sits in bits 16 to 23, green and blue below it; the casts drop the higher bits,
            // so 0xFF8000 gives 255, 128, 0.
            p[0] = static_cast<uint8_t>(src[x] >> 16);
            p[1] = static_cast<uint8_t>(src[x] >> 8);
            p[2] = static_cast<uint8_t>(src[x]);
        }
    });
}

std::vector<uint8_t> encode_png_palette(const Image& image) {
    std::unordered_map<Colour, uint8_t> index;
    std::vector<uint8_t> palette; // red, green, blue an entry
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Colour c = image.at(x, y);
            if (index.count(c)) continue;
            // Checked before adding, so 256 colours pass with indices 0 to 255 and the next new
            // one throws instead of wrapping to 0.
            if (palette.size() == 3 * 256) throw std::runtime_error("more than 256 colours");
            // The entry's number comes from the palette's size before its three bytes are
            // appended, so this must precede the insert.
            index.emplace(c, static_cast<uint8_t>(palette.size() / 3));
            palette.insert(palette.end(),
                           {static_cast<uint8_t>(red_of(c)), static_cast<uint8_t>(green_of(c)),
                            static_cast<uint8_t>(blue_of(c))});
        }
    return encode(
        image, kPalette, 1, 6,
        [&](int y, uint8_t* row) {
            for (int x = 0; x < image.width(); ++x) row[x] = index.at(image.at(x, y));
        },
        palette);
}

} // namespace vx::gen

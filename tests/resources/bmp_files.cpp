/*
 * Builds a BMP file in memory, byte by byte: a 14-byte file header, a 40-byte info header, the
 * palette and then the pixel rows. The sizes are worked out before anything is written, because
 * the headers come first and hold them. Header fields such as the planes and the compression are
 * written as given and do not change how the pixels are stored.
 */
#include "bmp_files.h"

namespace {

// Appends the low bytes of v, lowest first; higher bytes are dropped.
void put(std::vector<unsigned char>& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace

std::vector<unsigned char> makeBmp(const BmpFields& f) {
    const std::uint32_t width = static_cast<std::uint32_t>(f.width);
    const std::uint32_t rows = static_cast<std::uint32_t>(f.height < 0 ? -f.height : f.height);
    // Rows are rounded up to whole 32-bit units: 3 pixels of 8 bits give 55 / 32 * 4 = 4 bytes, 2
    // pixels of 24 bits give 79 / 32 * 4 = 8.
    const std::uint32_t stride = (width * f.bitsPerPixel + 31) / 32 * 4;
    const std::uint32_t paletteBytes = static_cast<std::uint32_t>(f.palette.size() * 4);
    const std::uint32_t offset = 14 + 40 + paletteBytes;

    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    put(out, offset + stride * rows, 4);
    put(out, 0, 4);
    put(out, offset, 4);
    put(out, 40, 4);
    put(out, static_cast<std::uint32_t>(f.width), 4);
    put(out, static_cast<std::uint32_t>(f.height), 4);
    put(out, f.planes, 2);
    put(out, f.bitsPerPixel, 2);
    put(out, f.compression, 4);
    put(out, stride * rows, 4);
    put(out, 2835, 4);
    put(out, 2835, 4);
    put(out, f.coloursUsed != 0 ? f.coloursUsed : static_cast<std::uint32_t>(f.palette.size()), 4);
    put(out, 0, 4);
    for (std::uint32_t c : f.palette)
        put(out, c, 4);  // little-endian: blue, green, red, 0

    for (std::uint32_t r = 0; r < rows; ++r) {
        // Stored bottom row first unless the height is negative.
        std::uint32_t row = f.height < 0 ? r : rows - 1 - r;
        std::size_t start = out.size();
        for (std::uint32_t x = 0; x < width; ++x) {
            std::size_t i = static_cast<std::size_t>(row) * width + x;
            // The pixel list is top row first whatever the file's order. Pixels it lacks are
            // written as 0, so a short list still gives full rows.
            std::uint32_t v = i < f.pixels.size() ? f.pixels[i] : 0;
            if (f.bitsPerPixel == 8)
                put(out, v, 1);
            else
                put(out, v, 3);  // little-endian: blue, green, red
        }
        out.resize(start + stride, 0xAB);  // row padding; its content must not matter
    }
    return out;
}

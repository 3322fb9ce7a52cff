/*
 * Builds a palette BMP as bytes in memory, with writing to disk a separate step that takes the
 * finished bytes. Header fields are split by shifts, low byte first, so the output doesn't depend
 * on the host's byte order.
 */
#include "picturetools/bmp_writer.h"

#include <fstream>

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> encodeBmp8(const IndexedImage& image) {
    const std::uint32_t width = static_cast<std::uint32_t>(image.width);
    const std::uint32_t height = static_cast<std::uint32_t>(image.height);
    // Rounds the row length up to a multiple of four: width 180 stays 180, width 5 becomes 8 with
    // three zero bytes of padding.
    const std::uint32_t stride = (width + 3) / 4 * 4;
    const std::uint32_t colours = static_cast<std::uint32_t>(image.palette.size());
    const std::uint32_t pixelOffset = 14 + 40 + 4 * colours;
    const std::uint32_t fileSize = pixelOffset + stride * height;

    std::vector<std::uint8_t> out;
    out.reserve(fileSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, fileSize);
    put32(out, 0);
    put32(out, pixelOffset);

    put32(out, 40);
    put32(out, width);
    put32(out, height);  // positive: bottom row first
    put16(out, 1);       // planes
    put16(out, 8);       // bits per pixel
    put32(out, 0);       // uncompressed
    put32(out, stride * height);
    put32(out, 2835);  // 72 dots per inch
    put32(out, 2835);
    put32(out, colours);
    put32(out, 0);

    for (const Rgb& c : image.palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    // The test comes before the decrement, so the unsigned counter runs from height - 1 down to 0
    // without wrapping into the loop body, and height 0 writes no rows.
    for (std::uint32_t row = height; row-- > 0;) {
        const std::uint8_t* src = &image.indices[static_cast<std::size_t>(row) * width];
        out.insert(out.end(), src, src + width);
        out.resize(out.size() + (stride - width), 0);
    }
    return out;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state, so the write does nothing and this
    // returns false.
    return static_cast<bool>(out);
}

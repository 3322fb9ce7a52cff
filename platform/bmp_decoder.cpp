/*
 * Turns an uncompressed 8-bit or 24-bit BMP held in memory into pixels of the form 0x00RRGGBB, top
 * row first. The headers are checked first, then the palette, then the extent of the pixel rows,
 * so each part is known to lie within `size` before it is read. `picture` is filled in only at the
 * end: a false return leaves it as it was.
 */
#include "platform/internal/bmp_decoder.h"

namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::size_t infoHeaderSize = 40;
// Far beyond any picture of the game; keeps a damaged header from asking for gigabytes.
constexpr std::int64_t maxSide = 8192;

std::uint32_t read16(const unsigned char* p) { return p[0] | (p[1] << 8); }
// Little-endian, byte by byte, so `p` needs no alignment. The casts come before the shifts because
// a top byte of 0x80 or more would overflow a signed int.
std::uint32_t read32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t readSigned32(const unsigned char* p) { return static_cast<std::int32_t>(read32(p)); }

}  // namespace

bool decodeBmp(const unsigned char* data, std::size_t size, DecodedPicture& picture) {
    if (data == nullptr || size < fileHeaderSize + infoHeaderSize || data[0] != 'B' ||
        data[1] != 'M')
        return false;
    // Held in 64 bits so that the sums below cannot wrap, as 14 + 0xFFFFFFFF would in 32.
    const std::uint64_t pixelOffset = read32(data + 10);
    const std::uint64_t headerSize = read32(data + 14);
    if (headerSize < infoHeaderSize || fileHeaderSize + headerSize > size)
        return false;

    const std::int64_t width = readSigned32(data + 18);
    // A negative height marks rows stored top first; 64 bits let even -2147483648 be negated.
    const std::int64_t signedHeight = readSigned32(data + 22);
    const std::uint32_t planes = read16(data + 26);
    const std::uint32_t bitsPerPixel = read16(data + 28);
    const std::uint32_t compression = read32(data + 30);
    const std::uint64_t coloursUsed = read32(data + 46);
    const bool topDown = signedHeight < 0;
    const std::int64_t height = topDown ? -signedHeight : signedHeight;
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide)
        return false;
    if (planes != 1 || compression != 0 || (bitsPerPixel != 8 && bitsPerPixel != 24))
        return false;

    std::vector<std::uint32_t> palette;
    if (bitsPerPixel == 8) {
        const std::uint64_t entries = coloursUsed == 0 ? 256 : coloursUsed;
        if (entries > 256)
            return false;
        const std::uint64_t paletteStart = fileHeaderSize + headerSize;
        if (paletteStart + entries * 4 > size)
            return false;
        for (std::uint64_t i = 0; i < entries; ++i) {
            const unsigned char* q = data + paletteStart + i * 4;  // blue, green, red, unused
            palette.push_back((static_cast<std::uint32_t>(q[2]) << 16) | (q[1] << 8) | q[0]);
        }
    }

    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 15 bytes, and (120 +
    // 31) / 32 * 4 gives 16.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
    // The offset is tested first, since `size - pixelOffset` would wrap if it were larger.
    if (pixelOffset > size || stride * static_cast<std::uint64_t>(height) > size - pixelOffset)
        return false;

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (std::int64_t row = 0; row < height; ++row) {
        // In a bottom-up picture of height 3, row 0 comes from stored row 2.
        const std::int64_t stored = topDown ? row : height - 1 - row;
        const unsigned char* src = data + pixelOffset + static_cast<std::uint64_t>(stored) * stride;
        std::uint32_t* dst = &pixels[static_cast<std::size_t>(row * width)];
        for (std::int64_t x = 0; x < width; ++x) {
            if (bitsPerPixel == 8) {
                if (src[x] >= palette.size())
                    return false;  // an index the palette lacks
                dst[x] = palette[src[x]];
            } else {
                const unsigned char* bgr = src + x * 3;
                dst[x] = (static_cast<std::uint32_t>(bgr[2]) << 16) | (bgr[1] << 8) | bgr[0];
            }
        }
    }
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels = std::move(pixels);
    return true;
}

// Hand-made, well-formed BMP files for the decoder tests; the tests damage them byte by
// byte where they need to.
#pragma once

#include <cstdint>
#include <vector>

struct BmpFields {
    std::int32_t width = 3;
    std::int32_t height = 2;  // negative: top row first
    std::uint16_t planes = 1;
    std::uint16_t bitsPerPixel = 8;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;       // 0: as many as the palette below holds (8-bit)
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    std::vector<std::uint32_t> pixels;   // top row first: indices (8-bit) or 0x00RRGGBB (24-bit)
};

std::vector<unsigned char> makeBmp(const BmpFields& f);

// Inside the platform layer only: reads the BMP files that the program's pictures are
// built from. Only what the game ships is understood (uncompressed, 8 bits with a palette
// or 24 bits); anything else, and anything damaged or out of bounds, is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first
};

// False, leaving `picture` untouched, when `data` is not a BMP file this reads.
bool decodeBmp(const unsigned char* data, std::size_t size, DecodedPicture& picture);

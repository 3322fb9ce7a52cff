// Writes 8-bit palette BMP files: file header, 40-byte info header, the palette (only the
// entries in use), bottom-up rows padded to four bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picturetools/picture.h"

std::vector<std::uint8_t> encodeBmp8(const IndexedImage& image);
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

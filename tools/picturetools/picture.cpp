/*
 * Stores one pixel in the byte buffer; x and y must lie inside the picture.
 */
#include "picturetools/picture.h"

void RgbaImage::set(int x, int y, Rgb c, std::uint8_t alpha) {
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    rgba[i] = c.r;
    rgba[i + 1] = c.g;
    rgba[i + 2] = c.b;
    rgba[i + 3] = alpha;
}

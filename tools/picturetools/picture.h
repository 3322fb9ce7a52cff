// Pictures as the resource tools pass them around: true-colour with alpha on the way in,
// 8-bit palette on the way out.
#pragma once

#include <cstdint>
#include <vector>

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, straight (not premultiplied) alpha

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    void set(int x, int y, Rgb c, std::uint8_t alpha = 255);
};

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;           // entry 0 is always pure black, no other entry is
    std::vector<std::uint8_t> indices;  // row after row, top row first
};

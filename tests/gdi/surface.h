// Small helpers for the drawing tests: a memory context with its own bitmap, filled and
// read pixel by pixel.
#pragma once

#include <functional>

#include "platform/gdi.h"

struct Surface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;

    // mono: a one-bit bitmap, else a colour bitmap.
    Surface(int width, int height, bool mono = false)
        : dc(CreateCompatibleDC(nullptr)),
          bitmap(mono ? CreateBitmap(width, height, 1, 1, nullptr)
                      : CreateCompatibleBitmap(nullptr, width, height)),
          previous(SelectObject(dc, bitmap)),
          w(width),
          h(height) {}
    ~Surface() {
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    void fill(const std::function<COLORREF(int, int)>& colourAt) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                SetPixel(dc, x, y, colourAt(x, y));
            }
        }
    }
    void fill(COLORREF c) {
        fill([c](int, int) { return c; });
    }
    COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }

    int w;
    int h;
};

// A colour that names its coordinates, for checking which source pixel went where.
inline COLORREF coordinateColour(int x, int y) {
    return RGB(x & 0xFF, y & 0xFF, 0x80 | ((x >> 8) & 3) | (((y >> 8) & 3) << 2));
}

// Small helpers for the drawing tests: a memory context with its own bitmap, filled and
// read pixel by pixel.
#pragma once

#include <functional>

#include "platform/gdi.h"

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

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

constexpr int kOutsideCopy = -1000000;

// The source coordinate that destination coordinate d reads along one axis of a copy from
// d0 with extent n onto s0 with extent m (negative extents run downwards): the source pixel
// under the centre of the destination pixel; kOutsideCopy when d lies outside the copy.
inline int stretchSource(int d, int d0, int n, int s0, int m) {
    const int i = n > 0 ? d - d0 : d0 - d;
    const int an = n > 0 ? n : -n;
    const int am = m > 0 ? m : -m;
    if (i < 0 || i >= an) {
        return kOutsideCopy;
    }
    const int offset = static_cast<int>((2LL * i + 1) * am / (2LL * an));
    return m > 0 ? s0 + offset : s0 - offset;
}

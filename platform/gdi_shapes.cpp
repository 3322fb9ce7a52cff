// Solid brushes and rectangle fills, pens and lines.
#include <algorithm>
#include <cstdlib>

#include "platform/internal/gdi_objects.h"

namespace {

// Fills the clipped rectangle [left, right) x [top, bottom) of the bitmap with one colour.
void fillClipped(BitmapObject* bitmap, int left, int top, int right, int bottom, COLORREF color) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, bitmap->width);
    bottom = std::min(bottom, bitmap->height);
    if (left >= right || top >= bottom) {
        return;
    }
    noteDrawn(*bitmap, left, top, right, bottom);
    const auto w = static_cast<std::size_t>(bitmap->width);
    for (int y = top; y < bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * w;
        if (bitmap->mono) {
            std::fill(bitmap->bits.begin() +
                          static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(left)),
                      bitmap->bits.begin() +
                          static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(right)),
                      monoFromColorref(color));
        } else {
            std::fill(bitmap->colour.data() + row + static_cast<std::size_t>(left),
                      bitmap->colour.data() + row + static_cast<std::size_t>(right),
                      pixelFromColorref(color));
        }
    }
}

// One pen dot: a single pixel, or a square of the pen's width centred on the point.
void plotPen(BitmapObject* bitmap, const PenObject& pen, int x, int y) {
    const int w = std::max(pen.width, 1);
    const int x0 = x - (w - 1) / 2;
    const int y0 = y - (w - 1) / 2;
    fillClipped(bitmap, x0, y0, x0 + w, y0 + w, pen.color);
}

// Steps from (x0, y0) towards (x1, y1), drawing every pixel but the last one.
void drawSegment(BitmapObject* bitmap, const PenObject& pen, int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (x0 != x1 || y0 != y1) {
        plotPen(bitmap, pen, x0, y0);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

}  // namespace

HBRUSH CreateSolidBrush(COLORREF color) {
    return registerGdiObject(new BrushObject(color & 0x00FFFFFF));
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContext* context = liveDC(dc);
    BrushObject* fill = liveBrush(brush);
    if (context == nullptr || fill == nullptr || rect == nullptr) {
        return 0;
    }
    fillClipped(context->bitmap, rect->left, rect->top, rect->right, rect->bottom, fill->color);
    return 1;
}

HPEN CreatePen(int /*style*/, int width, COLORREF color) {
    return registerGdiObject(new PenObject(width, color & 0x00FFFFFF));
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
    DeviceContext* context = liveDC(dc);
    if (context == nullptr || points == nullptr || count < 2) {
        return FALSE;
    }
    for (int i = 0; i + 1 < count; ++i) {
        drawSegment(context->bitmap, *context->pen, points[i].x, points[i].y, points[i + 1].x,
                    points[i + 1].y);
    }
    return TRUE;
}

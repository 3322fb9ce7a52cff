// Sprites drawn through their masks in one pass. The game draws dozens of masked sprites every
// tick, and a crowd of worms thousands of segments; two passes over each would read and write
// every pixel twice.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/internal/gdi_objects.h"
#include "platform/internal/pixel_blocks.h"

namespace {

// One axis of the copy: destination d0 .. d1 - 1, clipped so that the source (from s0) and the
// mask (from m0) stay inside their bitmaps and the destination inside [low, high).
struct Span {
    long long d0, d1;
};
Span clipAxis(int d, int extent, int s, int sLimit, int m, int mLimit, int low, int high) {
    Span span{d, static_cast<long long>(d) + extent};
    span.d0 = std::max({span.d0, static_cast<long long>(low), static_cast<long long>(d) - s,
                        static_cast<long long>(d) - m});
    span.d1 =
        std::min({span.d1, static_cast<long long>(high), static_cast<long long>(d) - s + sLimit,
                  static_cast<long long>(d) - m + mLimit});
    return span;
}

// The mask's bits as colour words, made again after the mask has changed.
const std::uint32_t* wideMask(BitmapObject& mask) {
    if (mask.wideVersion != mask.version + 1) {
        mask.wideBits.resize(mask.bits.size());
        std::transform(mask.bits.begin(), mask.bits.end(), mask.wideBits.begin(),
                       [](std::uint8_t bit) { return 0u - bit; });
        mask.wideVersion = mask.version + 1;
    }
    return mask.wideBits.data();
}

// The destination kept where the mask is all ones and cleared where it is 0, then ORed with
// the sprite.
__attribute__((always_inline)) inline void maskSpan(std::uint32_t* d, const std::uint32_t* s,
                                                    const std::uint32_t* m, int n) {
    blit::combineSpan(
        d, n, [ s, m ](auto& to, int k) __attribute__((always_inline)) {
            std::remove_reference_t<decltype(to)> from;
            std::remove_reference_t<decltype(to)> keep;
            to = (to & blit::loadPixels(keep, m + k)) | blit::loadPixels(from, s + k);
        });
}

// Where one copy reads and writes: each of the three as a bitmap's pixels and the offset
// and stride at which sprite column 0, row r lies at offset + r * stride.
template <typename Pixel>
struct Plane {
    Pixel* pixels;
    std::ptrdiff_t offset;
    std::ptrdiff_t stride;
    Pixel* at(int column, int row) const {
        return pixels + (offset + static_cast<std::ptrdiff_t>(row) * stride + column);
    }
};

// One copy through a mask, in sprite coordinates: sprite rows first .. last - 1, each from
// its changing columns (`edges`; null: every column) cut to sprite columns [low, high).
// `whole`: the copy is of the whole sprite, whose changing columns all lie within it and
// change `wholeBounds`.
struct MaskCopy {
    Plane<std::uint32_t> to;
    Plane<const std::uint32_t> from;
    Plane<const std::uint32_t> mask;
    const int* edges;
    int first;
    int last;
    int low;
    int high;
    bool whole;
    RECT wholeBounds;
};

// Draws the copy and returns the sprite columns and rows drawn (right and bottom exclusive;
// empty: none). One call draws a whole sprite, so that the version for the processor is
// chosen once a sprite rather than once a row.
__attribute__((target_clones("avx2", "default"))) RECT maskRows(const MaskCopy& c) {
    if (c.whole) {
        // Nothing to cut and nothing to count: the rows run through the pictures as they lie.
        std::uint32_t* d = c.to.at(0, 0);
        const std::uint32_t* s = c.from.at(0, 0);
        const std::uint32_t* m = c.mask.at(0, 0);
        for (int row = c.first; row < c.last; ++row) {
            const int begin = c.edges[2 * row];
            const int end = c.edges[2 * row + 1];
            if (begin < end) {
                maskSpan(d + begin, s + begin, m + begin, end - begin);
            }
            d += c.to.stride;
            s += c.from.stride;
            m += c.mask.stride;
        }
        return c.wholeBounds;
    }
    RECT drawn{c.high, c.last, c.low, c.first};
    for (int row = c.first; row < c.last; ++row) {
        const int begin = c.edges == nullptr ? c.low : std::max(c.edges[2 * row], c.low);
        const int end = c.edges == nullptr ? c.high : std::min(c.edges[2 * row + 1], c.high);
        if (begin >= end) {
            continue;
        }
        maskSpan(c.to.at(begin, row), c.from.at(begin, row), c.mask.at(begin, row), end - begin);
        drawn.left = std::min(drawn.left, static_cast<LONG>(begin));
        drawn.right = std::max(drawn.right, static_cast<LONG>(end));
        drawn.top = std::min(drawn.top, static_cast<LONG>(row));
        drawn.bottom = row + 1;
    }
    return drawn;
}

// Widens [begin, end) to hold row `row`'s spans of `spans`, moved by `shift`.
void rowReach(const RowSpans& spans, std::size_t row, int shift, int& begin, int& end) {
    const int first = spans.rowStart[row];
    const int last = spans.rowStart[row + 1];
    if (first == last) {
        return;
    }
    begin = std::min(begin, spans.edges[static_cast<std::size_t>(first)] + shift);
    end = std::max(end, spans.edges[static_cast<std::size_t>(last) - 1] + shift);
}

// Sprites drawn through many masks would keep columns for each.
constexpr std::size_t MOST_MASKS_A_SPRITE = 8;

const ChangingColumns& changingColumns(BitmapObject& sprite, BitmapObject& mask, int dx, int dy) {
    ChangingColumns* found = nullptr;
    for (ChangingColumns& c : sprite.changingColumns) {
        if (c.maskSerial == mask.serial && c.dx == dx && c.dy == dy) {
            if (c.spriteVersion == sprite.version && c.maskVersion == mask.version) {
                return c;
            }
            found = &c;
            break;
        }
    }
    if (found == nullptr) {
        if (sprite.changingColumns.size() >= MOST_MASKS_A_SPRITE) {
            sprite.changingColumns.clear();
        }
        found = &sprite.changingColumns.emplace_back(
            ChangingColumns{mask.serial, dx, dy, 0, 0, {}, RECT{0, 0, 0, 0}});
    }
    const RowSpans& lit = inkSpans(sprite, false);
    const RowSpans& opaque = inkSpans(mask, true);
    found->edges.assign(2 * static_cast<std::size_t>(sprite.height), 0);
    RECT bounds{0, 0, 0, 0};
    for (int row = 0; row < sprite.height; ++row) {
        int begin = sprite.width;
        int end = 0;
        rowReach(lit, static_cast<std::size_t>(row), 0, begin, end);
        const int maskRowIndex = row + dy;
        if (maskRowIndex >= 0 && maskRowIndex < mask.height) {
            rowReach(opaque, static_cast<std::size_t>(maskRowIndex), -dx, begin, end);
        }
        begin = std::max(begin, 0);
        end = std::min(end, sprite.width);
        found->edges[2 * static_cast<std::size_t>(row)] = begin;
        found->edges[2 * static_cast<std::size_t>(row) + 1] = end;
        if (begin < end) {
            joinRect(bounds, RECT{begin, row, end, row + 1});
        }
    }
    found->bounds = bounds;
    found->spriteVersion = sprite.version;
    found->maskVersion = mask.version;
    return *found;
}

}  // namespace

BOOL MaskBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, HBITMAP mask, int mx,
             int my, DWORD rop4) {
    DeviceContext* dstDC = liveDC(dst);
    DeviceContext* srcDC = liveDC(src);
    BitmapObject* bits = liveBitmap(mask);
    if (dstDC == nullptr || srcDC == nullptr || bits == nullptr || !bits->mono ||
        dstDC->bitmap->mono || srcDC->bitmap->mono || rop4 != MAKEROP4(SRCPAINT, SRCCOPY)) {
        return FALSE;
    }
    if (cx <= 0 || cy <= 0) {
        return TRUE;
    }
    BitmapObject& to = *dstDC->bitmap;
    BitmapObject& from = *srcDC->bitmap;
    const RECT area = drawableArea(*dstDC);
    const Span cols = clipAxis(x, cx, sx, from.width, mx, bits->width, area.left, area.right);
    const Span rows = clipAxis(y, cy, sy, from.height, my, bits->height, area.top, area.bottom);
    if (cols.d0 >= cols.d1 || rows.d0 >= rows.d1) {
        return TRUE;
    }
    // Everything from here on in sprite coordinates: destination (x, y) shows sprite (sx, sy).
    const long long shiftX = static_cast<long long>(x) - sx;
    const long long shiftY = static_cast<long long>(y) - sy;
    const int dx = mx - sx;
    const int dy = my - sy;
    // A sprite drawn onto its own bitmap reads what was there before, and every pixel of
    // it may change. Otherwise a pixel changes only where the mask is black or the sprite is
    // not: each row is drawn from the first such pixel to the last, and only what was drawn
    // counts as drawn.
    const bool ontoItself = &to == &from;
    const ChangingColumns* changing = ontoItself ? nullptr : &changingColumns(from, *bits, dx, dy);
    MaskCopy copy{
        {to.colour.data(), static_cast<std::ptrdiff_t>(shiftY * to.width + shiftX), to.width},
        {sourceSnapshot(from, from.colour.data(), ontoItself), 0, from.width},
        {wideMask(*bits), static_cast<std::ptrdiff_t>(dy) * bits->width + dx, bits->width},
        changing != nullptr ? changing->edges.data() : nullptr,
        static_cast<int>(rows.d0 - shiftY),
        static_cast<int>(rows.d1 - shiftY),
        static_cast<int>(cols.d0 - shiftX),
        static_cast<int>(cols.d1 - shiftX),
        false,
        RECT{0, 0, 0, 0}};
    if (changing != nullptr && copy.first == 0 && copy.last == from.height && copy.low == 0 &&
        copy.high == from.width) {
        copy.whole = true;
        copy.wholeBounds = changing->bounds;
    }
    const RECT drawn = maskRows(copy);
    noteDrawn(to, static_cast<int>(drawn.left + shiftX), static_cast<int>(drawn.top + shiftY),
              static_cast<int>(drawn.right + shiftX), static_cast<int>(drawn.bottom + shiftY));
    return TRUE;
}

// Sprites drawn through their masks in one pass. The game draws dozens of masked sprites every
// tick, and a crowd of worms thousands of segments; two passes over each would read and write
// every pixel twice.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/internal/gdi_objects.h"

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

// Eight or four pixels side by side, one or two vector operations each (where the processor
// has the wider ones, a version of the row loop uses them): a sprite's row is a few dozen
// pixels, fewer than a compiler's own vector loops start at.
using EightPixels = std::uint32_t __attribute__((vector_size(32)));
using FourPixels = std::uint32_t __attribute__((vector_size(16)));

// The destination kept where the mask is all ones and cleared where it is 0, then ORed with
// the sprite.
template <typename Pixels>
__attribute__((always_inline)) inline void maskPixels(std::uint32_t* d, const std::uint32_t* s,
                                                      const std::uint32_t* m) {
    Pixels to;
    Pixels from;
    Pixels keep;
    std::memcpy(&to, d, sizeof to);
    std::memcpy(&from, s, sizeof from);
    std::memcpy(&keep, m, sizeof keep);
    to = (to & keep) | from;
    std::memcpy(d, &to, sizeof to);
}

__attribute__((target_clones("avx2", "default"))) void maskRow(std::uint32_t* __restrict d,
                                                               const std::uint32_t* __restrict s,
                                                               const std::uint32_t* __restrict m,
                                                               std::size_t width) {
    std::size_t k = 0;
    for (; k + 8 <= width; k += 8) {
        maskPixels<EightPixels>(d + k, s + k, m + k);
    }
    if (k + 4 <= width) {
        maskPixels<FourPixels>(d + k, s + k, m + k);
        k += 4;
    }
    for (; k < width; ++k) {
        d[k] = (d[k] & m[k]) | s[k];
    }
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

// For one sprite and mask, read with the mask `dx` columns and `dy` rows on from the sprite:
// the columns of each sprite row from the first pixel a copy changes to the last (where the
// mask is black or the sprite is not), as begin and end, begin >= end for none. Made once for
// the pictures as they are, since the game draws the same few dozen sprites every frame.
struct Key {
    std::uint64_t sprite;
    std::uint64_t mask;
    int dx;
    int dy;
    bool operator==(const Key& other) const {
        return sprite == other.sprite && mask == other.mask && dx == other.dx && dy == other.dy;
    }
};
struct KeyHash {
    std::size_t operator()(const Key& k) const {
        return std::hash<std::uint64_t>{}(k.sprite * 0x9E3779B97F4A7C15ull ^ k.mask) ^
               (static_cast<std::size_t>(k.dx) << 20) ^ static_cast<std::size_t>(k.dy);
    }
};
struct Reach {
    std::uint64_t spriteVersion = 0;
    std::uint64_t maskVersion = 0;
    std::vector<int> edges;
};
// Sprites drawn once from pictures made for the moment would fill it without end.
constexpr std::size_t MOST_REACHES = 256;

const std::vector<int>& changingColumns(BitmapObject& sprite, BitmapObject& mask, int dx, int dy) {
    static std::unordered_map<Key, Reach, KeyHash> reaches;
    const Key key{sprite.serial, mask.serial, dx, dy};
    auto found = reaches.find(key);
    if (found != reaches.end() && found->second.spriteVersion == sprite.version &&
        found->second.maskVersion == mask.version) {
        return found->second.edges;
    }
    if (found == reaches.end()) {
        if (reaches.size() >= MOST_REACHES) {
            reaches.clear();
        }
        found = reaches.emplace(key, Reach{}).first;
    }
    Reach& reach = found->second;
    const RowSpans& lit = inkSpans(sprite, false);
    const RowSpans& opaque = inkSpans(mask, true);
    reach.edges.assign(2 * static_cast<std::size_t>(sprite.height), 0);
    for (int row = 0; row < sprite.height; ++row) {
        int begin = sprite.width;
        int end = 0;
        rowReach(lit, static_cast<std::size_t>(row), 0, begin, end);
        const int maskRowIndex = row + dy;
        if (maskRowIndex >= 0 && maskRowIndex < mask.height) {
            rowReach(opaque, static_cast<std::size_t>(maskRowIndex), -dx, begin, end);
        }
        reach.edges[2 * static_cast<std::size_t>(row)] = begin;
        reach.edges[2 * static_cast<std::size_t>(row) + 1] = end;
    }
    reach.spriteVersion = sprite.version;
    reach.maskVersion = mask.version;
    return reach.edges;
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
    const auto width = static_cast<std::size_t>(cols.d1 - cols.d0);
    const auto srcX = static_cast<std::size_t>(cols.d0 - x + sx);
    const auto maskX = static_cast<std::size_t>(cols.d0 - x + mx);
    // A sprite drawn onto its own bitmap reads what was there before.
    const std::uint32_t* srcPixels = sourceSnapshot(from, from.colour.data(), &to == &from);
    const std::uint32_t* maskWords = wideMask(*bits);
    if (&to == &from) {
        for (long long row = rows.d0; row < rows.d1; ++row) {
            std::uint32_t* __restrict d =
                to.colour.data() + static_cast<std::size_t>(row) * to.width + cols.d0;
            const std::uint32_t* __restrict s =
                srcPixels + static_cast<std::size_t>(row - y + sy) * from.width + srcX;
            const std::uint32_t* __restrict m =
                maskWords + static_cast<std::size_t>(row - y + my) * bits->width + maskX;
            maskRow(d, s, m, width);
        }
        noteDrawn(to, static_cast<int>(cols.d0), static_cast<int>(rows.d0),
                  static_cast<int>(cols.d1), static_cast<int>(rows.d1));
        return TRUE;
    }
    // A pixel changes only where the mask is black or the sprite is not: each row is drawn from
    // the first such pixel to the last, and only what was drawn counts as drawn.
    const std::vector<int>& changing = changingColumns(from, *bits, mx - sx, my - sy);
    const long long srcShift = static_cast<long long>(x) - sx;
    const long long maskShift = static_cast<long long>(x) - mx;
    long long left = cols.d1;
    long long right = cols.d0;
    long long top = rows.d1;
    long long bottom = rows.d0;
    for (long long row = rows.d0; row < rows.d1; ++row) {
        const auto srcRow = static_cast<std::size_t>(row - y + sy);
        const auto maskRowIndex = static_cast<std::size_t>(row - y + my);
        const long long begin = std::max(changing[2 * srcRow] + srcShift, cols.d0);
        const long long end = std::min(changing[2 * srcRow + 1] + srcShift, cols.d1);
        if (begin >= end) {
            continue;
        }
        std::uint32_t* __restrict d = to.colour.data() + static_cast<std::size_t>(row) * to.width;
        const std::uint32_t* __restrict s = srcPixels + srcRow * from.width - srcShift;
        const std::uint32_t* __restrict m = maskWords + maskRowIndex * bits->width - maskShift;
        maskRow(d + begin, s + begin, m + begin, static_cast<std::size_t>(end - begin));
        left = std::min(left, begin);
        right = std::max(right, end);
        top = std::min(top, row);
        bottom = row + 1;
    }
    noteDrawn(to, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
              static_cast<int>(bottom));
    return TRUE;
}

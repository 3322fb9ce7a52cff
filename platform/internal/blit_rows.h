// Inside the platform layer only: the row loops of block copies. A copy is first reduced
// to two axis maps (which destination columns and rows are written, and which source
// column or row each one reads), clipped to both bitmaps. The inner loops then only fetch,
// convert and combine; the raster operation and the pixel conversion are template
// parameters, so no pixel pays for choosing them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/internal/gdi_objects.h"

namespace blit {

// One axis of a copy after clipping: destination coordinates first .. first + count - 1,
// in ascending order. Unscaled, destination k reads source `source` + `step` * k (step +1,
// or -1 when mirrored); scaled (step 0), it reads map[k]. A scaled axis also comes as runs:
// runs[2 * r + 1] destinations in a row that read source runs[2 * r], `runCount` of them,
// so that a stretch reads each source pixel it repeats once.
struct AxisMap {
    int first = 0;
    int count = 0;
    int source = 0;
    int step = 1;
    const int* map = nullptr;
    const int* runs = nullptr;
    int runCount = 0;
    int longestRun = 0;

    int sourceAt(int k) const { return step == 0 ? map[k] : source + step * k; }
};

// Maps destination extent `dExtent` from `d0` onto source extent `sExtent` from `s0`,
// keeping the destination within [dLow, dHigh) and the source within [0, sLimit). A
// negative extent runs from its start coordinate downwards. Scaled copies pick the source
// pixel under the centre of each destination pixel; the map is kept in `scratch`, its runs in
// `runScratch`.
AxisMap mapAxis(int d0, int dExtent, int s0, int sExtent, int dLow, int dHigh, int sLimit,
                std::vector<int>& scratch, std::vector<int>& runScratch);

// Source pixel conversions.
struct SameFormat {
    static constexpr bool identity = true;
    template <typename T>
    T operator()(T v) const {
        return v;
    }
};
// One bit to colour: 0 gives the destination's text colour, 1 its background colour.
struct MonoToColour {
    static constexpr bool identity = false;
    std::uint32_t zero;
    std::uint32_t one;
    std::uint32_t operator()(std::uint8_t bit) const { return bit != 0 ? one : zero; }
};
// Colour to one bit: the source's background colour gives 1, every other colour 0.
struct ColourToMono {
    static constexpr bool identity = false;
    std::uint32_t key;
    std::uint8_t operator()(std::uint32_t pixel) const {
        return static_cast<std::uint8_t>((pixel & 0x00FFFFFFu) == key);
    }
};

// Every source pixel one colour: within the exact spans of a one-bit source every pixel has
// the bit the spans were made for.
struct OneColour {
    static constexpr bool identity = false;
    std::uint32_t colour;
    std::uint32_t operator()(std::uint8_t) const { return colour; }
};

// Raster operations.
struct CopyOp {
    static constexpr bool copies = true;
    template <typename T>
    void operator()(T& d, T s) const {
        d = s;
    }
};
struct AndOp {
    static constexpr bool copies = false;
    template <typename T>
    void operator()(T& d, T s) const {
        d = static_cast<T>(d & s);
    }
};
struct OrOp {
    static constexpr bool copies = false;
    template <typename T>
    void operator()(T& d, T s) const {
        d = static_cast<T>(d | s);
    }
};

// Source and destination never overlap here (a copy within one bitmap reads a snapshot),
// which lets the compiler keep the conversion in registers and vectorise the loops.
template <typename D, typename S, typename Fetch, typename Op>
void copyRow(D* __restrict dst, const S* __restrict srcRow, const AxisMap& cols, Fetch fetch,
             Op op) {
    const int n = cols.count;
    if (cols.step == 1) {
        const S* __restrict s = srcRow + cols.source;
        if constexpr (Fetch::identity && Op::copies) {
            std::memcpy(dst, s, static_cast<std::size_t>(n) * sizeof(D));
        } else {
            for (int k = 0; k < n; ++k) {
                op(dst[k], static_cast<D>(fetch(s[k])));
            }
        }
    } else if (cols.step == -1) {
        const S* __restrict s = srcRow + cols.source - (n - 1);
        for (int k = 0; k < n; ++k) {
            op(dst[k], static_cast<D>(fetch(s[n - 1 - k])));
        }
    } else if (2 * cols.runCount <= n) {
        // Stretched to at least twice the width: each source pixel is fetched once for its run.
        const int* __restrict run = cols.runs;
        int r = 0;
        if constexpr (Op::copies) {
            // Runs of up to eight are stored eight wide, the next run overwriting the surplus,
            // while the eight stay inside the row.
            if (cols.longestRun <= 8) {
                int k = 0;
                for (; r < cols.runCount && k + 8 <= n; ++r, run += 2) {
                    const D value = static_cast<D>(fetch(srcRow[run[0]]));
                    for (int j = 0; j < 8; ++j) {
                        dst[j] = value;
                    }
                    dst += run[1];
                    k += run[1];
                }
            }
        }
        for (; r < cols.runCount; ++r, run += 2) {
            const D value = static_cast<D>(fetch(srcRow[run[0]]));
            for (int j = 0; j < run[1]; ++j) {
                op(dst[j], value);
            }
            dst += run[1];
        }
    } else {
        const int* __restrict map = cols.map;
        for (int k = 0; k < n; ++k) {
            op(dst[k], static_cast<D>(fetch(srcRow[map[k]])));
        }
    }
}

// The destinations of `cols` that read source columns low .. high - 1, as an axis of their
// own; `start` is where the first of them lies in `cols`. They are one stretch of `cols`,
// since source columns run one way along an axis.
inline AxisMap partReading(const AxisMap& cols, int low, int high, int* start) {
    AxisMap part = cols;
    if (cols.step == 1) {
        *start = low - cols.source;
        part.source = low;
        part.count = high - low;
    } else if (cols.step == -1) {
        *start = cols.source - (high - 1);
        part.source = high - 1;
        part.count = high - low;
    } else {
        const auto reads = [&](int r) {
            return cols.runs[2 * r] >= low && cols.runs[2 * r] < high;
        };
        int k = 0;
        int r = 0;
        for (; r < cols.runCount && !reads(r); ++r) {
            k += cols.runs[2 * r + 1];
        }
        *start = k;
        const int firstRun = r;
        for (; r < cols.runCount && reads(r); ++r) {
            k += cols.runs[2 * r + 1];
        }
        part.map = cols.map + *start;
        part.count = k - *start;
        part.runs = cols.runs + 2 * firstRun;
        part.runCount = r - firstRun;
    }
    return part;
}

// Source row y's run from its first span to its last, within source columns [low, high):
// false when nothing of it is there.
inline bool inkRun(const RowSpans& ink, int y, int low, int high, int* begin, int* stop) {
    const int first = ink.rowStart[static_cast<std::size_t>(y)];
    const int end = ink.rowStart[static_cast<std::size_t>(y) + 1];
    if (first == end) {
        return false;
    }
    *begin = std::max(ink.edges[static_cast<std::size_t>(first)], low);
    *stop = std::min(ink.edges[static_cast<std::size_t>(end) - 1], high);
    return *begin < *stop;
}

// The upright rows y0 .. y1 - 1 of an OR or AND through `ink`, each from its first span to its
// last within source columns [low, high): `dst` is where source row y0, column 0 would go.
// Returns the source columns and rows that had anything (empty: none).
RECT combineUprightRows(std::uint32_t* dst, std::ptrdiff_t dStride, const std::uint32_t* src,
                        std::ptrdiff_t sStride, const RowSpans& ink, int y0, int y1, int low,
                        int high, bool orSpan);

// The same for rows that repeat source rows (a stretched beam ORs each row of its picture
// into three or four): `runs` holds `runCount` pairs of a source row and how many destination
// rows in a row show it, `dst` is where the first destination row's source column 0 would go.
// Returns the source columns and the destination rows, counted from the first, that had
// anything.
RECT combineRepeatedRows(std::uint32_t* dst, std::ptrdiff_t dStride, const std::uint32_t* src,
                         std::ptrdiff_t sStride, const RowSpans& ink, const int* runs, int runCount,
                         int low, int high, bool orSpan);

// The columns of a copy's destination rows that it wrote into, counted from the first
// column of the copy: [begin, end), empty while begin >= end.
struct Reach {
    int begin = 0;
    int end = 0;
    void take(int b, int e) {
        if (b >= e) {
            return;
        }
        if (begin >= end) {
            begin = b;
            end = e;
            return;
        }
        begin = std::min(begin, b);
        end = std::max(end, e);
    }
};

// The part of one row's copy that reads source columns [begin, end): unscaled columns
// only, plain or mirrored. `reach` takes in the columns written.
template <typename D, typename S, typename Fetch, typename Op>
void copySpan(D* dstRow, const S* srcRow, const AxisMap& cols, int begin, int end, Fetch fetch,
              Op op, Reach& reach) {
    // Source columns of this copy: source .. source + count - 1 plain, source - count + 1 ..
    // source mirrored.
    const int low = cols.step == 1 ? cols.source : cols.source - cols.count + 1;
    begin = std::max(begin, low);
    end = std::min(end, low + cols.count);
    if (begin >= end) {
        return;
    }
    int start = 0;
    const AxisMap part = partReading(cols, begin, end, &start);
    copyRow(dstRow + start, srcRow, part, fetch, op);
    reach.take(start, start + part.count);
}

// An OR or AND of colour onto colour with unscaled columns, through the source's spans: the
// gaps between a row's spans hold the colour that changes nothing, so each row is combined
// as one run from its first span to its last. Upright rows are first cut to those that have
// spans (an explosion's first frames fill a small middle part of their picture); stretched
// rows (a beam) are taken a source row at a time, with the destination rows it fills.
// Returns the part of the destination written into.
template <typename Op>
RECT combineInkRows(std::uint32_t* dstPixels, int dstStride, const std::uint32_t* srcPixels,
                    int srcStride, const AxisMap& cols, const AxisMap& rows, const RowSpans& ink) {
    const int* rowStart = ink.rowStart.data();
    const int low = cols.source;
    const int high = cols.source + cols.count;
    const bool orSpan = std::is_same_v<Op, OrOp>;
    std::uint32_t* firstRow =
        dstPixels + static_cast<std::ptrdiff_t>(rows.first) * dstStride + cols.first - low;
    RECT r{0, 0, 0, 0};
    if (rows.step == 0) {
        r = combineRepeatedRows(firstRow, dstStride, srcPixels, srcStride, ink, rows.runs,
                                rows.runCount, low, high, orSpan);
    } else if (rows.step == 1) {
        // Source rows before `first` and from `end` on have no spans.
        const int s0 = rows.source;
        const int s1 = rows.source + rows.count;
        const int first =
            static_cast<int>(std::upper_bound(rowStart + s0 + 1, rowStart + s1 + 1, rowStart[s0]) -
                             rowStart) -
            1;
        const int end = static_cast<int>(
            std::lower_bound(rowStart + s0, rowStart + s1 + 1, rowStart[s1]) - rowStart);
        if (first >= end) {
            return RECT{0, 0, 0, 0};
        }
        std::uint32_t* origin = dstPixels +
                                static_cast<std::ptrdiff_t>(rows.first + first - s0) * dstStride +
                                cols.first - low;
        r = combineUprightRows(origin, dstStride, srcPixels, srcStride, ink, first, end, low, high,
                               orSpan);
        r.top -= s0;
        r.bottom -= s0;
    } else {
        // Mirrored rows: one destination row a source row, upwards.
        std::vector<int> runs;
        for (int k = 0; k < rows.count; ++k) {
            runs.push_back(rows.sourceAt(k));
            runs.push_back(1);
        }
        r = combineRepeatedRows(firstRow, dstStride, srcPixels, srcStride, ink, runs.data(),
                                rows.count, low, high, orSpan);
    }
    if (r.left >= r.right || r.top >= r.bottom) {
        return RECT{0, 0, 0, 0};
    }
    return RECT{cols.first + (r.left - low), rows.first + r.top, cols.first + (r.right - low),
                rows.first + r.bottom};
}

// The width of the pictures copied most often, the stones and the worms' segments.
constexpr int CELL_ROW = 25;

// `ink`, when given, holds the spans of the source rows outside which the operation
// changes nothing; only they are copied. Returns the part of the destination written into
// (right and bottom exclusive): the whole copy, or with `ink` the bounds of the spans met, so
// that a sprite whose picture fills a small part of its rectangle counts as drawn only there.
template <typename D, typename S, typename Fetch, typename Op>
RECT copyRows(D* dstPixels, int dstStride, const S* srcPixels, int srcStride, const AxisMap& cols,
              const AxisMap& rows, Fetch fetch, Op op, const RowSpans* ink) {
    if constexpr (Fetch::identity && !Op::copies && std::is_same_v<D, std::uint32_t>) {
        if (ink != nullptr && cols.step == 1) {
            return combineInkRows<Op>(dstPixels, dstStride, srcPixels, srcStride, cols, rows, *ink);
        }
    }
    if constexpr (Fetch::identity && Op::copies) {
        // A plain copy (the stones: hundreds a frame, of 25 short rows each): one move a row.
        if (cols.step == 1 && rows.step == 1) {
            const std::size_t bytes = static_cast<std::size_t>(cols.count) * sizeof(D);
            D* to = dstPixels + static_cast<std::ptrdiff_t>(rows.first) * dstStride + cols.first;
            const S* from =
                srcPixels + static_cast<std::ptrdiff_t>(rows.source) * srcStride + cols.source;
            if constexpr (std::is_same_v<D, std::uint32_t>) {
                if (cols.count == CELL_ROW) {
                    // A stone's row, moved in place rather than through the library's call.
                    for (int k = 0; k < rows.count; ++k, to += dstStride, from += srcStride) {
                        std::uint32_t row[CELL_ROW];
                        std::memcpy(row, from, sizeof row);
                        std::memcpy(to, row, sizeof row);
                    }
                    return RECT{cols.first, rows.first, cols.first + cols.count,
                                rows.first + rows.count};
                }
            }
            for (int k = 0; k < rows.count; ++k, to += dstStride, from += srcStride) {
                std::memcpy(to, from, bytes);
            }
            return RECT{cols.first, rows.first, cols.first + cols.count, rows.first + rows.count};
        }
    }
    const auto dStride = static_cast<std::ptrdiff_t>(dstStride);
    D* dstRow = dstPixels + rows.first * dStride + cols.first;
    int previousSource = -1;
    // With `ink`: the columns written, and the first and last row (+1) that had any.
    Reach reach;
    int topRow = 0;
    int bottomRow = 0;
    const auto rowReached = [&](int k, const Reach& row) {
        if (row.begin >= row.end) {
            return;
        }
        if (topRow >= bottomRow) {
            topRow = k;
        }
        bottomRow = k + 1;
        reach.take(row.begin, row.end);
    };
    for (int k = 0; k < rows.count; ++k, dstRow += dStride) {
        const int sourceRow = rows.sourceAt(k);
        const S* srcRow = srcPixels + sourceRow * static_cast<std::ptrdiff_t>(srcStride);
        if constexpr (Op::copies) {
            // A stretched row that reads the same source row as the one above it is the
            // same row again.
            if (sourceRow == previousSource) {
                std::memcpy(dstRow, dstRow - dStride,
                            static_cast<std::size_t>(cols.count) * sizeof(D));
                rowReached(k, Reach{0, cols.count});
                continue;
            }
        } else {
            if (ink != nullptr && cols.step == 1) {
                // Unscaled and not mirrored (explosions, shots): each span is a stretch of
                // the row at the same offset in source and destination.
                const int low = cols.source;
                const int high = cols.source + cols.count;
                const int* edge =
                    ink->edges.data() + ink->rowStart[static_cast<std::size_t>(sourceRow)];
                const int* last =
                    ink->edges.data() + ink->rowStart[static_cast<std::size_t>(sourceRow) + 1];
                Reach row;
                for (; edge != last; edge += 2) {
                    const int begin = std::max(edge[0], low);
                    const int end = std::min(edge[1], high);
                    D* __restrict d = dstRow + (begin - low);
                    const S* __restrict from = srcRow + begin;
                    for (int j = 0; j < end - begin; ++j) {
                        op(d[j], static_cast<D>(fetch(from[j])));
                    }
                    row.take(begin - low, end - low);
                }
                rowReached(k, row);
                continue;
            }
            if (ink != nullptr && cols.step != 0) {
                const int* edge =
                    ink->edges.data() + ink->rowStart[static_cast<std::size_t>(sourceRow)];
                const int* last =
                    ink->edges.data() + ink->rowStart[static_cast<std::size_t>(sourceRow) + 1];
                Reach row;
                for (; edge != last; edge += 2) {
                    copySpan(dstRow, srcRow, cols, edge[0], edge[1], fetch, op, row);
                }
                rowReached(k, row);
                continue;
            }
        }
        copyRow(dstRow, srcRow, cols, fetch, op);
        rowReached(k, Reach{0, cols.count});
        previousSource = sourceRow;
    }
    if (topRow >= bottomRow) {
        return RECT{0, 0, 0, 0};
    }
    return RECT{cols.first + reach.begin, rows.first + topRow, cols.first + reach.end,
                rows.first + bottomRow};
}

// What a copy was asked for (destination and source rectangles) and the destination's clip:
// two copies with the same key between the same bitmaps read and write the same pixels.
using CopyKey = std::array<int, 12>;

// A colour copy that magnifies (it writes at least twice the pixels it reads), made whole
// the first time and remembered, one copy at a time. When the same copy comes again
// between the same bitmaps and nothing has changed the destination since, the pixels it
// left are still there: only those that come from source pixels changed since are written
// and noted as drawn. False, drawing nothing, when the copy does not magnify.
bool copyMagnified(BitmapObject& dst, BitmapObject& src, const AxisMap& cols, const AxisMap& rows,
                   const CopyKey& key);

}  // namespace blit

// Block copies between bitmaps: plain, stretched and mirrored, with the three raster
// operations the game draws with, between colour and one-bit bitmaps in any combination.
//
// A copy is first reduced to two axis maps (which destination columns and rows are
// written, and which source column or row each one reads), clipped to both bitmaps. The
// inner loops then only fetch, convert and combine; the raster operation and the pixel
// conversion are template parameters, so no pixel pays for choosing them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/internal/gdi_objects.h"

namespace {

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
// pixel under the centre of each destination pixel; the map is kept in `scratch`.
AxisMap mapAxis(int d0, int dExtent, int s0, int sExtent, int dLow, int dHigh, int sLimit,
                std::vector<int>& scratch, std::vector<int>& runScratch) {
    AxisMap axis;
    if (dExtent == 0 || sExtent == 0) {
        axis.count = 0;
        return axis;
    }
    const long long n = dExtent > 0 ? dExtent : -static_cast<long long>(dExtent);
    const long long m = sExtent > 0 ? sExtent : -static_cast<long long>(sExtent);
    const int dDir = dExtent > 0 ? 1 : -1;
    const int sDir = sExtent > 0 ? 1 : -1;

    // Destination index i (0 .. n-1) lies at d0 + dDir * i; keep those inside the bounds.
    long long lo = 0;
    long long hi = n;
    if (dDir > 0) {
        lo = std::max(lo, static_cast<long long>(dLow) - d0);
        hi = std::min(hi, static_cast<long long>(dHigh) - d0);
    } else {
        lo = std::max(lo, static_cast<long long>(d0) - dHigh + 1);
        hi = std::min(hi, static_cast<long long>(d0) - dLow + 1);
    }

    if (n == m) {
        // Index i reads s0 + sDir * i; keep those inside the source as well.
        if (sDir > 0) {
            lo = std::max(lo, -static_cast<long long>(s0));
            hi = std::min(hi, static_cast<long long>(sLimit) - s0);
        } else {
            lo = std::max(lo, static_cast<long long>(s0) - sLimit + 1);
            hi = std::min(hi, static_cast<long long>(s0) + 1);
        }
        if (lo >= hi) {
            return axis;
        }
        const long long firstIndex = dDir > 0 ? lo : hi - 1;
        axis.count = static_cast<int>(hi - lo);
        axis.first = static_cast<int>(d0 + dDir * firstIndex);
        axis.source = static_cast<int>(s0 + sDir * firstIndex);
        axis.step = sDir * dDir;
        return axis;
    }

    scratch.clear();
    for (long long j = lo; j < hi; ++j) {
        // Ascending destination order: upwards in i for a positive extent, else downwards.
        const long long i = dDir > 0 ? j : lo + hi - 1 - j;
        const long long s = s0 + sDir * ((2 * i + 1) * m / (2 * n));
        if (s < 0 || s >= sLimit) {
            continue;
        }
        if (scratch.empty()) {
            axis.first = static_cast<int>(d0 + dDir * i);
        }
        scratch.push_back(static_cast<int>(s));
    }
    axis.count = static_cast<int>(scratch.size());
    axis.step = 0;
    axis.map = scratch.data();
    runScratch.clear();
    for (int k = 0; k < axis.count; ++k) {
        if (k > 0 && scratch[static_cast<std::size_t>(k)] == runScratch[runScratch.size() - 2]) {
            ++runScratch.back();
        } else {
            runScratch.push_back(scratch[static_cast<std::size_t>(k)]);
            runScratch.push_back(1);
        }
    }
    axis.runs = runScratch.data();
    axis.runCount = static_cast<int>(runScratch.size() / 2);
    for (std::size_t r = 1; r < runScratch.size(); r += 2) {
        axis.longestRun = std::max(axis.longestRun, runScratch[r]);
    }
    return axis;
}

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

// The part of one row's copy that reads source columns [begin, end): unscaled columns
// only, plain or mirrored.
template <typename D, typename S, typename Fetch, typename Op>
void copySpan(D* dstRow, const S* srcRow, const AxisMap& cols, int begin, int end, Fetch fetch,
              Op op) {
    // Source columns of this copy: source .. source + count - 1 plain, source - count + 1 ..
    // source mirrored.
    const int low = cols.step == 1 ? cols.source : cols.source - cols.count + 1;
    begin = std::max(begin, low);
    end = std::min(end, low + cols.count);
    if (begin >= end) {
        return;
    }
    AxisMap part;
    part.count = end - begin;
    part.step = cols.step;
    if (cols.step == 1) {
        part.source = begin;
        copyRow(dstRow + (begin - cols.source), srcRow, part, fetch, op);
    } else {
        part.source = end - 1;
        copyRow(dstRow + (cols.source - (end - 1)), srcRow, part, fetch, op);
    }
}

// `ink`, when given, holds the spans of the source rows outside which the operation
// changes nothing; only they are copied.
template <typename D, typename S, typename Fetch, typename Op>
void copyRows(D* dstPixels, int dstStride, const S* srcPixels, int srcStride, const AxisMap& cols,
              const AxisMap& rows, Fetch fetch, Op op, const RowSpans* ink) {
    const auto dStride = static_cast<std::ptrdiff_t>(dstStride);
    D* dstRow = dstPixels + rows.first * dStride + cols.first;
    int previousSource = -1;
    for (int k = 0; k < rows.count; ++k, dstRow += dStride) {
        const int sourceRow = rows.sourceAt(k);
        const S* srcRow = srcPixels + sourceRow * static_cast<std::ptrdiff_t>(srcStride);
        if constexpr (Op::copies) {
            // A stretched row that reads the same source row as the one above it is the
            // same row again.
            if (sourceRow == previousSource) {
                std::memcpy(dstRow, dstRow - dStride,
                            static_cast<std::size_t>(cols.count) * sizeof(D));
                continue;
            }
        } else {
            if (ink != nullptr && cols.step != 0) {
                const int* edge =
                    ink->edges.data() + ink->rowStart[static_cast<std::size_t>(sourceRow)];
                const int* last =
                    ink->edges.data() + ink->rowStart[static_cast<std::size_t>(sourceRow) + 1];
                for (; edge != last; edge += 2) {
                    copySpan(dstRow, srcRow, cols, edge[0], edge[1], fetch, op);
                }
                continue;
            }
        }
        copyRow(dstRow, srcRow, cols, fetch, op);
        previousSource = sourceRow;
    }
}

// Source pixels of a copy within one bitmap are read from a snapshot, so that overlapping
// rectangles copy what was there before.
template <typename T>
const T* sourceSnapshot(const BitmapObject& bitmap, const T* pixels, bool overlaps) {
    if (!overlaps) {
        return pixels;
    }
    static std::vector<T> snapshot;
    snapshot.assign(pixels, pixels + static_cast<std::size_t>(bitmap.width) *
                                         static_cast<std::size_t>(bitmap.height));
    return snapshot.data();
}

// Spans for every row of `src` with nothing in them.
const RowSpans& noInk(const BitmapObject& src) {
    static RowSpans none;
    none.rowStart.assign(static_cast<std::size_t>(src.height) + 1, 0);
    none.edges.clear();
    return none;
}

// The spans of `src` outside which OR (`Op` OrOp) or AND leaves every destination pixel
// as it is, once `fetch` has turned source pixels into destination ones; null when the
// whole rectangle must be visited. An OR with black and an AND with white change nothing.
template <typename Op, typename Fetch>
const RowSpans* inkOf(BitmapObject& src, Fetch fetch) {
    if constexpr (Op::copies) {
        return nullptr;
    } else {
        const std::uint32_t neutral = std::is_same_v<Op, OrOp> ? 0u : 0x00FFFFFFu;
        if constexpr (Fetch::identity) {
            return &inkSpans(src, neutral != 0);
        } else if constexpr (std::is_same_v<Fetch, MonoToColour>) {
            if (fetch.zero == neutral && fetch.one == neutral) {
                return &noInk(src);
            }
            if (fetch.zero == neutral) {
                return &inkSpans(src, false);  // only the white bits do anything
            }
            if (fetch.one == neutral) {
                return &inkSpans(src, true);  // only the black bits
            }
            return nullptr;
        } else {
            return nullptr;
        }
    }
}

template <typename Op>
void copyWith(BitmapObject& dst, const DeviceContext& dstDC, BitmapObject& src,
              const DeviceContext& srcDC, const AxisMap& cols, const AxisMap& rows) {
    const bool overlaps = &dst == &src;
    if (!dst.mono && !src.mono) {
        const RowSpans* ink = overlaps ? nullptr : inkOf<Op>(src, SameFormat{});
        copyRows(dst.colour.data(), dst.width, sourceSnapshot(src, src.colour.data(), overlaps),
                 src.width, cols, rows, SameFormat{}, Op{}, ink);
    } else if (!dst.mono) {
        const MonoToColour fetch{pixelFromColorref(dstDC.textColor),
                                 pixelFromColorref(dstDC.bkColor)};
        const RowSpans* ink = inkOf<Op>(src, fetch);
        if (ink != nullptr && cols.step != 0) {
            // The mask pass of a sprite: a run of one colour over each span.
            const OneColour same{ink == &src.notBlack ? fetch.one : fetch.zero};
            copyRows(dst.colour.data(), dst.width, src.bits.data(), src.width, cols, rows, same,
                     Op{}, ink);
        } else {
            copyRows(dst.colour.data(), dst.width, src.bits.data(), src.width, cols, rows, fetch,
                     Op{}, ink);
        }
    } else if (!src.mono) {
        const ColourToMono fetch{pixelFromColorref(srcDC.bkColor)};
        copyRows(dst.bits.data(), dst.width, src.colour.data(), src.width, cols, rows, fetch, Op{},
                 nullptr);
    } else {
        const RowSpans* ink = overlaps ? nullptr : inkOf<Op>(src, SameFormat{});
        copyRows(dst.bits.data(), dst.width, sourceSnapshot(src, src.bits.data(), overlaps),
                 src.width, cols, rows, SameFormat{}, Op{}, ink);
    }
    noteDrawn(dst, cols.first, rows.first, cols.first + cols.count, rows.first + rows.count);
}

BOOL copyBlock(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy,
               DWORD rop) {
    DeviceContext* dstDC = liveDC(dst);
    DeviceContext* srcDC = liveDC(src);
    if (dstDC == nullptr || srcDC == nullptr) {
        return FALSE;
    }
    if (rop != SRCCOPY && rop != SRCAND && rop != SRCPAINT) {
        return FALSE;
    }
    BitmapObject& to = *dstDC->bitmap;
    BitmapObject& from = *srcDC->bitmap;

    const RECT area = drawableArea(*dstDC);
    static std::vector<int> columnMap;
    static std::vector<int> columnRuns;
    static std::vector<int> rowMap;
    static std::vector<int> rowRuns;
    const AxisMap cols =
        mapAxis(x, cx, sx, scx, area.left, area.right, from.width, columnMap, columnRuns);
    const AxisMap rows =
        mapAxis(y, cy, sy, scy, area.top, area.bottom, from.height, rowMap, rowRuns);
    if (cols.count <= 0 || rows.count <= 0) {
        return TRUE;
    }
    if (rop == SRCCOPY) {
        copyWith<CopyOp>(to, *dstDC, from, *srcDC, cols, rows);
    } else if (rop == SRCAND) {
        copyWith<AndOp>(to, *dstDC, from, *srcDC, cols, rows);
    } else {
        copyWith<OrOp>(to, *dstDC, from, *srcDC, cols, rows);
    }
    return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop) {
    return copyBlock(dst, x, y, cx, cy, src, sx, sy, cx, cy, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy,
                DWORD rop) {
    return copyBlock(dst, x, y, cx, cy, src, sx, sy, scx, scy, rop);
}

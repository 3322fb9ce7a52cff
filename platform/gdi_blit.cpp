// Block copies between bitmaps: plain, stretched and mirrored, with the three raster
// operations the game draws with, between colour and one-bit bitmaps in any combination.
// The axis maps and row loops are in blit_rows.h.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/internal/blit_rows.h"
#include "platform/internal/pixel_blocks.h"

namespace blit {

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
        axis.longestRun = std::max(axis.longestRun, runScratch.back());
    }
    axis.runs = runScratch.data();
    axis.runCount = static_cast<int>(runScratch.size() / 2);
    return axis;
}

namespace {

template <bool Or>
__attribute__((always_inline)) inline void combineRow(std::uint32_t* d, const std::uint32_t* s,
                                                      std::size_t n) {
    combineSpan(
        d, static_cast<int>(n), [s](auto& to, int k) __attribute__((always_inline)) {
            std::remove_reference_t<decltype(to)> from;
            loadPixels(from, s + k);
            to = Or ? (to | from) : (to & from);
        });
}

}  // namespace

__attribute__((target_clones("avx2", "default"))) RECT combineUprightRows(
    std::uint32_t* dst, std::ptrdiff_t dStride, const std::uint32_t* src, std::ptrdiff_t sStride,
    const RowSpans& ink, int y0, int y1, int low, int high, bool orSpan) {
    const int* rowStart = ink.rowStart.data();
    const int* edges = ink.edges.data();
    if (low <= ink.left && high >= ink.right && rowStart[y0] == 0 &&
        rowStart[y1] == static_cast<int>(ink.edges.size())) {
        // Every span of the picture lies within the copy (an explosion inside the screen):
        // nothing to cut, and the columns reached are those of the whole picture.
        RECT reached{ink.left, y1, ink.right, y0};
        for (int y = y0; y < y1; ++y, dst += dStride) {
            const int first = rowStart[y];
            const int end = rowStart[y + 1];
            if (first == end) {
                continue;
            }
            const int begin = edges[first];
            const std::uint32_t* from = src + static_cast<std::ptrdiff_t>(y) * sStride + begin;
            const auto n = static_cast<std::size_t>(edges[end - 1] - begin);
            if (orSpan) {
                combineRow<true>(dst + begin, from, n);
            } else {
                combineRow<false>(dst + begin, from, n);
            }
            reached.top = std::min(reached.top, static_cast<LONG>(y));
            reached.bottom = y + 1;
        }
        return reached;
    }
    RECT reached{high, y1, low, y0};
    for (int y = y0; y < y1; ++y, dst += dStride) {
        int begin = 0;
        int stop = 0;
        if (!inkRun(ink, y, low, high, &begin, &stop)) {
            continue;
        }
        const std::uint32_t* from = src + static_cast<std::ptrdiff_t>(y) * sStride + begin;
        const auto n = static_cast<std::size_t>(stop - begin);
        if (orSpan) {
            combineRow<true>(dst + begin, from, n);
        } else {
            combineRow<false>(dst + begin, from, n);
        }
        reached.left = std::min(reached.left, static_cast<LONG>(begin));
        reached.right = std::max(reached.right, static_cast<LONG>(stop));
        reached.top = std::min(reached.top, static_cast<LONG>(y));
        reached.bottom = y + 1;
    }
    return reached;
}

__attribute__((target_clones("avx2", "default"))) RECT combineRepeatedRows(
    std::uint32_t* dst, std::ptrdiff_t dStride, const std::uint32_t* src, std::ptrdiff_t sStride,
    const RowSpans& ink, const int* runs, int runCount, int low, int high, bool orSpan) {
    RECT reached{high, 0, low, 0};
    bool any = false;
    int k = 0;
    for (int r = 0; r < runCount; ++r) {
        const int y = runs[2 * r];
        const int repeats = runs[2 * r + 1];
        int begin = 0;
        int stop = 0;
        if (inkRun(ink, y, low, high, &begin, &stop)) {
            const std::uint32_t* from = src + static_cast<std::ptrdiff_t>(y) * sStride + begin;
            const auto n = static_cast<std::size_t>(stop - begin);
            std::uint32_t* to = dst + static_cast<std::ptrdiff_t>(k) * dStride + begin;
            for (int j = 0; j < repeats; ++j, to += dStride) {
                if (orSpan) {
                    combineRow<true>(to, from, n);
                } else {
                    combineRow<false>(to, from, n);
                }
            }
            reached.left = std::min(reached.left, static_cast<LONG>(begin));
            reached.right = std::max(reached.right, static_cast<LONG>(stop));
            if (!any) {
                reached.top = k;
                any = true;
            }
            reached.bottom = k + repeats;
        }
        k += repeats;
    }
    return any ? reached : RECT{0, 0, 0, 0};
}

}  // namespace blit

namespace {

using namespace blit;

// The last few stretched maps of one axis, kept: a stretch over the whole screen maps
// thousands of pixels, and the menu makes the same stretch tick after tick; a frame of play
// stretches a beam down from every shot beamer, from a few depths. Unscaled maps cost
// nothing to make and are not kept.
class AxisCache {
public:
    AxisMap map(int d0, int dExtent, int s0, int sExtent, int dLow, int dHigh, int sLimit) {
        if (dExtent == sExtent && dExtent > 0) {
            // Unscaled and upright, as nearly every copy of a frame is: destination index i
            // reads s0 + i, kept inside the bounds and the source.
            const long long lo =
                std::max({0LL, static_cast<long long>(dLow) - d0, -static_cast<long long>(s0)});
            const long long hi =
                std::min({static_cast<long long>(dExtent), static_cast<long long>(dHigh) - d0,
                          static_cast<long long>(sLimit) - s0});
            AxisMap axis;
            if (lo < hi) {
                axis.count = static_cast<int>(hi - lo);
                axis.first = static_cast<int>(d0 + lo);
                axis.source = static_cast<int>(s0 + lo);
            }
            return axis;
        }
        if (dExtent == sExtent || dExtent == -sExtent) {
            return mapAxis(d0, dExtent, s0, sExtent, dLow, dHigh, sLimit, unused_, unused_);
        }
        const std::array<int, 7> asked{d0, dExtent, s0, sExtent, dLow, dHigh, sLimit};
        for (Entry& e : entries_) {
            if (e.made && e.key == asked) {
                return e.axis;
            }
        }
        Entry& e = entries_[next_];
        next_ = (next_ + 1) % entries_.size();
        e.axis = mapAxis(d0, dExtent, s0, sExtent, dLow, dHigh, sLimit, e.scratch, e.runs);
        e.key = asked;
        e.made = true;
        return e.axis;
    }

private:
    struct Entry {
        bool made = false;
        std::array<int, 7> key{};
        AxisMap axis;
        std::vector<int> scratch;
        std::vector<int> runs;
    };
    std::array<Entry, 16> entries_;
    std::size_t next_ = 0;
    std::vector<int> unused_;
};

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
              const DeviceContext& srcDC, const AxisMap& cols, const AxisMap& rows,
              const CopyKey& key) {
    const bool overlaps = &dst == &src;
    if constexpr (Op::copies) {
        if (!dst.mono && !src.mono && !overlaps && copyMagnified(dst, src, cols, rows, key)) {
            return;
        }
    }
    RECT written{};
    if (!dst.mono && !src.mono) {
        const RowSpans* ink = overlaps ? nullptr : inkOf<Op>(src, SameFormat{});
        written =
            copyRows(dst.colour.data(), dst.width, sourceSnapshot(src, src.colour.data(), overlaps),
                     src.width, cols, rows, SameFormat{}, Op{}, ink);
    } else if (!dst.mono) {
        const MonoToColour fetch{pixelFromColorref(dstDC.textColor),
                                 pixelFromColorref(dstDC.bkColor)};
        const RowSpans* ink = inkOf<Op>(src, fetch);
        if (ink != nullptr && cols.step != 0) {
            // The mask pass of a sprite: a run of one colour over each span.
            const OneColour same{ink == &src.notBlack ? fetch.one : fetch.zero};
            written = copyRows(dst.colour.data(), dst.width, src.bits.data(), src.width, cols, rows,
                               same, Op{}, ink);
        } else {
            written = copyRows(dst.colour.data(), dst.width, src.bits.data(), src.width, cols, rows,
                               fetch, Op{}, ink);
        }
    } else if (!src.mono) {
        const ColourToMono fetch{pixelFromColorref(srcDC.bkColor)};
        written = copyRows(dst.bits.data(), dst.width, src.colour.data(), src.width, cols, rows,
                           fetch, Op{}, nullptr);
    } else {
        const RowSpans* ink = overlaps ? nullptr : inkOf<Op>(src, SameFormat{});
        written =
            copyRows(dst.bits.data(), dst.width, sourceSnapshot(src, src.bits.data(), overlaps),
                     src.width, cols, rows, SameFormat{}, Op{}, ink);
    }
    noteDrawn(dst, written.left, written.top, written.right, written.bottom);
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
    static AxisCache columns;
    static AxisCache rowsCache;
    const AxisMap cols = columns.map(x, cx, sx, scx, area.left, area.right, from.width);
    const AxisMap rows = rowsCache.map(y, cy, sy, scy, area.top, area.bottom, from.height);
    if (cols.count <= 0 || rows.count <= 0) {
        return TRUE;
    }
    const CopyKey key{x, y, cx, cy, sx, sy, scx, scy, area.left, area.top, area.right, area.bottom};
    if (rop == SRCCOPY) {
        copyWith<CopyOp>(to, *dstDC, from, *srcDC, cols, rows, key);
    } else if (rop == SRCAND) {
        copyWith<AndOp>(to, *dstDC, from, *srcDC, cols, rows, key);
    } else {
        copyWith<OrOp>(to, *dstDC, from, *srcDC, cols, rows, key);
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

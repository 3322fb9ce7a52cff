// Magnifying copies made again. The menu stretches the upper part of its screen over the
// window on every tick of its animation, though most of that picture stays as it was on
// the tick before; on a large screen writing it all again would cost more than everything
// else the menu does.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/internal/blit_rows.h"

namespace blit {

namespace {

struct Magnification {
    std::uint64_t dst = 0;  // the bitmaps' serials
    std::uint64_t src = 0;
    std::uint64_t dstVersion = 0;  // the destination's version right after the copy
    CopyKey key{};
    // The source columns the copy reads (low .. high - 1, as the key gives them) of each
    // source row it reads, in the order of the destination rows.
    std::vector<std::uint32_t> seen;
};

Magnification last;

// The source columns an axis reads: low .. high - 1.
void sourceColumns(const AxisMap& cols, int* low, int* high) {
    if (cols.step == 0) {
        *low = std::min(cols.map[0], cols.map[cols.count - 1]);
        *high = std::max(cols.map[0], cols.map[cols.count - 1]) + 1;
    } else if (cols.step == 1) {
        *low = cols.source;
        *high = cols.source + cols.count;
    } else {
        *low = cols.source - cols.count + 1;
        *high = cols.source + 1;
    }
}

// How many destination rows from row k on read the same source row as row k.
int rowsAlike(const AxisMap& rows, int k) {
    const int source = rows.sourceAt(k);
    int j = k + 1;
    while (j < rows.count && rows.sourceAt(j) == source) {
        ++j;
    }
    return j - k;
}

int sourceRowsRead(const AxisMap& rows) {
    int groups = 0;
    for (int k = 0; k < rows.count; k += rowsAlike(rows, k)) {
        ++groups;
    }
    return groups;
}

void remember(const BitmapObject& dst, const BitmapObject& src, const AxisMap& rows,
              const CopyKey& key, int low, int high, int sourceRows) {
    last.dst = dst.serial;
    last.src = src.serial;
    last.dstVersion = dst.version;
    last.key = key;
    const auto width = static_cast<std::size_t>(high - low);
    last.seen.resize(width * static_cast<std::size_t>(sourceRows));
    std::uint32_t* seen = last.seen.data();
    for (int k = 0; k < rows.count; k += rowsAlike(rows, k), seen += width) {
        const std::uint32_t* row =
            src.colour.data() + static_cast<std::size_t>(rows.sourceAt(k)) * src.width;
        std::copy(row + low, row + high, seen);
    }
}

}  // namespace

bool copyMagnified(BitmapObject& dst, BitmapObject& src, const AxisMap& cols, const AxisMap& rows,
                   const CopyKey& key) {
    // A copy at its natural size (the stones, the sprites) writes as many pixels as it reads.
    if (cols.step != 0 && rows.step != 0) {
        return false;
    }
    int low = 0;
    int high = 0;
    sourceColumns(cols, &low, &high);
    const int width = high - low;
    const int sourceRows = sourceRowsRead(rows);
    if (static_cast<long long>(cols.count) * rows.count < 2LL * width * sourceRows) {
        return false;
    }
    const auto dStride = static_cast<std::ptrdiff_t>(dst.width);
    const bool again = last.dst == dst.serial && last.src == src.serial &&
                       last.dstVersion == dst.version && last.key == key;
    if (!again) {
        copyRows(dst.colour.data(), dst.width, src.colour.data(), src.width, cols, rows,
                 SameFormat{}, CopyOp{}, nullptr);
        noteDrawn(dst, cols.first, rows.first, cols.first + cols.count, rows.first + rows.count);
        remember(dst, src, rows, key, low, high, sourceRows);
        src.changedSinceMagnified = RECT{0, 0, 0, 0};
        return true;
    }
    // Only what has changed in the source since can differ from what was seen.
    const RECT changed = src.changedSinceMagnified;
    src.changedSinceMagnified = RECT{0, 0, 0, 0};
    const int from = std::max(low, static_cast<int>(changed.left)) - low;
    const int to = std::min(high, static_cast<int>(changed.right)) - low;
    std::uint32_t* seen = last.seen.data();
    for (int k = 0; k < rows.count; seen += width) {
        const int alike = rowsAlike(rows, k);
        const int sourceRow = rows.sourceAt(k);
        const std::uint32_t* srcRow =
            src.colour.data() + static_cast<std::size_t>(sourceRow) * src.width;
        const std::uint32_t* now = srcRow + low;
        if (sourceRow >= changed.top && sourceRow < changed.bottom && from < to &&
            std::memcmp(now + from, seen + from,
                        static_cast<std::size_t>(to - from) * sizeof(std::uint32_t)) != 0) {
            int first = from;
            while (now[first] == seen[first]) {
                ++first;
            }
            int end = to;
            while (now[end - 1] == seen[end - 1]) {
                --end;
            }
            std::copy(now + first, now + end, seen + first);
            int start = 0;
            const AxisMap part = partReading(cols, low + first, low + end, &start);
            if (part.count > 0) {
                std::uint32_t* dstRow =
                    dst.colour.data() + (rows.first + k) * dStride + cols.first + start;
                copyRow(dstRow, srcRow, part, SameFormat{}, CopyOp{});
                for (int j = 1; j < alike; ++j) {
                    std::memcpy(dstRow + j * dStride, dstRow,
                                static_cast<std::size_t>(part.count) * sizeof(std::uint32_t));
                }
                // Each changed stretch is shown on its own, not the bounds of them all.
                noteDrawn(dst, cols.first + start, rows.first + k, cols.first + start + part.count,
                          rows.first + k + alike);
            }
        }
        k += alike;
    }
    last.dstVersion = dst.version;
    return true;
}

}  // namespace blit

// Magnifying copies made again. The menu stretches the upper part of its screen over the
// window on every tick of its animation, though most of that picture stays as it was on
// the tick before; on a large screen writing it all again would cost more than everything
// else the menu does.
#include <algorithm>
#include <bit>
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

// Which pixels of a row differ from what was seen, one byte each (1: changed), so that the
// stretches of changed and unchanged pixels are found eight at a time.
class RowChanges {
public:
    explicit RowChanges(int width) : changed_(static_cast<std::size_t>(width)) {}

    void compare(const std::uint32_t* now, const std::uint32_t* seen, int from, int to) {
        std::uint8_t* changed = changed_.data();
        for (int i = from; i < to; ++i) {
            changed[i] = now[i] != seen[i] ? 1 : 0;
        }
    }

    // The first column from `from` on before `to` whose pixel has (`wanted` true) or has
    // not changed; `to` when there is none.
    int next(bool wanted, int from, int to) const {
        const std::uint8_t* changed = changed_.data();
        // Looking for an unchanged pixel, the bytes are flipped first, so that either way the
        // pixel looked for is the first byte that is not zero.
        const std::uint64_t flip = wanted ? 0 : 0x0101010101010101u;
        for (; from + 8 <= to; from += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, changed + from, sizeof eight);
            if (const std::uint64_t found = eight ^ flip; found != 0) {
                // The byte of the lowest column comes first in memory.
                const int bits = std::endian::native == std::endian::little
                                     ? std::countr_zero(found)
                                     : std::countl_zero(found);
                return from + bits / 8;
            }
        }
        while (from < to && (changed[from] != 0) != wanted) {
            ++from;
        }
        return from;
    }

private:
    std::vector<std::uint8_t> changed_;
};

// Source columns begin .. end - 1 of a row.
struct Span {
    int begin;
    int end;
};

// The next stretch of changed pixels of a row at or after `from`: from its first changed
// pixel to its last before `gap` unchanged ones in a row (or `to`); empty when no pixel
// changed there. The fewer unchanged pixels within a stretch are written again with it.
Span nextChange(const RowChanges& changes, int from, int to, int gap) {
    const int begin = changes.next(true, from, to);
    int end = begin;
    while (end < to) {
        end = changes.next(false, end, to);
        const int again = changes.next(true, end, to);
        if (again == to || again - end >= gap) {
            break;
        }
        end = again;
    }
    return Span{begin, end};
}

// Pixels of a destination row in one cache line: leaving fewer of them unwritten between two
// changed stretches saves no memory traffic.
constexpr int LINE_PIXELS = 64 / sizeof(std::uint32_t);

// The unchanged source columns in a row that make the stretches on either side of them
// worth copying apart: as many as cover a cache line of a destination row.
int worthSkipping(const AxisMap& cols, int width) {
    return std::max(1, (LINE_PIXELS * width + cols.count - 1) / cols.count);
}

// The destinations of an axis that read a stretch of source columns, found in a step for a
// stretched axis: walking its runs from the first for every stretch would cost as much as
// copying a narrow one.
class ColumnParts {
public:
    ColumnParts(const AxisMap& cols, int low, int high) : cols_(cols), low_(low) {
        if (cols.step != 0) {
            return;
        }
        ascending_ = cols.map[0] <= cols.map[cols.count - 1];
        runsBelow_.assign(static_cast<std::size_t>(high - low + 1), 0);
        destinationsBefore_.resize(static_cast<std::size_t>(cols.runCount + 1));
        destinationsBefore_[0] = 0;
        for (int r = 0; r < cols.runCount; ++r) {
            ++runsBelow_[static_cast<std::size_t>(cols.runs[2 * r] - low + 1)];
            destinationsBefore_[static_cast<std::size_t>(r + 1)] =
                destinationsBefore_[static_cast<std::size_t>(r)] + cols.runs[2 * r + 1];
        }
        for (std::size_t c = 1; c < runsBelow_.size(); ++c) {
            runsBelow_[c] += runsBelow_[c - 1];
        }
    }

    // As partReading: the destinations reading source columns low .. high - 1.
    AxisMap reading(int low, int high, int* start) const {
        if (cols_.step != 0) {
            return partReading(cols_, low, high, start);
        }
        const int below = runsBelow_[static_cast<std::size_t>(low - low_)];
        const int belowEnd = runsBelow_[static_cast<std::size_t>(high - low_)];
        const int first = ascending_ ? below : cols_.runCount - belowEnd;
        const int end = ascending_ ? belowEnd : cols_.runCount - below;
        AxisMap part = cols_;
        *start = destinationsBefore_[static_cast<std::size_t>(first)];
        part.map = cols_.map + *start;
        part.count = destinationsBefore_[static_cast<std::size_t>(end)] - *start;
        part.runs = cols_.runs + 2 * first;
        part.runCount = end - first;
        return part;
    }

private:
    const AxisMap& cols_;
    int low_;
    bool ascending_ = true;
    // Of each source column from low on, how many runs read columns left of it; of each run,
    // how many destinations come before it.
    std::vector<int> runsBelow_;
    std::vector<int> destinationsBefore_;
};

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
    const ColumnParts parts(cols, low, high);
    const int gap = worthSkipping(cols, width);
    RowChanges changes(width);
    // Each changed stretch is widened once, into a row that stays in the processor's cache,
    // and copied from there into every row of its block: widened straight into the window's
    // memory, it would be stored there a few pixels at a time instead of in whole cache lines.
    std::vector<std::uint32_t> widened(static_cast<std::size_t>(cols.count));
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
            std::uint32_t* dstRow = dst.colour.data() + (rows.first + k) * dStride + cols.first;
            int left = cols.count;
            int right = 0;
            // Only the stretches that changed are written; the row is shown from the first to
            // the last, as one part.
            changes.compare(now, seen, from, to);
            for (Span s = nextChange(changes, from, to, gap); s.begin < s.end;
                 s = nextChange(changes, s.end, to, gap)) {
                std::copy(now + s.begin, now + s.end, seen + s.begin);
                int start = 0;
                const AxisMap part = parts.reading(low + s.begin, low + s.end, &start);
                if (part.count > 0) {
                    copyRow(widened.data() + start, srcRow, part, SameFormat{}, CopyOp{});
                    for (int j = 0; j < alike; ++j) {
                        std::memcpy(dstRow + start + j * dStride, widened.data() + start,
                                    static_cast<std::size_t>(part.count) * sizeof(std::uint32_t));
                    }
                    left = std::min(left, start);
                    right = std::max(right, start + part.count);
                }
            }
            noteDrawn(dst, cols.first + left, rows.first + k, cols.first + right,
                      rows.first + k + alike);
        }
        k += alike;
    }
    last.dstVersion = dst.version;
    return true;
}

}  // namespace blit

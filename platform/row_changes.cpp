/*
 * Compares rows pixel by pixel and joins adjoining changed rows into bands wide enough for all
 * their runs.
 */
#include "platform/internal/row_changes.h"

#include <algorithm>
#include <cstring>

ColumnRun changedColumns(const std::uint32_t* now, const std::uint32_t* was, int width) {
    if (std::memcmp(now, was, static_cast<std::size_t>(width) * sizeof *now) == 0) {
        return ColumnRun{0, 0};
    }
    ColumnRun run{0, width};
    // The rows differ somewhere, so both scans stop inside them; a single change at column 5 gives
    // begin 5, end 6.
    while (now[run.begin] == was[run.begin]) {
        ++run.begin;
    }
    while (now[run.end - 1] == was[run.end - 1]) {
        --run.end;
    }
    return run;
}

void ChangedBands::changed(int y, int left, int right) {
    if (inBand_) {
        RECT& band = bands_.back();
        band = RECT{std::min<LONG>(band.left, left), band.top, std::max<LONG>(band.right, right),
                    y + 1};
    } else {
        bands_.push_back(RECT{left, y, right, y + 1});
    }
    inBand_ = true;
}

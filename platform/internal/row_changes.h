// Inside the platform layer only: where rows of pixels differ from the same rows as they
// were, gathered into bands of consecutive changed rows. The copies and presents that pass
// on only what changed (the hidden screen copied to the window again, the enlarged picture
// sent to the X server) find their parts this way.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wintypes.h"

// The columns from the first pixel in which `now` and `was` differ to the last (end
// exclusive); begin == end when the rows are the same.
struct ColumnRun {
    int begin;
    int end;
};
ColumnRun changedColumns(const std::uint32_t* now, const std::uint32_t* was, int width);

// Changed rows, visited from the top down, as rectangles: a row joins the band of the row
// above it when that one changed too, widening the band to the columns of both.
class ChangedBands {
public:
    // Row `y` changed in columns [left, right).
    void changed(int y, int left, int right);
    // A row that did not change ends the band so far.
    void unchanged() { inBand_ = false; }
    const std::vector<RECT>& bands() const { return bands_; }

private:
    std::vector<RECT> bands_;
    bool inBand_ = false;
};

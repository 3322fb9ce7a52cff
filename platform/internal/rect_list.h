// Inside the platform layer only: a set of rectangles kept as a short list, for what has
// been drawn and what is to be shown again. A rectangle inside one already there adds
// nothing; one added is merged with one it overlaps or lies close to when their bounds cover
// little more than the two; once the list holds a few dozen, a new one is merged with the one
// whose bounds with it waste least. The list covers at least every pixel added, never less.
#pragma once

#include <vector>

#include "platform/wintypes.h"

// The part two rectangles share (empty when they do not meet), and whether a rectangle
// holds no pixel.
RECT intersection(const RECT& a, const RECT& b);
bool isEmptyRect(const RECT& r);

class RectList {
public:
    // Adds `area` (right and bottom exclusive); an empty rectangle adds nothing.
    void add(const RECT& area);
    void add(const RectList& other);
    // The same rectangles moved by (dx, dy).
    RectList moved(int dx, int dy) const;
    void clear() { rects_.clear(); }
    bool empty() const { return rects_.empty(); }
    const std::vector<RECT>& rects() const { return rects_; }

private:
    std::vector<RECT> rects_;
};

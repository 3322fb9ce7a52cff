// The short lists of rectangles that copies and the display work through.
#include "platform/internal/rect_list.h"

#include <algorithm>
#include <cstdint>

namespace {

// More rectangles than this cost more, one request each, than the pixels merging adds.
constexpr std::size_t MOST_RECTS = 32;
// Two rectangles become one when their bounds cover at most this many pixels beyond them.
constexpr std::int64_t SPARE_PIXELS = 256;

std::int64_t areaOf(const RECT& r) {
    return static_cast<std::int64_t>(r.right - r.left) * (r.bottom - r.top);
}

RECT boundsOf(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The pixels the bounds of a and b cover beyond what a and b cover (their overlap counted
// once).
std::int64_t waste(const RECT& a, const RECT& b) {
    const RECT overlap = intersection(a, b);
    const std::int64_t shared = isEmptyRect(overlap) ? 0 : areaOf(overlap);
    return areaOf(boundsOf(a, b)) - areaOf(a) - areaOf(b) + shared;
}

}  // namespace

RECT intersection(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool isEmptyRect(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

void RectList::add(const RECT& area) {
    if (isEmptyRect(area)) {
        return;
    }
    // Most of what a frame draws lies inside what it drew before.
    for (const RECT& r : rects_) {
        if (r.left <= area.left && r.top <= area.top && r.right >= area.right &&
            r.bottom >= area.bottom) {
            return;
        }
    }
    RECT merged = area;
    // A merged rectangle may now reach others: take them in too until none is close.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            if (waste(rects_[i], merged) <= SPARE_PIXELS) {
                merged = boundsOf(rects_[i], merged);
                rects_[i] = rects_.back();
                rects_.pop_back();
                grew = true;
                break;
            }
        }
    }
    if (rects_.size() < MOST_RECTS) {
        rects_.push_back(merged);
        return;
    }
    // The list is full: the new one goes in with the one their bounds waste least with.
    std::size_t best = 0;
    for (std::size_t i = 1; i < rects_.size(); ++i) {
        if (waste(rects_[i], merged) < waste(rects_[best], merged)) {
            best = i;
        }
    }
    merged = boundsOf(rects_[best], merged);
    rects_[best] = rects_.back();
    rects_.pop_back();
    add(merged);
}

void RectList::add(const RectList& other) {
    for (const RECT& r : other.rects_) {
        add(r);
    }
}

RectList RectList::moved(int dx, int dy) const {
    RectList out;
    out.rects_.reserve(rects_.size());
    for (const RECT& r : rects_) {
        out.rects_.push_back(RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
    }
    return out;
}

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
    const RECT overlap{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                       std::min(a.bottom, b.bottom)};
    const std::int64_t shared =
        overlap.left < overlap.right && overlap.top < overlap.bottom ? areaOf(overlap) : 0;
    return areaOf(boundsOf(a, b)) - areaOf(a) - areaOf(b) + shared;
}

}  // namespace

void RectList::add(const RECT& area) {
    if (area.left >= area.right || area.top >= area.bottom) {
        return;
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
    rects_.push_back(merged);
    if (rects_.size() <= MOST_RECTS) {
        return;
    }
    std::size_t bestI = 0;
    std::size_t bestJ = 1;
    std::int64_t best = INT64_MAX;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        for (std::size_t j = i + 1; j < rects_.size(); ++j) {
            const std::int64_t w = waste(rects_[i], rects_[j]);
            if (w < best) {
                best = w;
                bestI = i;
                bestJ = j;
            }
        }
    }
    const RECT pair = boundsOf(rects_[bestI], rects_[bestJ]);
    rects_[bestJ] = rects_.back();
    rects_.pop_back();
    rects_[bestI] = rects_.back();
    rects_.pop_back();
    add(pair);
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

RECT RectList::bounds() const {
    if (rects_.empty()) {
        return RECT{0, 0, 0, 0};
    }
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b = boundsOf(b, r);
    }
    return b;
}

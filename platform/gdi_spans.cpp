// What each bitmap knows about its own pixels: where its rows hold anything but black or
// white, for the copies, and which area has been drawn since the display last showed it.
#include <algorithm>
#include <utility>

#include "platform/internal/gdi_objects.h"

namespace {

// In a colour bitmap a gap of the skipped colour shorter than this is copied along with the
// spans around it: starting a new span costs more than running over a few pixels that
// change nothing. A one-bit bitmap's spans are exact, so that every pixel in them holds the
// same bit.
constexpr int BRIDGED_GAP = 8;

template <typename T>
void findSpans(const T* pixels, int width, int height, T skipped, int bridged, RowSpans& spans) {
    spans.rowStart.assign(static_cast<std::size_t>(height) + 1, 0);
    spans.edges.clear();
    for (int y = 0; y < height; ++y) {
        spans.rowStart[static_cast<std::size_t>(y)] = static_cast<int>(spans.edges.size());
        const T* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const std::size_t rowFirst = spans.edges.size();
        int x = 0;
        while (x < width) {
            while (x < width && row[x] == skipped) {
                ++x;
            }
            if (x == width) {
                break;
            }
            const int begin = x;
            while (x < width && row[x] != skipped) {
                ++x;
            }
            if (spans.edges.size() > rowFirst && begin - spans.edges.back() < bridged) {
                spans.edges.back() = x;
            } else {
                spans.edges.push_back(begin);
                spans.edges.push_back(x);
            }
        }
    }
    spans.rowStart[static_cast<std::size_t>(height)] = static_cast<int>(spans.edges.size());
    spans.left = width;
    spans.right = 0;
    for (int y = 0; y < height; ++y) {
        const int first = spans.rowStart[static_cast<std::size_t>(y)];
        const int end = spans.rowStart[static_cast<std::size_t>(y) + 1];
        if (first < end) {
            spans.left = std::min(spans.left, spans.edges[static_cast<std::size_t>(first)]);
            spans.right = std::max(spans.right, spans.edges[static_cast<std::size_t>(end) - 1]);
        }
    }
    spans.stale = false;
}

}  // namespace

namespace {

void noteChange(BitmapObject& bitmap, const RECT& area) {
    bitmap.notBlack.stale = true;
    bitmap.notWhite.stale = true;
    ++bitmap.version;
    joinRect(bitmap.changedSinceMagnified, area);
}

}  // namespace

void noteDrawn(BitmapObject& bitmap, int left, int top, int right, int bottom) {
    if (left >= right || top >= bottom) {
        return;
    }
    noteChange(bitmap, RECT{left, top, right, bottom});
    bitmap.drawn.add(RECT{left, top, right, bottom});
    if (bitmap.listing) {
        bitmap.listed.push_back(RECT{left, top, right, bottom});
    }
}

void notePixelsChanged(BitmapObject& bitmap) {
    noteChange(bitmap, RECT{0, 0, bitmap.width, bitmap.height});
    // What changed is not known: a list of what was drawn would leave it out.
    bitmap.listing = false;
}

void joinRect(RECT& into, const RECT& area) {
    if (area.left >= area.right || area.top >= area.bottom) {
        return;
    }
    if (into.left >= into.right || into.top >= into.bottom) {
        into = area;
        return;
    }
    into.left = std::min(into.left, area.left);
    into.top = std::min(into.top, area.top);
    into.right = std::max(into.right, area.right);
    into.bottom = std::max(into.bottom, area.bottom);
}

RectList takeDrawn(BitmapObject& bitmap) {
    RectList d;
    std::swap(d, bitmap.drawn);
    return d;
}

const RowSpans& inkSpans(BitmapObject& bitmap, bool white) {
    RowSpans& spans = white ? bitmap.notWhite : bitmap.notBlack;
    if (!spans.stale) {
        return spans;
    }
    if (bitmap.mono) {
        findSpans<std::uint8_t>(bitmap.bits.data(), bitmap.width, bitmap.height, white ? 1 : 0, 0,
                                spans);
    } else {
        findSpans<std::uint32_t>(bitmap.colour.data(), bitmap.width, bitmap.height,
                                 white ? 0x00FFFFFFu : 0u, BRIDGED_GAP, spans);
    }
    return spans;
}

// A magnifying copy made again writes only what changed in its source, as long as nothing
// else has changed its destination. These tests hold every such copy to the pixel rule
// whatever happened between two copies: the source drawn into or replaced by another
// bitmap, the destination drawn into or written through its pixel view, another copy
// between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "platform/internal/bitmap_pixels.h"
#include "surface.h"

namespace {

struct Stretch {
    int x, y, cx, cy, sx, sy, scx, scy;
};

// A copy that makes each source pixel `least` to `most` pixels high and, but for the columns
// now and then copied one to one, as many wide, now and then mirrored either way, placed so
// that it may stick out of the destination.
Stretch randomStretch(std::mt19937& random, int sw, int sh, int dw, int dh, int least, int most) {
    auto any = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    Stretch s{};
    s.scx = any(1, sw);
    s.scy = any(1, sh);
    // Now and then the columns are copied one to one, as the background is.
    s.cx = any(0, 3) == 0 ? s.scx : s.scx * any(least, most) + any(0, s.scx - 1);
    s.cy = s.scy * any(least, most) + any(0, s.scy - 1);
    s.sx = any(-2, sw - 1);
    s.sy = any(-2, sh - 1);
    s.x = any(-10, dw - 1);
    s.y = any(-10, dh - 1);
    if (any(0, 3) == 0) {
        s.scx = -s.scx;
        s.sx += sw / 2;
    }
    if (any(0, 3) == 0) {
        s.cy = -s.cy;
        s.y += dh / 2;
    }
    return s;
}

void scribble(Surface& s, std::mt19937& random) {
    auto any = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    const int kind = any(0, 2);
    if (kind == 0) {
        for (int i = any(1, 4); i > 0; --i) {
            SetPixel(s.dc, any(0, s.w - 1), any(0, s.h - 1), RGB(any(0, 255), 7, any(0, 255)));
        }
    } else if (kind == 1) {
        // A stretch of one row, each of its pixels changed or set to the colour it has.
        const int y = any(0, s.h - 1);
        const int left = any(0, s.w - 1);
        const int right = std::min(s.w, left + any(2, 12));
        for (int x = left; x < right; ++x) {
            SetPixel(s.dc, x, y, any(0, 1) == 0 ? s.at(x, y) : RGB(any(0, 255), 9, any(0, 255)));
        }
    } else {
        HBRUSH brush = CreateSolidBrush(RGB(any(0, 255), any(0, 255), 3));
        const int left = any(-2, s.w);
        const int top = any(-2, s.h);
        RECT r{left, top, left + any(1, 8), top + any(1, 8)};
        FillRect(s.dc, &r, brush);
        DeleteObject(brush);
    }
}

std::unique_ptr<Surface> randomSource(std::mt19937& random, int w, int h) {
    auto s = std::make_unique<Surface>(w, h);
    const unsigned seed = static_cast<unsigned>(random());
    s->fill([seed](int x, int y) {
        return RGB((x * 7 + seed) & 0xFF, (y * 13) & 0xFF, (x ^ y) & 0xFF);
    });
    return s;
}

// Thirty copies between two bitmaps, mostly the first of the two stretches given, with the
// source or the destination changed now and then in between, each checked pixel by pixel.
void copyAgainAndAgain(std::mt19937& random, std::unique_ptr<Surface> src, Surface& dst,
                       const Stretch (&stretches)[2]) {
    auto any = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    const int sw = src->w;
    const int sh = src->h;
    for (int step = 0; step < 30; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        switch (any(0, 9)) {
            case 0: scribble(dst, random); break;
            case 1: {
                // Written behind the drawing calls' back, as the display paints buttons
                // over the window's picture.
                PixelView view{};
                ASSERT_TRUE(colourPixels(dst.bitmap, &view));
                view.pixels[any(0, dst.w * dst.h - 1)] = 0x00ABCDEF;
                break;
            }
            case 2: src = randomSource(random, sw, sh); break;
            case 3:
            case 4: scribble(*src, random); break;
            default: break;  // the same copy again with nothing changed
        }
        const Stretch& s = stretches[any(0, 4) == 0 ? 1 : 0];
        std::vector<COLORREF> before(static_cast<std::size_t>(dst.w * dst.h));
        for (int j = 0; j < dst.h; ++j)
            for (int i = 0; i < dst.w; ++i)
                before[static_cast<std::size_t>(j * dst.w + i)] = dst.at(i, j);
        ASSERT_TRUE(
            StretchBlt(dst.dc, s.x, s.y, s.cx, s.cy, src->dc, s.sx, s.sy, s.scx, s.scy, SRCCOPY));
        for (int j = 0; j < dst.h; ++j) {
            for (int i = 0; i < dst.w; ++i) {
                COLORREF want = before[static_cast<std::size_t>(j * dst.w + i)];
                const int si = stretchSource(i, s.x, s.cx, s.sx, s.scx);
                const int sj = stretchSource(j, s.y, s.cy, s.sy, s.scy);
                if (si != kOutsideCopy && sj != kOutsideCopy && si >= 0 && si < sw && sj >= 0 &&
                    sj < sh) {
                    want = src->at(si, sj);
                }
                ASSERT_EQ(dst.at(i, j), want) << "at " << i << "," << j;
            }
        }
    }
}

TEST(RepeatedStretches, MatchThePixelRuleWhateverHappensBetweenThem) {
    std::mt19937 random(20261219);
    auto any = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        const int sw = any(1, 30);
        const int sh = any(1, 20);
        Surface dst(any(20, 120), any(20, 90));
        const Stretch stretches[2] = {randomStretch(random, sw, sh, dst.w, dst.h, 2, 5),
                                      randomStretch(random, sw, sh, dst.w, dst.h, 2, 5)};
        copyAgainAndAgain(random, randomSource(random, sw, sh), dst, stretches);
    }
}

// Magnified sixteen times and more each way, more than the menu's picture on a large screen, a
// row's unchanged pixels between two changed ones are left as they are; what is left must be what
// the copy gives, upright and mirrored both ways.
TEST(RepeatedStretches, MatchThePixelRuleWhenEachPixelBecomesALargeBlock) {
    std::mt19937 random(20261220);
    auto any = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    for (int trial = 0; trial < 8; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        const int sw = any(10, 20);
        const int sh = any(2, 3);
        Surface dst(sw * any(16, 18) + any(0, 5), sh * any(16, 18) + any(0, 5));
        const Stretch upright{0, 0, dst.w, dst.h, 0, 0, sw, sh};
        const Stretch mirrored{0, dst.h - 1, dst.w, -dst.h, sw - 1, 0, -sw, sh};
        const Stretch stretches[2] = {trial % 2 == 0 ? upright : mirrored,
                                      trial % 2 == 0 ? mirrored : upright};
        copyAgainAndAgain(random, randomSource(random, sw, sh), dst, stretches);
    }
}

}  // namespace

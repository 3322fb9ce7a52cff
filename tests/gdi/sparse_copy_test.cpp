// OR and AND copies visit only the parts of a source that can change anything, and
// stretches fetch each source pixel once for all the pixels it fills. These tests hold
// every copy to the pixel-by-pixel rule on random pictures that are mostly black or mostly
// white with scattered runs, also after the source has been drawn into, plain, mirrored and
// stretched, and every pixel a copy changes to lie in what it counts as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "surface.h"

namespace {

struct Kind {
    const char* name;
    bool srcMono;
    bool dstMono;
    DWORD rop;
};

const Kind kKinds[] = {
    {"colour or", false, false, SRCPAINT},        {"colour and", false, false, SRCAND},
    {"colour copy", false, false, SRCCOPY},       {"mask and", true, false, SRCAND},
    {"mono or", true, false, SRCPAINT},           {"mono copy", true, false, SRCCOPY},
    {"mono to mono or", true, true, SRCPAINT},    {"mono to mono and", true, true, SRCAND},
    {"colour to mono or", false, true, SRCPAINT}, {"colour to mono and", false, true, SRCAND},
};

COLORREF combine(DWORD rop, COLORREF d, COLORREF s) {
    switch (rop) {
        case SRCAND: return d & s;
        case SRCPAINT: return d | s;
        default: return s;
    }
}

// What the copy must make of one destination pixel, by the documented conversions.
COLORREF expectedPixel(const Kind& k, COLORREF d, COLORREF s, COLORREF srcBk, COLORREF dstText,
                       COLORREF dstBk) {
    if (k.srcMono && !k.dstMono) {
        s = s == kWhite ? dstBk : dstText;
    } else if (!k.srcMono && k.dstMono) {
        s = s == srcBk ? kWhite : kBlack;
    }
    return combine(k.rop, d, s);
}

// Mostly one colour, with runs of others whose gaps are now shorter, now longer than any
// gap a copy might bridge; some runs hold the background colour itself.
void scatter(Surface& s, std::mt19937& random, COLORREF background, bool mono) {
    s.fill(background);
    std::uniform_int_distribution<int> any(0, 0xFFFFFF);
    const int runs = std::uniform_int_distribution<int>(0, s.w * s.h / 6)(random);
    for (int r = 0; r < runs; ++r) {
        const int y = std::uniform_int_distribution<int>(0, s.h - 1)(random);
        const int x = std::uniform_int_distribution<int>(0, s.w - 1)(random);
        const int length = std::uniform_int_distribution<int>(1, 12)(random);
        for (int i = x; i < std::min(s.w, x + length); ++i) {
            COLORREF c = static_cast<COLORREF>(any(random));
            if (random() % 5 == 0)
                c = background;
            if (mono)
                c = (c & 1) ? kWhite : kBlack;
            SetPixel(s.dc, i, y, c);
        }
    }
}

// Draws into a source between copies, as pictures built in code are: a fill, pixels, a
// copy into it.
void drawInto(Surface& s, std::mt19937& random) {
    std::uniform_int_distribution<int> xs(-3, s.w + 2);
    std::uniform_int_distribution<int> ys(-3, s.h + 2);
    const COLORREF colours[] = {kBlack, kWhite, RGB(10, 200, 30)};
    HBRUSH brush = CreateSolidBrush(colours[random() % 3]);
    RECT r{xs(random), ys(random), xs(random), ys(random)};
    FillRect(s.dc, &r, brush);
    DeleteObject(brush);
    for (int i = 0; i < 5; ++i) {
        SetPixel(s.dc, xs(random), ys(random), colours[random() % 3]);
    }
    Surface stamp(7, 5, false);
    stamp.fill([](int x, int y) { return (x + y) % 3 == 0 ? RGB(250, 40, 90) : kBlack; });
    BitBlt(s.dc, xs(random), ys(random), 7, 5, stamp.dc, 0, 0, SRCPAINT);
}

TEST(SparseCopies, MatchThePixelRuleOnRandomPictures) {
    std::mt19937 random(20261218);
    // The game's own context colours (mask passes: black text, white background) and
    // others, among them pairs that make one or both bits change nothing.
    const COLORREF dstColours[][2] = {{kBlack, kWhite},
                                      {kWhite, kBlack},
                                      {kBlack, kBlack},
                                      {kWhite, kWhite},
                                      {RGB(9, 80, 7), RGB(0, 3, 250)}};
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        for (int trial = 0; trial < 60; ++trial) {
            const int sw = std::uniform_int_distribution<int>(1, 70)(random);
            const int sh = std::uniform_int_distribution<int>(1, 30)(random);
            Surface src(sw, sh, k.srcMono);
            Surface dst(std::uniform_int_distribution<int>(1, 80)(random),
                        std::uniform_int_distribution<int>(1, 40)(random), k.dstMono);
            scatter(src, random, trial % 2 ? kBlack : kWhite, k.srcMono);
            const auto& colours = dstColours[trial % 5];
            SetTextColor(dst.dc, colours[0]);
            SetBkColor(dst.dc, colours[1]);
            SetBkColor(src.dc, trial % 3 ? kBlack : src.at(0, 0));
            // The same source copied again after it has been drawn into, then mirrored, then
            // stretched or shrunk by up to twelve times, either way round, then stretched down,
            // then turned upside down.
            for (int round = 0; round < 6; ++round) {
                SCOPED_TRACE(testing::Message() << "trial " << trial << " round " << round);
                if (round > 0)
                    drawInto(src, random);
                scatter(dst, random, RGB(random() % 256, 77, 140), k.dstMono);
                int cx = std::uniform_int_distribution<int>(1, sw + 10)(random);
                int cy = std::uniform_int_distribution<int>(1, sh + 10)(random);
                int x = std::uniform_int_distribution<int>(-10, dst.w)(random);
                int y = std::uniform_int_distribution<int>(-10, dst.h)(random);
                const int sx = std::uniform_int_distribution<int>(-5, sw + 5)(random);
                const int sy = std::uniform_int_distribution<int>(-5, sh)(random);
                int scx = round == 2 ? -cx : cx;
                int scy = round == 5 ? -cy : cy;
                if (round == 4) {
                    // Stretched down only, as a beam is.
                    scy = std::uniform_int_distribution<int>(1, 12)(random);
                    cy = scy * std::uniform_int_distribution<int>(1, 5)(random) +
                         std::uniform_int_distribution<int>(0, scy - 1)(random);
                }
                if (round == 3) {
                    // Each source pixel repeated `times` or `times` + 1 times.
                    std::uniform_int_distribution<int> extent(1, 12);
                    scx = extent(random);
                    scy = extent(random);
                    const int times = extent(random);
                    cx = scx * times + std::uniform_int_distribution<int>(0, scx - 1)(random);
                    cy = scy * extent(random) +
                         std::uniform_int_distribution<int>(0, scy - 1)(random);
                    if (random() % 2)
                        std::swap(cx, scx);
                    if (random() % 3 == 0)
                        scx = -scx;
                    if (random() % 3 == 0) {
                        cy = -cy;
                        y += 8;
                    }
                }
                std::vector<COLORREF> before(static_cast<std::size_t>(dst.w * dst.h));
                for (int j = 0; j < dst.h; ++j)
                    for (int i = 0; i < dst.w; ++i)
                        before[static_cast<std::size_t>(j * dst.w + i)] = dst.at(i, j);
                StartDrawnList(dst.dc);
                if (scx == cx && scy == cy) {
                    ASSERT_TRUE(BitBlt(dst.dc, x, y, cx, cy, src.dc, sx, sy, k.rop));
                } else {
                    ASSERT_TRUE(StretchBlt(dst.dc, x, y, cx, cy, src.dc, sx, sy, scx, scy, k.rop));
                }
                std::vector<RECT> drawn;
                ASSERT_TRUE(TakeDrawnList(dst.dc, &drawn));
                const auto counted = [&](int i, int j) {
                    return std::any_of(drawn.begin(), drawn.end(), [&](const RECT& r) {
                        return i >= r.left && i < r.right && j >= r.top && j < r.bottom;
                    });
                };
                for (int j = 0; j < dst.h; ++j) {
                    for (int i = 0; i < dst.w; ++i) {
                        COLORREF want = before[static_cast<std::size_t>(j * dst.w + i)];
                        const int si = stretchSource(i, x, cx, sx, scx);
                        const int sj = stretchSource(j, y, cy, sy, scy);
                        if (si != kOutsideCopy && sj != kOutsideCopy && si >= 0 && si < sw &&
                            sj >= 0 && sj < sh) {
                            want = expectedPixel(k, want, src.at(si, sj), GetBkColor(src.dc),
                                                 colours[0], colours[1]);
                        }
                        ASSERT_EQ(dst.at(i, j), want) << "at " << i << "," << j;
                        // What changed counts as drawn, for the screen to show it.
                        ASSERT_TRUE(want == before[static_cast<std::size_t>(j * dst.w + i)] ||
                                    counted(i, j))
                            << "changed but not drawn at " << i << "," << j;
                    }
                }
            }
        }
    }
}

}  // namespace

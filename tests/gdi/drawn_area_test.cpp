// A copy counts as drawn only the part of the destination it can have changed: an OR through
// black, an AND through white and a masked sprite through its clear border change nothing
// there, so that an explosion's small first flames or a sprite's empty corners do not make
// the game screen restore and show what lies under their whole rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "surface.h"

namespace {

constexpr int kDstW = 40;
constexpr int kDstH = 30;
constexpr int kSrcW = 20;
constexpr int kSrcH = 16;
constexpr COLORREF kFlame = RGB(0xF0, 0xE0, 0xF0);

// Dark colours that every flame changes when ORed in, and bright ones for the AND.
COLORREF dark(int x, int y) { return RGB(x & 7, y & 7, 1); }

// The picture's ink: columns 6 to 11 of rows 4 to 9, its middle row in two spans with a
// black gap of ten pixels between them, wider than any gap a copy runs over.
bool inFlame(int x, int y) {
    if (y == 6) {
        return x == 2 || x == 13;
    }
    return x >= 6 && x < 12 && y >= 4 && y < 10;
}

enum class Copy { Or, And, StretchedOr, MirroredOr, Masked, Plain };

struct DrawnCase {
    const char* name;
    Copy copy;
    int x, y;    // where the picture's corner goes
    bool ink;    // whether the picture has its flame, or is all of the colour that does nothing
    RECT drawn;  // what must count as drawn (empty: nothing)
};

const DrawnCase kCases[] = {
    {"OrCountsItsFlameOnly", Copy::Or, 5, 3, true, {7, 7, 19, 13}},
    {"OrClippedAtTheCorner", Copy::Or, -8, -6, true, {0, 0, 6, 4}},
    {"OrOfBlackDrawsNothing", Copy::Or, 5, 3, false, {0, 0, 0, 0}},
    {"AndCountsItsDarkPartOnly", Copy::And, 12, 10, true, {14, 14, 26, 20}},
    {"StretchedOrCountsItsRowsTwice", Copy::StretchedOr, 5, 0, true, {7, 8, 19, 20}},
    {"MirroredOrCountsItsFlameMirrored", Copy::MirroredOr, 5, 3, true, {11, 7, 23, 13}},
    {"MaskedSpriteCountsWithinItsBorder", Copy::Masked, 5, 3, true, {7, 7, 21, 15}},
    {"MaskedSpriteClippedAtTheCorner", Copy::Masked, -8, -6, true, {0, 0, 8, 6}},
    {"ClearSpriteDrawsNothing", Copy::Masked, 5, 3, false, {0, 0, 0, 0}},
    {"PlainCopyCountsItsWholeRectangle", Copy::Plain, 5, 3, false, {5, 3, 25, 19}},
};

std::array<LONG, 4> corners(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

class DrawnArea : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(DrawnArea, IsWhereTheCopyCanHaveChangedThePicture) {
    const DrawnCase& c = GetParam();
    const bool isAnd = c.copy == Copy::And;
    Surface picture(kSrcW, kSrcH);
    picture.fill([&](int x, int y) {
        const bool lit = c.ink && inFlame(x, y);
        return isAnd ? (lit ? RGB(0x10, 0x20, 0x30) : kWhite) : (lit ? kFlame : kBlack);
    });
    // The sprite's mask: black (drawn) under its ink and at one pixel right of and below it,
    // where the sprite is black and the screen turns black; white (clear) elsewhere.
    Surface mask(kSrcW, kSrcH, true);
    mask.fill([&](int x, int y) {
        return c.ink && (inFlame(x, y) || (x == 15 && y == 11)) ? kBlack : kWhite;
    });
    SelectObject(mask.dc, mask.previous);
    Surface screen(kDstW, kDstH);
    screen.fill(isAnd ? [](int x, int y) { return RGB(0xF0 | x, 0xF0 | y, 0xFF); } : dark);
    std::vector<COLORREF> before;
    for (int y = 0; y < kDstH; ++y) {
        for (int x = 0; x < kDstW; ++x) {
            before.push_back(screen.at(x, y));
        }
    }

    StartDrawnList(screen.dc);
    switch (c.copy) {
        case Copy::Or: BitBlt(screen.dc, c.x, c.y, kSrcW, kSrcH, picture.dc, 0, 0, SRCPAINT); break;
        case Copy::And: BitBlt(screen.dc, c.x, c.y, kSrcW, kSrcH, picture.dc, 0, 0, SRCAND); break;
        case Copy::StretchedOr:
            StretchBlt(screen.dc, c.x, c.y, kSrcW, kSrcH * 2, picture.dc, 0, 0, kSrcW, kSrcH,
                       SRCPAINT);
            break;
        case Copy::MirroredOr:
            StretchBlt(screen.dc, c.x, c.y, kSrcW, kSrcH, picture.dc, kSrcW - 1, 0, -kSrcW, kSrcH,
                       SRCPAINT);
            break;
        case Copy::Masked:
            MaskBlt(screen.dc, c.x, c.y, kSrcW, kSrcH, picture.dc, 0, 0, mask.bitmap, 0, 0,
                    MAKEROP4(SRCPAINT, SRCCOPY));
            break;
        case Copy::Plain:
            BitBlt(screen.dc, c.x, c.y, kSrcW, kSrcH, picture.dc, 0, 0, SRCCOPY);
            break;
    }
    std::vector<RECT> drawn;
    ASSERT_TRUE(TakeDrawnList(screen.dc, &drawn));
    SelectObject(mask.dc, mask.bitmap);

    RECT bounds{kDstW, kDstH, 0, 0};
    for (int y = 0; y < kDstH; ++y) {
        for (int x = 0; x < kDstW; ++x) {
            if (screen.at(x, y) != before[static_cast<std::size_t>(y * kDstW + x)]) {
                bounds = RECT{std::min(bounds.left, x), std::min(bounds.top, y),
                              std::max(bounds.right, x + 1), std::max(bounds.bottom, y + 1)};
            }
        }
    }
    const RECT& want = c.drawn;
    if (want.left >= want.right) {
        EXPECT_TRUE(drawn.empty());
        EXPECT_GE(bounds.left, bounds.right) << "a pixel changed";
        return;
    }
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(corners(drawn[0]), corners(want));
    // It is the bounds of the pixels that changed: every pixel the picture differs in does.
    EXPECT_EQ(corners(bounds), corners(want));
}

// The hidden screen copied to the window again: of the rectangles named as changed, only the
// pixels that differ from what the window holds are written and count as drawn, as the bounds
// of each run of rows that changed; the window then holds what a whole copy gives.
TEST(ChangedCopyAgain, CountsOnlyThePixelsThatDiffer) {
    Surface hidden(kSrcW, kSrcH);
    hidden.fill(dark);
    Surface window(kDstW, kDstH);
    window.fill(kWhite);
    const RECT all{0, 0, kSrcW, kSrcH};
    StartDrawnList(window.dc);
    ASSERT_TRUE(BitBltChanged(window.dc, 3, 2, kSrcW, kSrcH, hidden.dc, 0, 0, &all, 1));
    std::vector<RECT> drawn;
    ASSERT_TRUE(TakeDrawnList(window.dc, &drawn));
    ASSERT_EQ(drawn.size(), 1u) << "the first copy is the whole one";
    EXPECT_EQ(corners(drawn[0]), corners(RECT{3, 2, 3 + kSrcW, 2 + kSrcH}));

    // A sprite's rectangle named as changed, in which two rows of three pixels differ.
    SetPixel(hidden.dc, 6, 5, kFlame);
    SetPixel(hidden.dc, 8, 6, kFlame);
    const RECT sprite{4, 4, 12, 9};
    StartDrawnList(window.dc);
    ASSERT_TRUE(BitBltChanged(window.dc, 3, 2, kSrcW, kSrcH, hidden.dc, 0, 0, &sprite, 1));
    ASSERT_TRUE(TakeDrawnList(window.dc, &drawn));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(corners(drawn[0]), corners(RECT{9, 7, 12, 9}));
    for (int y = 0; y < kSrcH; ++y) {
        for (int x = 0; x < kSrcW; ++x) {
            ASSERT_EQ(window.at(x + 3, y + 2), hidden.at(x, y)) << x << "," << y;
        }
    }

    // Named as changed but the same: nothing is drawn.
    StartDrawnList(window.dc);
    ASSERT_TRUE(BitBltChanged(window.dc, 3, 2, kSrcW, kSrcH, hidden.dc, 0, 0, &sprite, 1));
    ASSERT_TRUE(TakeDrawnList(window.dc, &drawn));
    EXPECT_TRUE(drawn.empty());
}

INSTANTIATE_TEST_SUITE_P(Copies, DrawnArea, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DrawnCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace

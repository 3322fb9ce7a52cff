#include <gtest/gtest.h>

#include <string>

#include "surface.h"

namespace {

constexpr int kW = 61;
constexpr int kH = 23;

// A destination, sprite and mask of colours and bits that name where they are. The mask is
// not the sprite's own: its 1 bits also fall on coloured sprite pixels, where the two passes
// OR the sprite into the destination, and its 0 bits on black ones.
COLORREF under(int x, int y) { return RGB(x * 3, 0x5A ^ y, 0x80 | (x + y)); }
COLORREF spriteAt(int x, int y) {
    return (x * 7 + y * 3) % 5 == 0 ? kBlack : RGB(0x11 * (x % 9), y * 9, 0x33);
}
COLORREF maskAt(int x, int y) { return (x + 2 * y) % 3 == 0 || x % 11 == 4 ? kWhite : kBlack; }

struct MaskCase {
    const char* name;
    int x, y, cx, cy;  // destination rectangle
    int sx, sy;        // source corner
    int mx, my;        // mask corner
};

// Widths from one pixel to past four blocks of eight, the whole sprite, and rectangles reaching
// over every edge of the destination, the source and the mask.
const MaskCase kCases[] = {
    {"OnePixel", 5, 5, 1, 1, 2, 3, 2, 3},
    {"ThreeWide", 0, 0, 3, 7, 0, 0, 0, 0},
    {"FourWide", 10, 2, 4, 5, 1, 1, 1, 1},
    {"SevenWide", 3, 4, 7, 9, 5, 2, 5, 2},
    {"EightWide", 8, 1, 8, 8, 0, 0, 0, 0},
    {"NineWide", 30, 6, 9, 5, 11, 7, 11, 7},
    {"FifteenWide", 41, 3, 15, 12, 20, 0, 20, 0},
    {"ASegment", 20, 0, 25, 20, 3, 1, 3, 1},
    {"ThirtySevenWide", 2, 3, 37, 18, 10, 2, 10, 2},
    {"MaskFromElsewhere", 4, 2, 30, 15, 0, 0, 17, 4},
    {"OverTheLeftAndTop", -9, -5, 25, 20, 0, 0, 0, 0},
    {"OverTheRightAndBottom", 50, 15, 25, 20, 0, 0, 0, 0},
    {"PastTheSource", 0, 0, 60, 22, 40, 10, 0, 0},
    {"PastTheMask", 0, 0, 60, 22, 0, 0, 45, 12},
    {"FromBeforeTheSource", 10, 5, 20, 10, -6, -3, -6, -3},
    {"TheWholeSprite", 0, 0, kW, kH, 0, 0, 0, 0},
    {"TheWholeSpriteMoved", 3, -2, kW, kH, 0, 0, 0, 0},
    {"Empty", 10, 5, 0, 10, 0, 0, 0, 0},
};

class MaskBlitTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskBlitTest, OnePassGivesWhatTheMaskAndThenTheSpriteGive) {
    const MaskCase& c = GetParam();
    Surface sprite(kW, kH);
    sprite.fill(spriteAt);
    Surface mask(kW, kH, true);
    mask.fill(maskAt);

    Surface onePass(kW, kH);
    onePass.fill(under);
    SelectObject(mask.dc, mask.previous);
    EXPECT_TRUE(MaskBlt(onePass.dc, c.x, c.y, c.cx, c.cy, sprite.dc, c.sx, c.sy, mask.bitmap, c.mx,
                        c.my, MAKEROP4(SRCPAINT, SRCCOPY)));
    SelectObject(mask.dc, mask.bitmap);

    // Within the rectangle, as far as the destination, the sprite and the mask reach: the
    // destination ANDed with the mask made white (1) and black (0), then ORed with the sprite.
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const int sx = c.sx + x - c.x;
            const int sy = c.sy + y - c.y;
            const int mx = c.mx + x - c.x;
            const int my = c.my + y - c.y;
            const bool inside = x >= c.x && x < c.x + c.cx && y >= c.y && y < c.y + c.cy &&
                                sx >= 0 && sx < kW && sy >= 0 && sy < kH && mx >= 0 && mx < kW &&
                                my >= 0 && my < kH;
            const COLORREF expected =
                inside ? ((maskAt(mx, my) == kWhite ? under(x, y) : kBlack) | spriteAt(sx, sy))
                       : under(x, y);
            ASSERT_EQ(onePass.at(x, y), expected) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rectangles, MaskBlitTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MaskCase>& param) {
                             return std::string(param.param.name);
                         });

// A mask drawn into after a copy through it is read afresh by the next.
TEST(MaskBlit, AChangedMaskIsReadAfresh) {
    Surface sprite(4, 1);
    sprite.fill(RGB(1, 2, 3));
    Surface mask(4, 1, true);
    mask.fill(kWhite);
    Surface screen(4, 1);
    screen.fill(RGB(0x40, 0x40, 0x40));
    SelectObject(mask.dc, mask.previous);
    MaskBlt(screen.dc, 0, 0, 4, 1, sprite.dc, 0, 0, mask.bitmap, 0, 0, MAKEROP4(SRCPAINT, SRCCOPY));
    EXPECT_EQ(screen.at(2, 0), RGB(0x41, 0x42, 0x43));
    SelectObject(mask.dc, mask.bitmap);
    SetPixel(mask.dc, 2, 0, kBlack);
    SelectObject(mask.dc, mask.previous);
    MaskBlt(screen.dc, 0, 0, 4, 1, sprite.dc, 0, 0, mask.bitmap, 0, 0, MAKEROP4(SRCPAINT, SRCCOPY));
    EXPECT_EQ(screen.at(2, 0), RGB(1, 2, 3));
    EXPECT_EQ(screen.at(1, 0), RGB(0x41, 0x42, 0x43));
    SelectObject(mask.dc, mask.bitmap);
}

// A sprite drawn into after a copy of it is read afresh by the next, also where it was clear
// (black under a white mask) before, and so is a mask that has been cleared there since.
TEST(MaskBlit, AChangedSpriteIsReadAfreshWhereItWasClear) {
    Surface sprite(6, 2);
    sprite.fill(kBlack);
    Surface mask(6, 2, true);
    mask.fill(kWhite);
    SetPixel(sprite.dc, 1, 0, RGB(7, 7, 7));
    SetPixel(mask.dc, 1, 0, kBlack);
    Surface screen(6, 2);
    screen.fill(RGB(0x40, 0x40, 0x40));
    SelectObject(mask.dc, mask.previous);
    const DWORD paint = MAKEROP4(SRCPAINT, SRCCOPY);
    MaskBlt(screen.dc, 0, 0, 6, 2, sprite.dc, 0, 0, mask.bitmap, 0, 0, paint);
    EXPECT_EQ(screen.at(1, 0), RGB(7, 7, 7));
    SetPixel(sprite.dc, 4, 1, RGB(0x01, 0x02, 0x03));
    MaskBlt(screen.dc, 0, 0, 6, 2, sprite.dc, 0, 0, mask.bitmap, 0, 0, paint);
    EXPECT_EQ(screen.at(4, 1), RGB(0x41, 0x42, 0x43));
    SelectObject(mask.dc, mask.bitmap);
    SetPixel(mask.dc, 5, 0, kBlack);
    SelectObject(mask.dc, mask.previous);
    MaskBlt(screen.dc, 0, 0, 6, 2, sprite.dc, 0, 0, mask.bitmap, 0, 0, paint);
    EXPECT_EQ(screen.at(5, 0), kBlack);
    EXPECT_EQ(screen.at(3, 0), RGB(0x40, 0x40, 0x40));
    SelectObject(mask.dc, mask.bitmap);
}

// What the one pass cannot do is refused, drawing nothing.
TEST(MaskBlit, OtherOperationsAndBitmapsAreRefused) {
    Surface sprite(4, 4);
    sprite.fill(RGB(1, 2, 3));
    Surface monoSprite(4, 4, true);
    Surface mask(4, 4, true);
    Surface colourMask(4, 4);
    Surface screen(4, 4);
    screen.fill(RGB(9, 9, 9));
    SelectObject(mask.dc, mask.previous);
    SelectObject(colourMask.dc, colourMask.previous);
    const DWORD paint = MAKEROP4(SRCPAINT, SRCCOPY);
    EXPECT_FALSE(MaskBlt(screen.dc, 0, 0, 4, 4, sprite.dc, 0, 0, mask.bitmap, 0, 0,
                         MAKEROP4(SRCCOPY, SRCPAINT)));
    EXPECT_FALSE(MaskBlt(screen.dc, 0, 0, 4, 4, monoSprite.dc, 0, 0, mask.bitmap, 0, 0, paint));
    EXPECT_FALSE(MaskBlt(screen.dc, 0, 0, 4, 4, sprite.dc, 0, 0, colourMask.bitmap, 0, 0, paint));
    EXPECT_FALSE(MaskBlt(screen.dc, 0, 0, 4, 4, sprite.dc, 0, 0, nullptr, 0, 0, paint));
    SelectObject(mask.dc, mask.bitmap);
    SelectObject(colourMask.dc, colourMask.bitmap);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            ASSERT_EQ(screen.at(x, y), RGB(9, 9, 9));
        }
    }
}

}  // namespace

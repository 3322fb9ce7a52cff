/*
 * Checks transparent drawing pixel by pixel: CreateTransMask makes a one-bit mask from a sprite
 * and its key colour, and BitBltT and StretchBltT use both to draw only the opaque pixels.
 * SpriteScene builds sprite and mask before each test, and expectDrawnAt compares the whole
 * destination with the sprite laid over the backdrop. The backdrop is never black and differs
 * between neighbouring pixels, so a stray or missing write shows up.
 */
#include <gtest/gtest.h>

#include "../gdi/surface.h"
#include "media/bitmap.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

// A sprite whose pixels name their coordinates, with black holes where `hole` says.
HBITMAP makeSprite(int w, int h, bool (*hole)(int, int)) {
    HBITMAP sprite = CreateCompatibleBitmap(nullptr, w, h);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, sprite);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            SetPixel(dc, x, y, hole(x, y) ? kBlack : coordinateColour(x, y));
        }
    }
    // GDI lets a bitmap be selected into only one device context at a time, so it is released here
    // for CreateTransMask and the blits to select.
    SelectObject(dc, old);
    DeleteDC(dc);
    return sprite;
}

bool checkerHoles(int x, int y) { return (x + y) % 3 == 0; }
bool allHoles(int, int) { return true; }

COLORREF backdrop(int x, int y) { return RGB(40 + x % 50, 200, 10 + y % 50); }

// A 39 by 39 sprite with its mask, the scratch context and a 100 by 80 destination.
struct SpriteScene : ::testing::Test {
    void SetUp() override {
        sprite = makeSprite(39, 39, checkerHoles);
        mask = CreateTransMask(sprite, kBlack);
        screen.fill(backdrop);
    }
    void TearDown() override {
        // The context goes first, so that neither bitmap is selected in it when it is deleted.
        DeleteDC(scratch);
        DeleteObject(sprite);
        DeleteObject(mask);
    }
    // Every pixel: the sprite's where it is opaque and inside, else the backdrop.
    void expectDrawnAt(int x0, int y0, COLORREF (*spriteAt)(int, int)) {
        for (int y = 0; y < screen.h; ++y) {
            for (int x = 0; x < screen.w; ++x) {
                // A null spriteAt means that nothing was drawn, and the backdrop is expected
                // everywhere. Otherwise this is the sprite's column: with x0 = -20, screen column
                // 0 shows sprite column 20.
                const int sx = spriteAt == nullptr ? 0 : x - x0;
                const int sy = y - y0;
                const bool opaque = sx >= 0 && sx < 39 && sy >= 0 && sy < 39 &&
                                    spriteAt != nullptr && spriteAt(sx, sy) != kBlack;
                ASSERT_EQ(screen.at(x, y), opaque ? spriteAt(sx, sy) : backdrop(x, y))
                    << x << "," << y;
            }
        }
    }

    HBITMAP sprite = nullptr;
    HBITMAP mask = nullptr;
    HDC scratch = CreateCompatibleDC(nullptr);
    Surface screen{100, 80};
};

COLORREF spritePixel(int x, int y) { return checkerHoles(x, y) ? kBlack : coordinateColour(x, y); }

TEST_F(SpriteScene, MaskMarksTheKeyColouredPixels) {
    BITMAP bm{};
    ASSERT_TRUE(GetObjectA(mask, sizeof(bm), &bm));
    EXPECT_EQ(bm.bmWidth, 39);
    EXPECT_EQ(bm.bmHeight, 39);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, mask);
    for (int y = 0; y < 39; ++y) {
        for (int x = 0; x < 39; ++x) {
            // A set bit of the one-bit mask reads back as white and marks a hole.
            ASSERT_EQ(GetPixel(dc, x, y), checkerHoles(x, y) ? RGB(255, 255, 255) : kBlack)
                << x << "," << y;
        }
    }
    SelectObject(dc, old);
    DeleteDC(dc);
}

TEST(CreateTransMask, AnyKeyColourTurnsBlackInTheSprite) {
    Surface sprite(4, 1);
    sprite.fill([](int x, int) { return x % 2 == 0 ? RGB(255, 0, 255) : RGB(1, 2, 3); });
    HGDIOBJ held = SelectObject(sprite.dc, sprite.previous);  // let the mask maker select it
    HBITMAP mask = CreateTransMask(sprite.bitmap, RGB(255, 0, 255));
    SelectObject(sprite.dc, held);
    ASSERT_NE(mask, nullptr);
    // The sprite is changed in place: the key pixels at 0 and 2 become black, and the one between
    // them keeps its colour.
    EXPECT_EQ(sprite.at(0, 0), kBlack);
    EXPECT_EQ(sprite.at(1, 0), RGB(1, 2, 3));
    EXPECT_EQ(sprite.at(2, 0), kBlack);
    DeleteObject(mask);
    EXPECT_EQ(CreateTransMask(nullptr, kBlack), nullptr);
}

TEST_F(SpriteScene, KeyColouredPixelsNeverChangeTheDestination) {
    BitBltT(screen.dc, scratch, sprite, mask, 20, 15, 39, 39, 0, 0);
    expectDrawnAt(20, 15, spritePixel);
}

struct EdgeCase {
    const char* name;
    int x, y;
};
// On the 100 by 80 screen, left shows 19 columns of the sprite (-20 + 39), top 14 rows, right 20
// columns, bottom 20 rows, and corner 10 by 10 pixels.
const EdgeCase kEdges[] = {
    {"left", -20, 10}, {"top", 30, -25}, {"right", 80, 10}, {"bottom", 30, 60}, {"corner", 90, 70}};

TEST_F(SpriteScene, ClippedAtEveryEdgeOfTheDestination) {
    for (const EdgeCase& e : kEdges) {
        SCOPED_TRACE(e.name);
        // Wipes what the case before drew, which expectDrawnAt would take for an error.
        screen.fill(backdrop);
        BitBltT(screen.dc, scratch, sprite, mask, e.x, e.y, 39, 39, 0, 0);
        expectDrawnAt(e.x, e.y, spritePixel);
    }
}

TEST_F(SpriteScene, WhollyBlackSpriteDrawsNothing) {
    HBITMAP black = makeSprite(39, 39, allHoles);
    HBITMAP blackMask = CreateTransMask(black, kBlack);
    BitBltT(screen.dc, scratch, black, blackMask, 10, 10, 39, 39, 0, 0);
    StretchBltT(screen.dc, scratch, black, blackMask, 50, 10, 39, 39, 38, 0, -39, 39);
    expectDrawnAt(0, 0, nullptr);
    DeleteObject(black);
    DeleteObject(blackMask);
}

TEST_F(SpriteScene, MissingPictureDrawsNothing) {
    BitBltT(screen.dc, scratch, nullptr, nullptr, 10, 10, 39, 39, 0, 0);
    BitBltT(screen.dc, scratch, sprite, nullptr, 10, 10, 39, 39, 0, 0);
    expectDrawnAt(0, 0, nullptr);
}

TEST_F(SpriteScene, ColoursAndSelectionsAreRestored) {
    HBITMAP before = CreateCompatibleBitmap(nullptr, 2, 2);
    // A known bitmap goes into scratch, so that the later SelectObject, which returns what was
    // selected until then, shows whether the blits put it back.
    HGDIOBJ initial = SelectObject(scratch, before);
    SetTextColor(screen.dc, RGB(1, 2, 3));
    SetBkColor(screen.dc, RGB(4, 5, 6));
    BitBltT(screen.dc, scratch, sprite, mask, 0, 0, 39, 39, 0, 0);
    StretchBltT(screen.dc, scratch, sprite, mask, 0, 0, 39, 39, 38, 0, -39, 39);
    EXPECT_EQ(GetTextColor(screen.dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkColor(screen.dc), RGB(4, 5, 6));
    EXPECT_EQ(SelectObject(scratch, initial), before);
    EXPECT_TRUE(DeleteObject(before));
    EXPECT_TRUE(DeleteObject(sprite)) << "the sprite is no longer selected anywhere";
    // TearDown deletes whatever handle this holds, so it must not see the one just deleted.
    sprite = nullptr;
}

TEST_F(SpriteScene, StretchWithNegativeSourceWidthMirrors) {
    // As the frog: source x at the last column, source width negative.
    StretchBltT(screen.dc, scratch, sprite, mask, 30, 20, 39, 39, 38, 0, -39, 39);
    // Column 0 of the result is sprite column 38. The holes change sides too: 0,0 is a hole in the
    // sprite, but 38 % 3 = 2 makes that corner opaque when mirrored.
    expectDrawnAt(30, 20, [](int x, int y) { return spritePixel(38 - x, y); });
    screen.fill(backdrop);
    StretchBltT(screen.dc, scratch, sprite, mask, 30, 20, 39, 39, 0, 0, 39, 39);
    expectDrawnAt(30, 20, spritePixel);
}

}  // namespace

// What the creatures draw into the hidden screen, and the worms' contact with the weapon,
// which is found while drawing.
#include <gtest/gtest.h>

#include "creatures/Bee.h"
#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "creatures/summse.h"
#include "gameplay/Game.h"
#include "media/bitmap.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "shell/mainwindow.h"

namespace {

constexpr COLORREF BACKDROP = RGB(0x40, 0, 0);
constexpr COLORREF BODY = RGB(0, 0x80, 0);
constexpr COLORREF HEAD_RIGHT = RGB(0, 0, 0x80);
constexpr COLORREF HEAD_LEFT = RGB(0x11, 0x22, 0x33);
constexpr COLORREF HEAD_VERTICAL = RGB(0x44, 0x55, 0x66);
constexpr COLORREF BULLET = RGB(0, 0x08, 0x01);
constexpr COLORREF FLAMES = RGB(0, 0x30, 0x02);
constexpr COLORREF BEE_L1 = RGB(0xA1, 0, 0);
constexpr COLORREF BEE_L2 = RGB(0xA2, 0, 0);
constexpr COLORREF BEE_R1 = RGB(0xA3, 0, 0);
constexpr COLORREF BEE_R2 = RGB(0xA4, 0, 0);
constexpr COLORREF SUMMSE_1 = RGB(0, 0xB1, 0xB1);
constexpr COLORREF SUMMSE_2 = RGB(0, 0xB2, 0xB2);
constexpr COLORREF SUMMSE_SHOT = RGB(0xC0, 0xC0, 0);

HBITMAP solid(int width, int height, COLORREF colour) {
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, width, height);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, brush);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(brush);
    return bitmap;
}

class DrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        startHeadless(640, 480);
        hdcHiddenScreen = CreateCompatibleDC(nullptr);
        SelectObject(hdcHiddenScreen, CreateCompatibleBitmap(nullptr, 640, 480));
        hdcBmp = CreateCompatibleDC(nullptr);
        Worm1 = solid(25, 25, BODY);
        Worm2 = solid(25, 25, HEAD_RIGHT);
        Worm3 = solid(25, 25, HEAD_LEFT);
        Worm4 = solid(25, 25, HEAD_VERTICAL);
        Worm1M = CreateTransMask(Worm1, RGB(0, 0, 0));
        Worm2M = CreateTransMask(Worm2, RGB(0, 0, 0));
        Worm3M = CreateTransMask(Worm3, RGB(0, 0, 0));
        Worm4M = CreateTransMask(Worm4, RGB(0, 0, 0));
        Bullet = solid(3, 9, BULLET);
        for (HBITMAP& frame : ExBmp) {
            frame = solid(180, 135, FLAMES);
        }
        const struct {
            HBITMAP& picture;
            HBITMAP& mask;
            int width, height;
            COLORREF colour;
        } sprites[] = {
            {BeeBmpL1, BeeBmpL1M, 40, 36, BEE_L1},
            {BeeBmpL2, BeeBmpL2M, 40, 36, BEE_L2},
            {BeeBmpR1, BeeBmpR1M, 40, 36, BEE_R1},
            {BeeBmpR2, BeeBmpR2M, 40, 36, BEE_R2},
            {SummseBmp1, SummseBmp1M, 70, 63, SUMMSE_1},
            {SummseBmp2, SummseBmp2M, 70, 63, SUMMSE_2},
            {SummseBmpShot, SummseBmpShotM, 6, 6, SUMMSE_SHOT},
        };
        for (const auto& sprite : sprites) {
            sprite.picture = solid(sprite.width, sprite.height, sprite.colour);
            sprite.mask = CreateTransMask(sprite.picture, RGB(0, 0, 0));
        }
    }

    void SetUp() override {
        HBRUSH brush = CreateSolidBrush(BACKDROP);
        const RECT all{0, 0, 640, 480};
        FillRect(hdcHiddenScreen, &all, brush);
        DeleteObject(brush);
        wormDead = 0;
        weaponPosx = 20.0;
        weaponPosy = 16.0;
        initWeapon();
        initExplosion();
        initBee();
        initSummse();
    }
    void TearDown() override { killWorms(&list); }

    // A worm whose segments stand one cell apart to the left of its head at (x, y).
    void addWorm(int len, double x, double y, int direction) {
        Worm w = initWorm(len, 4, 1);
        for (int i = 0; i < len * 4; ++i) {
            w.position[i] = {x - i / 4.0, y};
        }
        w.direction = direction;
        ::addWorm(w, &list);
    }

    static COLORREF pixel(int x, int y) { return GetPixel(hdcHiddenScreen, x, y); }

    WormList list{};
};

TEST_F(DrawingTest, WormsAreDrawnTailFirstWithTheHeadOfTheirDirection) {
    addWorm(3, 4.5, 2.0, 2);
    addWorm(1, 10.0, 6.0, 1);
    addWorm(1, 12.0, 6.0, 4);
    printWorms(nullptr, nullptr, list);
    EXPECT_EQ(pixel(112, 50), HEAD_RIGHT) << "head at pixel 112";
    EXPECT_EQ(pixel(136, 74), HEAD_RIGHT);
    EXPECT_EQ(pixel(111, 50), BODY) << "segment 1 at pixel 87, under the head";
    EXPECT_EQ(pixel(62, 50), BODY) << "the tail at pixel 62";
    EXPECT_EQ(pixel(61, 50), BACKDROP);
    EXPECT_EQ(pixel(250, 150), HEAD_LEFT);
    EXPECT_EQ(pixel(300, 150), HEAD_VERTICAL);
}

TEST_F(DrawingTest, DeadWormsAreNotDrawn) {
    addWorm(2, 4.0, 2.0, 2);
    list.worms[0].len = 0;
    printWorms(nullptr, nullptr, list);
    EXPECT_EQ(pixel(100, 50), BACKDROP);
    EXPECT_EQ(pixel(75, 50), BACKDROP);
}

struct Contact {
    const char* name;
    double weaponX, weaponY;
    int expected;
};

// The worm's tail segment covers (4, 5) to (5, 6); the weapon square is 1.56 wide.
TEST_F(DrawingTest, ASegmentTouchingTheWeaponIsAContact) {
    const Contact cases[] = {
        {"along the segment's right edge", 5.0, 5.0, 1},
        {"along its left edge", 4.0 - 1.56, 5.5, 1},
        {"along its bottom edge", 4.2, 6.0, 1},
        {"at a corner", 5.0, 6.0, 1},
        {"just to the right", 5.01, 5.0, 0},
        {"just below", 4.0, 6.01, 0},
    };
    addWorm(2, 5.0, 5.0, 1);
    list.worms[0].position[0] = {9.0, 9.0};
    for (const Contact& c : cases) {
        wormDead = 0;
        weaponPosx = c.weaponX;
        weaponPosy = c.weaponY;
        findWormContact(list);
        EXPECT_EQ(wormDead, c.expected) << c.name;
    }
    // The contact stays set until it is reported.
    weaponPosx = 5.0;
    weaponPosy = 5.0;
    findWormContact(list);
    weaponPosx = 20.0;
    findWormContact(list);
    EXPECT_EQ(wormCrash(), 1);
}

TEST_F(DrawingTest, DrawingTheWormsFindsNoContact) {
    // The game step finds it, so that a tick never depends on whether it was painted.
    addWorm(2, 5.0, 5.0, 1);
    weaponPosx = 5.0;
    weaponPosy = 5.0;
    printWorms(nullptr, nullptr, list);
    EXPECT_EQ(wormDead, 0);
}

TEST_F(DrawingTest, ShotsAreOredIntoThePicture) {
    shots[0] = {1, 2.0, 3.0};
    shots[1] = {0, 6.0, 3.0};
    printShots();
    EXPECT_EQ(pixel(50, 75), BACKDROP | BULLET);
    EXPECT_EQ(pixel(52, 83), BACKDROP | BULLET);
    EXPECT_EQ(pixel(53, 75), BACKDROP);
    EXPECT_EQ(pixel(50, 84), BACKDROP);
    EXPECT_EQ(pixel(150, 75), BACKDROP) << "a free slot draws nothing";
}

TEST_F(DrawingTest, ExplosionsOrTheTopOfTheirFrameIntoThePicture) {
    addExplosion(1.0, 2.0, 2, 1);
    printExplosion();
    EXPECT_EQ(pixel(25, 50), BACKDROP | FLAMES);
    EXPECT_EQ(pixel(204, 174), BACKDROP | FLAMES);
    EXPECT_EQ(pixel(205, 50), BACKDROP);
    EXPECT_EQ(pixel(25, 175), BACKDROP) << "the frame's bottom rows are left out";
}

struct BeeLook {
    int neg, picIndex;
    COLORREF picture;
};

// A level bee whose picture's corner is at (4, 6): pixel (100, 150), 40 x 36.
TEST_F(DrawingTest, ABeeIsDrawnAtItsCornerFacingTheWayItFliesInItsWingFrame) {
    const BeeLook looks[] = {{0, 0, BEE_L1}, {0, 1, BEE_L2}, {1, 0, BEE_R1}, {1, 1, BEE_R2}};
    for (const BeeLook& look : looks) {
        SetUp();
        bee[5] = Bee{1, 0.0, 10.0, 0.0, 19.2 - 6.0 - 0.72, 4.8, look.neg, look.picIndex, 0};
        printBee();
        EXPECT_EQ(pixel(100, 150), look.picture) << look.neg << look.picIndex;
        EXPECT_EQ(pixel(139, 185), look.picture);
        EXPECT_EQ(pixel(140, 150), BACKDROP);
        EXPECT_EQ(pixel(100, 186), BACKDROP);
        EXPECT_EQ(pixel(99, 150), BACKDROP);
    }
    bee[5].active = 2;
    SetUp();
    printBee();
    EXPECT_EQ(pixel(100, 150), BACKDROP) << "a free bee is not drawn";
}

TEST_F(DrawingTest, ASummseIsDrawnInItsFrameWithItsLoadedProjectileAtTheMuzzle) {
    summse[0] = Summse{1, 10, 0.0, 0.0, 2.0, 3.0, 0, 0};
    summse[1] = Summse{4, 10, 0.0, 0.0, 12.0, 3.0, 1, 0};
    summseshot[1] = SummseShot{1, 0.0, 0.0, 20.0, 12.0};
    summseshot[2] = SummseShot{2, 0.0, 0.0, 21.0, 12.0};
    printSummse();
    EXPECT_EQ(pixel(50, 75), SUMMSE_1);
    EXPECT_EQ(pixel(119, 137), SUMMSE_1);
    EXPECT_EQ(pixel(120, 100), BACKDROP);
    EXPECT_EQ(pixel(300, 75), SUMMSE_2);
    EXPECT_EQ(pixel(50 + 32, 75 + 62), SUMMSE_1) << "no projectile while unloaded";
    // Loaded: the projectile shows at (x + 1.3, y + 2.5), over the summse's bottom edge.
    EXPECT_EQ(pixel(300 + 32, 75 + 62), SUMMSE_SHOT);
    EXPECT_EQ(pixel(300 + 37, 75 + 67), SUMMSE_SHOT);
    EXPECT_EQ(pixel(300 + 38, 75 + 67), BACKDROP);
    EXPECT_EQ(pixel(500, 300), SUMMSE_SHOT) << "a flying projectile";
    EXPECT_EQ(pixel(505, 305), SUMMSE_SHOT);
    EXPECT_EQ(pixel(525, 300), BACKDROP) << "a free one is not drawn";
}

}  // namespace

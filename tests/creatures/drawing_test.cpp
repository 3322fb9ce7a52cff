// What the creatures draw into the hidden screen, and the worms' contact with the weapon,
// which is found while drawing.
#include <gtest/gtest.h>

#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "creatures/Worm.h"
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
    EXPECT_EQ(wormDead, 0);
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
        printWorms(nullptr, nullptr, list);
        EXPECT_EQ(wormDead, c.expected) << c.name;
    }
    // The contact stays set until it is reported.
    weaponPosx = 5.0;
    weaponPosy = 5.0;
    printWorms(nullptr, nullptr, list);
    weaponPosx = 20.0;
    printWorms(nullptr, nullptr, list);
    EXPECT_EQ(wormCrash(), 1);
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

}  // namespace

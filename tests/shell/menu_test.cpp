// The menu screen: its animation's repaint rectangle and the positions of the picture's
// quarters and of the growing table, ticked and painted through the main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "highscore/highscore.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/mainwindow.h"
#include "shell/menuscreen.h"
#include "tests/framesupport/frameworld.h"

namespace {

using frameworld::IntroPixel;
using frameworld::introPixelOf;
using frameworld::paint;
using frameworld::tick;

class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd = frameworld::window();
        gameStatus = STATE_MENU;
        resetMenuAnimation();
        paint(hwnd);  // nothing left to repaint
    }

    // The intro picture's pixel that the hidden screen shows at (x, y).
    IntroPixel shown(int x, int y) const { return introPixelOf(GetPixel(hdcHiddenScreen, x, y)); }

    HWND hwnd = nullptr;
};

std::vector<COLORREF> hiddenScreenPixels() {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            pixels.push_back(GetPixel(hdcHiddenScreen, x, y));
        }
    }
    return pixels;
}

// An animation repaint over the picture of the one before leaves out the frogs and the
// frame: drawn again they would change nothing, at any frame of the cycle.
TEST_F(Menu, TheAnimationComesOutAsWithTheFrogsAndTheFrameDrawnAgain) {
    InvalidateRect(hwnd, nullptr, FALSE);
    paint(hwnd);
    int compared = 0;
    for (int n = 2; n < 700; n += n < 100 ? 7 : 23) {
        while (cntI != n - 1) {
            tick(hwnd);
            paint(hwnd);
        }
        tick(hwnd);
        RECT update{};
        if (!GetUpdateRect(hwnd, &update, FALSE)) {
            continue;
        }
        paint(hwnd);
        const std::vector<COLORREF> painted = hiddenScreenPixels();
        HDC window = GetDC(hwnd);
        printMenuScreen(window, update, false);
        ReleaseDC(hwnd, window);
        ASSERT_TRUE(hiddenScreenPixels() == painted) << "tick " << n;
        ++compared;
    }
    EXPECT_GT(compared, 15);
}

TEST_F(Menu, AnimationTicksAskToRepaintTheUpperPartOnly) {
    RECT update{};
    ASSERT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    tick(hwnd);
    EXPECT_EQ(cntI, 1);
    EXPECT_EQ(goI, 158);
    ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    // At 1024 x 768 the scale is 1.6 on both axes.
    EXPECT_EQ(update.left, 192);
    EXPECT_EQ(update.top, 96);
    EXPECT_EQ(update.right, 1024);
    EXPECT_EQ(update.bottom, 480);
}

TEST_F(Menu, ThePictureAssemblesInEightyOneFramesThenNothingIsRepainted) {
    int repaints = 0;
    for (int n = 1; n <= 250; ++n) {
        tick(hwnd);
        RECT update{};
        if (GetUpdateRect(hwnd, &update, FALSE)) {
            ++repaints;
            paint(hwnd);
        }
    }
    EXPECT_EQ(repaints, 81);
    EXPECT_EQ(xxI, 320);
    EXPECT_EQ(yyI, 240);
}

TEST_F(Menu, TheFirstFrameShowsTheQuartersSwappedDiagonally) {
    tick(hwnd);
    paint(hwnd);
    ASSERT_EQ(xxI, 160);
    ASSERT_EQ(yyI, 120);
    // bottom-right quarter at (xxI, yyI - 60)
    EXPECT_EQ(shown(160 + 10, 60 + 10), (IntroPixel{160 + 10, 120 + 10}));
    // bottom-left quarter at (480 - xxI, yyI - 60)
    EXPECT_EQ(shown(320 + 10, 60 + 10), (IntroPixel{10, 120 + 10}));
    // top-right quarter at (xxI, 300 - yyI)
    EXPECT_EQ(shown(160 + 10, 180 + 10), (IntroPixel{160 + 10, 10}));
    // top-left quarter at (480 - xxI, 300 - yyI)
    EXPECT_EQ(shown(320 + 159, 180 + 119), (IntroPixel{159, 119}));
}

TEST_F(Menu, HalfWayTheQuartersOverlapInTheirDrawingOrder) {
    tick(hwnd, 41);  // goI 80
    paint(hwnd);
    ASSERT_EQ(xxI, 240);
    ASSERT_EQ(yyI, 180);
    // All four quarters meet at (240, 120); the top-left one, drawn last, covers the others.
    EXPECT_EQ(shown(240 + 5, 120 + 5), (IntroPixel{5, 5}));
    EXPECT_EQ(shown(240 + 159, 120 + 119), (IntroPixel{159, 119}));
}

TEST_F(Menu, TheAssembledPictureFillsTheFrameArea) {
    tick(hwnd, 100);
    paint(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
    paint(hwnd);  // a full repaint
    for (const auto& [x, y] :
         {std::pair{0, 0}, {159, 0}, {160, 0}, {319, 119}, {200, 200}, {318, 238}}) {
        EXPECT_EQ(shown(160 + x, 60 + y), (IntroPixel{x, y})) << x << "," << y;
    }
}

TEST_F(Menu, TheTableGrowsFromTheFrameAreasBottomRightCorner) {
    tick(hwnd, 250);
    paint(hwnd);
    tick(hwnd);  // 251: the table animation begins
    ASSERT_EQ(cntI, 251);
    EXPECT_EQ(xxI, 0);
    EXPECT_EQ(yyI, 0);
    tick(hwnd, 80);  // goI 160: half grown
    paint(hwnd);
    EXPECT_EQ(xxI, 160);
    EXPECT_EQ(yyI, 120);
    EXPECT_EQ(GetPixel(hdcHiddenScreen, 320, 180), GetPixel(hscoreHdc, 0, 0));
    EXPECT_EQ(GetPixel(hdcHiddenScreen, 479, 299), GetPixel(hscoreHdc, 159, 119));
    // Left of the growing table the assembled picture still shows.
    EXPECT_EQ(shown(160 + 10, 60 + 10), (IntroPixel{10, 10}));
}

// The growing table shows the long names of its picture within their column at every
// frame: no green name pixel right of where the points begin.
TEST_F(Menu, TheGrowingTableKeepsLongNamesLeftOfThePoints) {
    char names[HIGH_PLACES][HIGH_NAME_BYTES];
    std::uint32_t points[HIGH_PLACES];
    std::memcpy(names, highName, sizeof names);
    std::memcpy(points, highPoints, sizeof points);
    for (int i = 0; i < HIGH_PLACES; ++i) {
        std::memset(highName[i], 'W', HIGH_NAME_BYTES - 1);
        highName[i][HIGH_NAME_BYTES - 1] = '\0';
        highPoints[i] = 99999999;
    }
    createScoreTable();
    const auto isName = [](COLORREF c) {
        return GetRValue(c) == 0 && GetGValue(c) > 0 && GetBValue(c) == 0;
    };
    int pointsLeft = 320;
    for (int y = 21; y < 240; ++y) {
        for (int x = 160; x < 320; ++x) {
            const COLORREF c = GetPixel(hscoreHdc, x, y);
            if (GetRValue(c) > 0 && GetRValue(c) == GetGValue(c) && GetBValue(c) == 0) {
                pointsLeft = std::min(pointsLeft, x);
            }
        }
    }
    ASSERT_LT(pointsLeft, 320);
    tick(hwnd, 250);
    paint(hwnd);
    for (tick(hwnd); cntI <= 411; tick(hwnd, 8)) {
        paint(hwnd);
        SCOPED_TRACE(cntI);
        const int left = 480 - xxI;
        const int top = 300 - yyI;
        for (int y = top; y < 300; ++y) {
            for (int x = left + pointsLeft; x < 480; ++x) {
                ASSERT_FALSE(isName(GetPixel(hdcHiddenScreen, x, y))) << x << "," << y;
            }
        }
    }
    std::memcpy(highName, names, sizeof names);
    std::memcpy(highPoints, points, sizeof points);
    createScoreTable();
}

TEST_F(Menu, TheCycleIsSevenHundredTicksAndGoesOnAfterAGame) {
    tick(hwnd, 699);
    EXPECT_EQ(cntI, 699);
    tick(hwnd);
    EXPECT_EQ(cntI, 0);
    tick(hwnd);
    EXPECT_EQ(goI, 158);

    tick(hwnd, 40);
    const int before = cntI;
    gameStatus = STATE_PLAYING;
    returnToMenu(hwnd);
    EXPECT_EQ(cntI, before);
}

TEST_F(Menu, AFullRepaintStretchesTheWholeHiddenScreenToTheWindow) {
    InvalidateRect(hwnd, nullptr, FALSE);
    paint(hwnd);
    HDC dc = GetDC(hwnd);
    // The frame line at (159, 59) of the hidden screen lands at 1.6 times that.
    EXPECT_EQ(GetPixel(dc, 256, 95), GetPixel(hdcHiddenScreen, 160, 59));
    EXPECT_EQ(GetPixel(dc, 1023, 767), GetPixel(hdcHiddenScreen, 639, 479));
    ReleaseDC(hwnd, dc);
}

}  // namespace

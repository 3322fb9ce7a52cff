// The status line at the bottom of the game screen.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/Game.h"
#include "platform/gdi.h"
#include "shell/mainwindow.h"
#include "tests/framesupport/frameworld.h"

namespace {

using frameworld::window;

class StatusLine : public ::testing::Test {
protected:
    // The level must be set before initGameArea, which builds the playfield from it. Score and
    // lives survive that call and the bonus becomes 9999, so the text of the line is known.
    void SetUp() override {
        hwnd = window();
        lifes = 4;
        score = 1230;
        level = 1;
        initGameArea(hwnd);
    }
    HWND hwnd = nullptr;
};

// The widths of 3, 8, 4 and 3 digits are minimums: smaller numbers are padded with zeros, while
// ten digits of points or a four-digit level are shown whole.
TEST_F(StatusLine, ShowsLivesPointsBonusAndLevelWithLeadingZeros) {
    printGameScreen(nullptr, hwnd, wormL);
    EXPECT_EQ(std::string(text), "Lifes: 004   Points: 00001230   Bonus: 9999   Level: 001");

    bonus = 45;
    score = 1234567890;
    level = 1234;
    printGameScreen(nullptr, hwnd, wormL);
    EXPECT_EQ(std::string(text), "Lifes: 004   Points: 1234567890   Bonus: 0045   Level: 1234");
}

// No frame is drawn here, so txtRect and the text colour are checked as SetUp leaves them. The
// expected size is measured in the same device context, because it depends on the font selected
// there.
TEST_F(StatusLine, IsMeasuredFiveLettersWWiderInTheBottomLeftCorner) {
    SIZE plain{};
    const std::string shown = "Lifes: 004   Points: 00001230   Bonus: 9999   Level: 001";
    GetTextExtentPoint32A(hdcHiddenScreen, shown.c_str(), static_cast<int>(shown.size()), &plain);
    SIZE wide{};
    const std::string measured = shown + "WWWWW";
    GetTextExtentPoint32A(hdcHiddenScreen, measured.c_str(), static_cast<int>(measured.size()),
                          &wide);
    EXPECT_GT(wide.cx, plain.cx);
    EXPECT_EQ(txtRect.left, 0);
    EXPECT_EQ(txtRect.right, wide.cx);
    EXPECT_EQ(txtRect.bottom, 480);
    EXPECT_EQ(txtRect.top, 480 - wide.cy);
    EXPECT_GT(wide.cy, 0);
    EXPECT_EQ(GetTextColor(hdcHiddenScreen), RGB(100, 100, 100));
}

TEST_F(StatusLine, IsDrawnInGreyUnderTheStones) {
    for (auto& row : gameArea) {
        for (int& cell : row) {
            cell = 0;
        }
    }
    printGameScreen(nullptr, hwnd, wormL);
    bool grey = false;
    // Both loops must stop at the first hit, since grey is assigned anew for each pixel and a
    // later black one would set it back to false.
    for (int y = txtRect.top; y < txtRect.bottom && !grey; ++y) {
        for (int x = txtRect.left; x < txtRect.right && !grey; ++x) {
            // Letters are smoothed over the black field: grey, at most the text colour.
            const COLORREF c = GetPixel(hdcHiddenScreen, x, y);
            grey = c != RGB(0, 0, 0) && GetRValue(c) == GetGValue(c) &&
                   GetGValue(c) == GetBValue(c) && GetRValue(c) <= 100;
        }
    }
    EXPECT_TRUE(grey);
    EXPECT_EQ(GetPixel(hdcHiddenScreen, 600, 470), RGB(0, 0, 0)) << "right of the line";
}

}  // namespace

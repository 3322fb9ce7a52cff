// The game screen composed in the hidden screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "creatures/EXPLOSION.h"
#include "gameplay/Game.h"
#include "gameplay/screenchanges.h"
#include "platform/gdi.h"
#include "shell/mainwindow.h"
#include "tests/framesupport/frameworld.h"

namespace {

using frameworld::window;

std::vector<COLORREF> hiddenScreen() {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < SCREEN_PIXELS_Y; ++y) {
        for (int x = 0; x < SCREEN_PIXELS_X; ++x) {
            pixels.push_back(GetPixel(hdcHiddenScreen, x, y));
        }
    }
    return pixels;
}

// Where two pictures of the hidden screen first differ, as "x,y"; empty when they do not.
std::string firstDifference(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return std::to_string(i % SCREEN_PIXELS_X) + "," + std::to_string(i / SCREEN_PIXELS_X);
        }
    }
    return "";
}

void fillHiddenScreen(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT whole{0, 0, SCREEN_PIXELS_X, SCREEN_PIXELS_Y};
    FillRect(hdcHiddenScreen, &whole, brush);
    DeleteObject(brush);
}

struct Layout {
    const char* name;
    int (*cell)(int row, int column);  // what gameArea holds
};

// Stones of all three strengths, empty cells, and values that draw no stone.
const Layout kLayouts[] = {
    {"Empty", [](int, int) { return 0; }},
    {"Full", [](int row, int column) { return 1 + (row + column) % 3; }},
    {"EveryValue", [](int row, int column) { return (row * 7 + column) % 6 - 1; }},
    {"Runs", [](int row, int column) { return column % 9 < row % 5 ? 2 : 0; }},
};

class GameScreenClear : public ::testing::TestWithParam<Layout> {};

// Whatever the hidden screen held before, the frame is the one drawn over a black screen:
// what is not cleared is covered whole by a stone.
TEST_P(GameScreenClear, LeavesTheFrameOfAClearedScreen) {
    HWND hwnd = window();
    frameworld::startLevel(hwnd, 1);
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int column = 0; column < GRID_COLUMNS; ++column) {
            gameArea[row][column] = GetParam().cell(row, column);
        }
    }
    fillHiddenScreen(RGB(0, 0, 0));
    printGameScreen(nullptr, hwnd, wormL);
    const std::vector<COLORREF> overBlack = hiddenScreen();

    fillHiddenScreen(RGB(0x5A, 0xC3, 0x17));
    printGameScreen(nullptr, hwnd, wormL);
    EXPECT_EQ(firstDifference(hiddenScreen(), overBlack), "");
}

INSTANTIATE_TEST_SUITE_P(Stones, GameScreenClear, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& param) {
                             return std::string(param.param.name);
                         });

// What comes between two frames of play, and how much of the status line the second must draw
// again: a line it keeps is left as the first drew it and counts as no change to show; where
// only its end differs or is drawn over, only the end is drawn.
enum class Drawn { NOTHING, ITS_END, WHOLE };

struct Between {
    const char* name;
    void (*change)();
    Drawn statusLine;
};

const Between kBetweens[] = {
    {"NothingKeepsTheLine", [] {}, Drawn::NOTHING},
    {"NewPointsDrawTheEnd", [] { score += 50; }, Drawn::ITS_END},
    {"AFallingBonusDrawsTheEnd", [] { bonus -= 11; }, Drawn::ITS_END},
    {"ALifeMoreDrawsAlmostAll", [] { lifes += 1; }, Drawn::ITS_END},
    {"ANinthDigitDrawsTheWhole", [] { score = 100000000; }, Drawn::WHOLE},
    {"APictureOverTheLineDrawsItFromThere",
     [] {
         HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
         const RECT r{30, SCREEN_PIXELS_Y - 8, 70, SCREEN_PIXELS_Y};
         FillRect(hdcHiddenScreen, &r, red);
         DeleteObject(red);
     },
     Drawn::ITS_END},
    {"AnotherColourIsDrawnInIt", [] { SetTextColor(hdcHiddenScreen, RGB(0, 200, 90)); },
     Drawn::WHOLE},
    {"AnExplosionGoneFromOverTheLine", [] { initExplosion(); }, Drawn::WHOLE},
    {"AnExplosionAboveTheLineKeepsIt", [] { initExplosion(); }, Drawn::NOTHING},
};

// How much of the status line the changes to show hold: a rectangle of its height that ends
// where it ends, from its start or from further right.
Drawn statusLineListed(const std::vector<RECT>& rects) {
    for (const RECT& c : rects) {
        if (c.top == txtRect.top && c.bottom == txtRect.bottom && c.right == txtRect.right) {
            return c.left <= txtRect.left ? Drawn::WHOLE : Drawn::ITS_END;
        }
    }
    return Drawn::NOTHING;
}

class StatusLineBetweenFrames : public ::testing::TestWithParam<Between> {};

// The second frame is the one drawn from scratch, whether it kept the status line or drew
// some or all of it.
TEST_P(StatusLineBetweenFrames, TheFrameIsTheOneDrawnAfresh) {
    const Between& b = GetParam();
    HWND hwnd = window();
    frameworld::startLevel(hwnd, 1);
    score = 1230;
    initExplosion();
    // An explosion over the status line's left end, or well above it.
    const bool overTheLine = std::string(b.name) == "AnExplosionGoneFromOverTheLine";
    addExplosion(-2.0, overTheLine ? 15.5 : 5.0, 2, 2);
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int column = 0; column < GRID_COLUMNS; ++column) {
            gameArea[row][column] = (row + column) % 4;
        }
    }
    printGameScreen(nullptr, hwnd, wormL);
    frameShown();
    b.change();
    printGameScreen(nullptr, hwnd, wormL);
    EXPECT_EQ(statusLineListed(frameChanges()), b.statusLine);
    const std::vector<COLORREF> composed = hiddenScreen();

    fillHiddenScreen(RGB(0x5A, 0xC3, 0x17));
    printGameScreen(nullptr, hwnd, wormL);
    EXPECT_EQ(firstDifference(composed, hiddenScreen()), "");
    SetTextColor(hdcHiddenScreen, RGB(100, 100, 100));
    initExplosion();
}

INSTANTIATE_TEST_SUITE_P(Changes, StatusLineBetweenFrames, ::testing::ValuesIn(kBetweens),
                         [](const ::testing::TestParamInfo<Between>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace

// The game screen composed in the hidden screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gameplay/Game.h"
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
    const std::vector<COLORREF> overOld = hiddenScreen();
    for (std::size_t i = 0; i < overBlack.size(); ++i) {
        ASSERT_EQ(overOld[i], overBlack[i])
            << "at " << i % SCREEN_PIXELS_X << "," << i / SCREEN_PIXELS_X;
    }
}

INSTANTIATE_TEST_SUITE_P(Stones, GameScreenClear, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace

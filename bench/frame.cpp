// The frame's two heaviest draws: the game screen with every cell holding a stone, and one
// menu tick with the repaint it asks for, stretched to a full-HD screen.
#include <benchmark/benchmark.h>

#include "gameplay/Game.h"
#include "platform/headless.h"
#include "resources/gameresources.h"
#include "shell/mainwindow.h"

namespace {

HWND openWindow() {
    static HWND hwnd = [] {
        startHeadless(1920, 1080);
        setHeadlessTime(1700000000);
        return openMainWindow(&gameResources, nullptr, SW_SHOWNORMAL);
    }();
    return hwnd;
}

void BM_GameScreenFullOfStones(benchmark::State& state) {
    HWND hwnd = openWindow();
    level = 1;
    initGameArea(hwnd);
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int column = 0; column < GRID_COLUMNS; ++column) {
            gameArea[row][column] = 1 + (row + column) % 3;
        }
    }
    for (auto _ : state) {
        printGameScreen(nullptr, hwnd, wormL);
    }
}
BENCHMARK(BM_GameScreenFullOfStones)->Unit(benchmark::kMicrosecond);

// Every menu tick of the picture animation repaints the upper part of the screen.
void BM_MenuTickAndRepaint(benchmark::State& state) {
    HWND hwnd = openWindow();
    gameStatus = STATE_MENU;
    for (auto _ : state) {
        state.PauseTiming();
        cntI = 0;  // the next tick starts the picture animation
        state.ResumeTiming();
        WndProc(hwnd, WM_TIMER, 2, 0);
        WndProc(hwnd, WM_PAINT, 0, 0);
    }
}
BENCHMARK(BM_MenuTickAndRepaint)->Unit(benchmark::kMicrosecond);

// A full repaint of the menu: the background and the whole screen stretched.
void BM_MenuFullRepaint(benchmark::State& state) {
    HWND hwnd = openWindow();
    gameStatus = STATE_MENU;
    for (auto _ : state) {
        InvalidateRect(hwnd, nullptr, FALSE);
        WndProc(hwnd, WM_PAINT, 0, 0);
    }
}
BENCHMARK(BM_MenuFullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// One tick of play and the worms' share of it: the game runs a tick every 50 ms, so what
// matters is how little of that a tick takes on a crowded level.
#include <benchmark/benchmark.h>

#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "gameplay/Game.h"
#include "gameplay/gamerandom.h"
#include "input/Control.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "shell/mainwindow.h"

namespace {

// The hidden screen and scratch context the game draws with, and plain worm sprites.
void openScreen() {
    static bool open = false;
    if (open) {
        return;
    }
    open = true;
    startHeadless(640, 480);
    hdcHiddenScreen = CreateCompatibleDC(nullptr);
    SelectObject(hdcHiddenScreen, CreateCompatibleBitmap(nullptr, 640, 480));
    hdcBmp = CreateCompatibleDC(nullptr);
    for (HBITMAP* sprite : {&Worm1, &Worm2, &Worm3, &Worm4}) {
        *sprite = CreateCompatibleBitmap(nullptr, 25, 25);
    }
    for (HBITMAP* mask : {&Worm1M, &Worm2M, &Worm3M, &Worm4M}) {
        *mask = CreateBitmap(25, 25, 1, 1, nullptr);
    }
    hBlack = CreateSolidBrush(RGB(0, 0, 0));
}

// A playfield of the given level, with the player holding fire and pushing right.
void startLevel(std::uint32_t l) {
    level = l;
    lifes = 4;
    score = 0;
    lifeAdd = 500000;
    initGameArea(nullptr);
    gameStatus = STATE_PLAYING;
    controlMethod = 1;
    setHeadlessKey(VK_SPACE, true);
    setHeadlessKey(VK_RIGHT, true);
}

// Ticks of play on level range(0); a finished or lost level is set up anew off the clock.
void BM_GameStep(benchmark::State& state) {
    openScreen();
    const auto l = static_cast<std::uint32_t>(state.range(0));
    startLevel(l);
    for (auto _ : state) {
        gameStep(nullptr);
        // Without repaints no worm ever reaches the weapon, and the bottom-row turns keep
        // adding worms without end; a level is played only while its crowd stays a crowd.
        if (gameStatus != STATE_PLAYING || wormL.numWorms() > 100) {
            state.PauseTiming();
            startLevel(l);
            state.ResumeTiming();
        }
    }
    killWorms(&wormL);
}
BENCHMARK(BM_GameStep)->Arg(1)->Arg(40);

// A crowded list: range(0) worms of 70 segments zigzagging through the bottom rows.
WormList crowd(int worms) {
    WormList list{};
    for (int i = 0; i < worms; ++i) {
        Worm w = initWorm(70, 4, 1);
        addWorm(w, &list);
    }
    return list;
}

void BM_MoveWorms(benchmark::State& state) {
    openScreen();
    gameSeed(5);
    for (auto& row : gameArea) {
        for (int& cell : row) {
            cell = 0;
        }
    }
    WormList list = crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        moveWorms(&list);
        // The bottom-row turns keep adding worms; the crowd is kept at its size.
        if (list.numWorms() > 4 * state.range(0)) {
            state.PauseTiming();
            killWorms(&list);
            list = crowd(static_cast<int>(state.range(0)));
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 70);
    killWorms(&list);
}
BENCHMARK(BM_MoveWorms)->Arg(1)->Arg(10);

// Drawing a level-40 worm of 70 segments with its contact test.
void BM_PrintWorms(benchmark::State& state) {
    openScreen();
    WormList list = crowd(1);
    weaponPosx = 12.0;
    weaponPosy = 16.0;
    for (int i = 0; i < 200; ++i) {
        moveWorms(&list);
    }
    for (auto _ : state) {
        printWorms(nullptr, nullptr, list);
    }
    state.SetItemsProcessed(state.iterations() * 70);
    killWorms(&list);
}
BENCHMARK(BM_PrintWorms);

}  // namespace

BENCHMARK_MAIN();

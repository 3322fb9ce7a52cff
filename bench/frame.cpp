// The frame's heaviest draws: the game screen with every cell holding a stone, a tick of play
// with its frame on the most crowded scene the game can show (without and with a full sky of
// bees, summses and their projectiles), and one menu tick with the repaint it asks for,
// stretched to a full-HD screen.
#include <benchmark/benchmark.h>

#include "creatures/Bee.h"
#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "creatures/summse.h"
#include "gameplay/Game.h"
#include "input/Control.h"
#include "platform/input.h"
#include "platform/headless.h"
#include "resources/gameresources.h"
#include "shell/mainwindow.h"
#include "shell/menuscreen.h"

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

// The crowd of level 40: its worm of 70 segments shot into fourteen worms of five, winding
// through rows 1 to 14; every cell a stone; all 50 shots flying and all 100 explosions
// playing; the player holding fire. The weapon stands clear of the worms, so the tick is
// one of play to its end.
void setUpCrowdedScene(HWND hwnd) {
    level = 40;
    lifes = 4;
    score = 0;
    lifeAdd = 500000;
    initGameArea(hwnd);
    gameStatus = STATE_PLAYING;
    killWorms(&wormL);
    for (int k = 0; k < 14; ++k) {
        Worm w = initWorm(5, 4, 1);
        for (int i = 0; i < 5 * 4; ++i) {
            w.position[i] = Position{2.0 + (k % 4) * 5.5 - i / 4.0, 1.0 + k};
        }
        addWorm(w, &wormL);
    }
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int column = 0; column < GRID_COLUMNS; ++column) {
            gameArea[row][column] = 1 + (row + column) % 3;
        }
    }
    weaponPosx = 12.0;
    weaponPosy = 16.0;
    for (int i = 0; i < 50; ++i) {
        shots[i] = Shot{1, 0.3 + i * 0.49, 1.0 + (i % 15)};
    }
    for (int i = 0; i < 100; ++i) {
        addExplosion((i % 10) * 2.3 - 2.5, (i / 10) * 1.8 - 2.0, 2, 2);
    }
    controlMethod = 1;
    setHeadlessKey(VK_SPACE, true);
}

// Every bee and every summse the tables hold, each summse with a projectile on its way: the
// bees in level flight over rows 1 to 11, the summses where they start, the projectiles
// crossing the middle rows. None touches the weapon.
void addFullSky() {
    initBee();
    initSummse();
    newBee(49);
    for (int i = 0; i < 49; ++i) {
        bee[i].amp = 0.0;
        bee[i].vy = 19.2 - 1.0 - (i % 11) - 0.72;
        bee[i].x = 0.3 + (i % 7) * 3.4 + (i / 11) * 0.3;
    }
    newSummse(49);
    for (int i = 0; i < 49; ++i) {
        summseshot[i] = SummseShot{1, 0.02, 0.05, 0.5 + (i % 10) * 2.4, 7.0 + (i / 10)};
    }
}

// range(0): 1 with the full sky.
void setUpScene(HWND hwnd, std::int64_t withSky) {
    setUpCrowdedScene(hwnd);
    if (withSky != 0) {
        addFullSky();
    }
}

void BM_CrowdedTickAndFrame(benchmark::State& state) {
    HWND hwnd = openWindow();
    for (auto _ : state) {
        state.PauseTiming();
        setUpScene(hwnd, state.range(0));
        state.ResumeTiming();
        gameStep(hwnd);
        printGameScreen(nullptr, hwnd, wormL);
    }
    setHeadlessKey(VK_SPACE, false);
}
BENCHMARK(BM_CrowdedTickAndFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The frame alone, and within it the explosions' share.
void BM_CrowdedFrame(benchmark::State& state) {
    HWND hwnd = openWindow();
    setUpScene(hwnd, state.range(0));
    for (auto _ : state) {
        printGameScreen(nullptr, hwnd, wormL);
    }
}
BENCHMARK(BM_CrowdedFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HundredExplosions(benchmark::State& state) {
    HWND hwnd = openWindow();
    setUpCrowdedScene(hwnd);
    for (auto _ : state) {
        printExplosion();
    }
}
BENCHMARK(BM_HundredExplosions)->Unit(benchmark::kMicrosecond);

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

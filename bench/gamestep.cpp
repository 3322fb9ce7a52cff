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
#include "tests/framesupport/frameworld.h"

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
    frameworld::startLevel(nullptr, l);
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

// A level left alone: the worms multiply at every turn in the bottom row, to tens of
// thousands within minutes. range(0) worms of five segments zigzag through rows 12 to 17
// among the level's stones, half of them sideways and half on their way up or down; the
// crowd is set up again off the clock once it has grown by a quarter.
WormList unattended(int worms) {
    gameSeed(5);
    for (auto& row : gameArea) {
        for (int& cell : row) {
            cell = 0;
        }
    }
    for (int stone = 0; stone < 75; ++stone) {
        gameArea[gameRand() % GRID_ROWS][gameRand() % GRID_COLUMNS] = 1;
    }
    WormList list{};
    for (int i = 0; i < worms; ++i) {
        Worm w = initWorm(5, 4, 1);
        const double x = i % GRID_COLUMNS;
        const double y = 12 + (i / GRID_COLUMNS) % 6;
        const bool vertical = i % 2 == 1;
        w.direction = vertical ? (i % 4 == 1 ? 3 : 4) : (i % 4 == 0 ? 2 : 1);
        w.climbing = i % 3 == 0 ? 3 : 4;
        if (vertical) {
            w.climbing = w.direction;
            w.x2go = 0;
            w.y2go = 1 + i % 4;
        } else {
            w.x2go = 1 + i % 4;
        }
        for (int k = 0; k < 5 * 4; ++k) {
            const double behind = k / 4.0;
            trackEntry(w, k) = vertical ? Position{x, w.direction == 4 ? y - behind : y + behind}
                                        : Position{w.direction == 2 ? x - behind : x + behind, y};
        }
        addWorm(w, &list);
    }
    return list;
}

void BM_MoveWormsUnattended(benchmark::State& state) {
    openScreen();
    const int worms = static_cast<int>(state.range(0));
    WormList list = unattended(worms);
    std::int64_t segments = 0;
    for (auto _ : state) {
        moveWorms(&list);
        segments += 5 * list.numWorms();
        if (list.numWorms() > worms + worms / 4) {
            state.PauseTiming();
            killWorms(&list);
            list = unattended(worms);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(segments);
    state.counters["segments"] = 5.0 * worms;
    killWorms(&list);
}
BENCHMARK(BM_MoveWormsUnattended)->Arg(1500)->Arg(20000)->Arg(60000)->Unit(benchmark::kMillisecond);

// A shot tested against the unattended crowd where no worm is: every segment is looked
// at. A tick tests every flying shot, up to 50.
void BM_ShotMissesTheUnattendedCrowd(benchmark::State& state) {
    openScreen();
    WormList list = unattended(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(wormHit(12.5, 2.5, &list));
    }
    state.SetItemsProcessed(state.iterations() * 5 * state.range(0));
    killWorms(&list);
}
BENCHMARK(BM_ShotMissesTheUnattendedCrowd)->Arg(20000)->Unit(benchmark::kMillisecond);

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

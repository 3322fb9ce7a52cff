// The frame's heaviest draws: the game screen with every cell holding a stone, a tick of play
// with its frame on the most crowded scene the game can show (without and with a full sky of
// bees, summses and their projectiles, and with every filler, beamer, dromedar and dropping
// there can be), and a whole cycle of the menu's ticks with the repaints they ask for, on a full-HD
// and a 4K screen, shown and only drawn; and the repaint of that crowded scene through the message
// loop on screens of three sizes, with how much of the screen each one shows; a tick of plain play
// at level 1 with its repaint; and a hundred thousand worm segments.
#include <benchmark/benchmark.h>

#include "creatures/Beamer.h"
#include "creatures/Bee.h"
#include "creatures/Dromedar.h"
#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "creatures/filler.h"
#include "creatures/summse.h"
#include "gameplay/Game.h"
#include "input/Control.h"
#include "platform/input.h"
#include "platform/headless.h"
#include "resources/gameresources.h"
#include "shell/mainwindow.h"
#include "shell/menuscreen.h"
#include "tests/framesupport/frameworld.h"

namespace {

// The game's window on a screen of the given size, opened anew when the size changes.
HWND openWindow(int width = 1920, int height = 1080) {
    static HWND hwnd = nullptr;
    static int openWidth = 0;
    static int openHeight = 0;
    if (hwnd == nullptr || width != openWidth || height != openHeight) {
        startHeadless(width, height);
        setHeadlessTime(frameworld::START_TIME);
        hwnd = openMainWindow(&gameResources, nullptr, SW_SHOWNORMAL);
        openWidth = width;
        openHeight = height;
    }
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
    frameworld::startLevel(hwnd, 40);
    killWorms(&wormL);
    for (int k = 0; k < 14; ++k) {
        Worm w = initWorm(5, 4, 1);
        for (int i = 0; i < 5 * 4; ++i) {
            trackEntry(w, i) = Position{2.0 + (k % 4) * 5.5 - i / 4.0, 1.0 + k};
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

// The ground's creatures, 49 of each: fillers falling through the upper rows laying
// stones, beamers all shot so that the frame draws 49 beams, dromedars walking along the
// bottom in every frame, and droppings falling and lying. None touches the weapon.
void addFullGround() {
    for (int i = 0; i < 49; ++i) {
        filler[i] = Filler{1, static_cast<double>(i % 25), -1.0 + (i / 25) * 7.0 + (i % 5)};
        beamer[i] = Beamer{3, static_cast<double>(i % 25), 6.4 + (i % 8), 6.4 + (i % 8)};
        drom[i] = Dromedar{1, 24.0 - (i % 13) * 2.0, 13.0 + (i % 22) * 0.1, i % 2, i % 6, 1};
        dshit[i] = DromedarShit{1,
                                i % 3 == 0 ? 0 : 1 + i,
                                0.5 + (i % 25),
                                15.0 + (i % 4) * 0.5,
                                17.5,
                                4.2,
                                0.5 + (i % 25),
                                1.0 / (1 + i % 5),
                                0.2};
    }
}

// range(0): 1 with the full sky, 2 with the full ground, 3 with both.
constexpr std::int64_t FULL_SKY = 1;
constexpr std::int64_t FULL_GROUND = 2;
void setUpScene(HWND hwnd, std::int64_t creatures) {
    setUpCrowdedScene(hwnd);
    if ((creatures & FULL_SKY) != 0) {
        addFullSky();
    }
    if ((creatures & FULL_GROUND) != 0) {
        addFullGround();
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
BENCHMARK(BM_CrowdedTickAndFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A whole-window repaint of the crowded scene with the full sky and the full ground on a
// screen of range(0) x range(1), as the game asks for one every tick of play. shown_pixels: how
// much of the screen each repaint shows.
void BM_CrowdedRepaintShown(benchmark::State& state) {
    HWND hwnd = openWindow(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    frameworld::pump();
    setUpScene(hwnd, FULL_SKY | FULL_GROUND);
    const std::uint64_t before = headlessShownPixels();
    for (auto _ : state) {
        InvalidateRect(hwnd, nullptr, FALSE);
        frameworld::pump();
    }
    state.counters["shown_pixels"] =
        benchmark::Counter(static_cast<double>(headlessShownPixels() - before) /
                           static_cast<double>(state.iterations()));
    setHeadlessKey(VK_SPACE, false);
}
BENCHMARK(BM_CrowdedRepaintShown)
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);

// Plain play at level 1 on a full-HD screen: the level's first worm winding down through its
// stones, the player standing still, a tick with its repaint through the message loop each
// time; the level starts again every 200 ticks, before the worm comes down to the weapon.
// range(0): 0 while the bonus counts down (the status line changes every tick), 1 once it has
// run out (the status line stays as it is).
void BM_PlayTickLevelOne(benchmark::State& state) {
    HWND hwnd = openWindow();
    frameworld::pump();
    controlMethod = 1;
    constexpr int TICKS_A_LEVEL = 200;
    int ticks = TICKS_A_LEVEL;
    for (auto _ : state) {
        if (ticks == TICKS_A_LEVEL) {
            state.PauseTiming();
            frameworld::startLevel(hwnd, 1);
            if (state.range(0) == 1) {
                bonus = 0;
            }
            ticks = 0;
            state.ResumeTiming();
        }
        WndProc(hwnd, WM_TIMER, 2, 0);
        frameworld::pump();
        ++ticks;
    }
}
BENCHMARK(BM_PlayTickLevelOne)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// The frame alone, and within it the explosions' share.
void BM_CrowdedFrame(benchmark::State& state) {
    HWND hwnd = openWindow();
    setUpScene(hwnd, state.range(0));
    for (auto _ : state) {
        printGameScreen(nullptr, hwnd, wormL);
    }
}
BENCHMARK(BM_CrowdedFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A hundred thousand worm segments drawn: 5,000 worms of 20 segments where unshot worms pile
// up, in the six bottom rows they wind through once they have come down, each lying along a
// row and some across the side edges, where they are clipped.
void BM_HundredThousandWormSegments(benchmark::State& state) {
    HWND hwnd = openWindow();
    setUpCrowdedScene(hwnd);
    WormList crowd;
    constexpr int WORMS = 5000;
    constexpr int SEGMENTS = 20;
    for (int k = 0; k < WORMS; ++k) {
        Worm w = initWorm(SEGMENTS, 4, 1);
        for (int i = 0; i < SEGMENTS * 4; ++i) {
            trackEntry(w, i) = Position{(k % 31) - 2.0 + i / 4.0, 12.0 + (k % 6) - (k % 4) * 0.25};
        }
        addWorm(w, &crowd);
    }
    for (auto _ : state) {
        printWorms(nullptr, hwnd, crowd);
    }
    state.counters["segments"] = WORMS * SEGMENTS;
    killWorms(&crowd);
}
BENCHMARK(BM_HundredThousandWormSegments)->Unit(benchmark::kMillisecond);

void BM_HundredExplosions(benchmark::State& state) {
    HWND hwnd = openWindow();
    setUpCrowdedScene(hwnd);
    for (auto _ : state) {
        printExplosion();
    }
}
BENCHMARK(BM_HundredExplosions)->Unit(benchmark::kMicrosecond);

// A whole cycle of the menu on a full-HD and a 4K screen: 700 ticks with the repaints they
// ask for (the picture's animation, the table's, and the still screen between them), shown
// through the message loop or only drawn. Drawing is what the game itself does on the menu:
// copying what is shown onto the screen is the X server's work. Repeating one animation tick
// would repeat one picture, which costs next to nothing once it is on the screen.
void menuCycles(benchmark::State& state, bool shown) {
    HWND hwnd = openWindow(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    gameStatus = STATE_MENU;
    resetMenuAnimation();
    constexpr int CYCLE = 700;
    for (auto _ : state) {
        for (int tick = 0; tick < CYCLE; ++tick) {
            WndProc(hwnd, WM_TIMER, 2, 0);
            RECT update{};
            if (shown) {
                frameworld::pump();
            } else if (GetUpdateRect(hwnd, &update, FALSE)) {
                WndProc(hwnd, WM_PAINT, 0, 0);
            }
        }
    }
}

void BM_MenuCycle(benchmark::State& state) { menuCycles(state, true); }
BENCHMARK(BM_MenuCycle)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

void BM_MenuCycleDrawn(benchmark::State& state) { menuCycles(state, false); }
BENCHMARK(BM_MenuCycleDrawn)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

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

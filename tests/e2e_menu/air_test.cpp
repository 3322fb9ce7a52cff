// Bees and summses on a real X display at 1024 x 768, in a game started at level 4 (the
// test's setting of GRUBZ_START_LEVEL) that nobody steers: a bee swoops along its curve
// onto where the weapon stands, drawn head first in the wing frame its flight has reached,
// a summse hovers in the upper part of the field, and when the last life is gone summses
// drift over the game-over banner until the menu returns.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <string>

#include "game_on_screen.h"
#include "harness.h"

using namespace e2e;
using namespace gameonscreen;

namespace {

constexpr Rgb black{0, 0, 0};
constexpr Rgb bannerLetters{150, 0, 0};

// How many of the picture's own (not black) pixels differ from the screen with its corner
// at (x, y), and how many of them lie on the part of the screen given; other things drawn
// over a sprite, and stones under its black parts, are allowed for by the caller.
struct Match {
    int opaque = 0, differing = 0;
    bool good() const { return opaque > 200 && differing * 20 <= opaque; }
};
Match compare(const Picture& p, const Screenshot& shot, int x, int y, Area within) {
    Match m;
    for (int py = 0; py < p.height(); ++py) {
        for (int px = 0; px < p.width(); ++px) {
            const Rgb c = p.at(px, py);
            const int sx = x + px, sy = y + py;
            if (c == black || sx < within.x || sx >= within.x + within.w || sy < within.y ||
                sy >= within.y + within.h) {
                continue;
            }
            ++m.opaque;
            m.differing += !near(shot.at(sx, sy), c, 2);
        }
    }
    return m;
}

class Air : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("GRUBZ_START_LEVEL", "4", 1); }
    static void TearDownTestSuite() { unsetenv("GRUBZ_START_LEVEL"); }

    Area field() const { return Area{ox, oy, 640, 480}; }

    // With nobody steering, the weapon is where every playfield puts it, (12, 16), so a bee
    // comes from the left: its curve crests at the top edge at x = 0 and sinks to the
    // weapon's centre height half a cell right of the weapon's centre. After k ticks its
    // centre is 0.2 k cells on from -1.6, in wing frame k mod 2. True when the screen shows
    // it at one of those places in the frame of that place, and not in the other frame.
    bool beeOnItsCurve(const Screenshot& shot, std::string& seen) const {
        const double wx = 12.0 + 0.8, wy = 19.2 - (16.0 + 0.8);
        const double amp = (19.2 - wy) * 0.5, l = wx + 0.5, vx = -l * 0.5, vy = amp + wy;
        double x = -1.6;
        for (int k = 0; x <= 26.0; ++k, x += 0.2) {
            const double height = vy + amp * std::sin((3.14 / l) * (x - vx));
            const int px = ox + static_cast<int>((x - 0.8) * CELL);
            const int py = oy + static_cast<int>((19.2 - height - 0.72) * CELL);
            if (px < ox || py < oy || px + 40 > ox + 640) {
                continue;  // only a bee wholly in sight tells its frame for sure
            }
            const Match right = compare(k % 2 == 0 ? beeL1 : beeL2, shot, px, py, field());
            const Match wrong = compare(k % 2 == 0 ? beeL2 : beeL1, shot, px, py, field());
            if (right.good() && right.differing < wrong.differing) {
                seen = "tick " + std::to_string(k) + " at " + std::to_string(px - ox) + "," +
                       std::to_string(py - oy);
                return true;
            }
        }
        return false;
    }

    // A summse's corner stays within x -2.8 to 25 and y 0 to 6 cells.
    bool summseHovering(const Screenshot& shot, std::string& seen) const {
        for (int py = oy; py <= oy + 6 * CELL; ++py) {
            for (int px = ox - 70; px <= ox + 25 * CELL; ++px) {
                for (const Picture* frame : {&summse1, &summse2}) {
                    // Its eyes first: most places are ruled out by a pixel or two.
                    if (px + 26 < ox || !near(shot.at(px + 26, py + 27), frame->at(26, 27), 2) ||
                        !near(shot.at(px + 44, py + 27), frame->at(44, 27), 2)) {
                        continue;
                    }
                    if (compare(*frame, shot, px, py, field()).good()) {
                        seen = std::to_string(px - ox) + "," + std::to_string(py - oy);
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // The game-over screen fills the whole display, black but for the banner and its
    // smeared rows; summses show by the red of their eyes and the violet of their fur.
    bool summsesOverTheBanner(const Screenshot& shot) const {
        const Rgb eye = summse1.at(26, 27), fur = summse1.at(35, 18);
        return near(shot.at(5, 0), black, 2) && near(shot.at(5, setup.height - 1), black, 2) &&
               shot.count(0, 0, setup.width, setup.height, bannerLetters, 10) > 2000 &&
               shot.count(0, 0, setup.width, setup.height, eye, 12) > 10 &&
               shot.count(0, 0, setup.width, setup.height, fur, 12) > 10;
    }

    static constexpr int CELL = 25;
    ScreenSetup setup{1024, 768, false};
    int ox = setup.originX(), oy = setup.originY();
    Picture beeL1{"GameBeeL1", 40, 36}, beeL2{"GameBeeL2", 40, 36};
    Picture summse1{"GameSummse1", 70, 63}, summse2{"GameSummse2", 70, 63};
    GameFolder folder;
    VirtualDisplay display{setup.width, setup.height, setup.windowManager};
    Program game{display, GRUBZ_GAME, folder.path().string()};
};

TEST_F(Air, ABeeOnItsCurveAndASummseAtLevelFourThenSummsesOverTheGameOverBanner) {
    const Area start = setup.scaled(110, 335, 100, 50);
    ASSERT_TRUE(followsTheMouse(display, setup)) << game.errors();
    pressStart(display, setup);

    Screenshot shot;
    std::string bee, hovering;
    EXPECT_TRUE(waitFor([&] { return beeOnItsCurve(display.screenshot(), bee); }, 60s))
        << game.errors();
    EXPECT_TRUE(waitFor([&] { return summseHovering(display.screenshot(), hovering); }, 60s))
        << game.errors();
    std::printf("bee seen at %s, summse at %s\n", bee.c_str(), hovering.c_str());

    // Nobody steers: the bees, the summses' projectiles and the worm take every life.
    EXPECT_TRUE(waitFor([&] { return summsesOverTheBanner(shot = display.screenshot()); }, 150s))
        << shot.count(0, 0, setup.width, setup.height, bannerLetters, 10)
        << " pixels of the banner's letters; " << game.errors();
    const Picture menuStart{"Button1Outside", start.w, start.h};
    const Picture menuStartLit{"Button1Inside", start.w, start.h};
    EXPECT_TRUE(waitFor(
        [&] {
            shot = display.screenshot();
            return menuStart.shownAt(shot, start.x, start.y) ||
                   menuStartLit.shownAt(shot, start.x, start.y);
        },
        120s))
        << "the menu did not come back; " << game.errors();
    EXPECT_TRUE(game.running());
}

}  // namespace

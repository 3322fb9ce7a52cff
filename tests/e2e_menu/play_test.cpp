// A game on a real X display, steered with the mouse: START brings the get-ready banner,
// unrolled in the middle of the screen on the menu's background with the level number over
// it and black around it; when it has run its course the playfield with its stones and
// status line stands in the same place, framed by a gradient from dark blue at the top to
// dark green at the bottom. Moving the mouse to the right moves the weapon to the right,
// and the game puts the pointer back to its home after every tick.
#include <gtest/gtest.h>

#include <string>

#include "game_on_screen.h"
#include "harness.h"

using namespace e2e;
using namespace gameonscreen;

namespace {

constexpr Rgb black{0, 0, 0};
constexpr Rgb levelNumber{200, 200, 0};
constexpr Rgb statusLine{100, 100, 100};
constexpr int CELL = 25;
// The weapon starts at cell (12, 16), drawn 39 pixels square.
constexpr int WEAPON_TOP = 16 * CELL;
constexpr int WEAPON_SIZE = 39;
constexpr int WEAPON_START_MIDDLE = 12 * CELL + WEAPON_SIZE / 2;
// Where the game puts the pointer back to on every tick while it is steered with the mouse.
constexpr VirtualDisplay::Position MOUSE_HOME{320, 240};

class Play : public ::testing::TestWithParam<ScreenSetup> {
protected:
    // The banner's picture is the menu's background, every row doubled; its texts stand
    // in the middle, so its left and right edges show the background alone. The upper 300
    // rows are unrolled while the level number is shown, for two and a half seconds.
    int bannerEdgeDifferences(const Screenshot& shot) const {
        const int edge = 12;
        const int rows = 300;
        return background.differences(shot, ox, oy, Area{0, 0, edge, rows}) +
               background.differences(shot, ox, oy, Area{640 - edge, 0, edge, rows});
    }
    bool blackAround(const Screenshot& shot) const {
        return shot.regionIs(0, 0, ox, setup.height, black) &&
               shot.regionIs(ox + 640, 0, setup.width - ox - 640, setup.height, black) &&
               shot.regionIs(0, 0, setup.width, oy, black);
    }
    // The weapon's middle from left to right: the mean column of what is drawn in its rows,
    // which are free of stones at the start of a level; -1 when nothing is there.
    int weaponMiddle(const Screenshot& shot) const {
        long sum = 0, n = 0;
        for (int y = oy + WEAPON_TOP; y < oy + WEAPON_TOP + WEAPON_SIZE; ++y) {
            for (int x = ox; x < ox + 640; ++x) {
                if (!near(shot.at(x, y), black, 16)) {
                    sum += x - ox;
                    ++n;
                }
            }
        }
        return n > 0 ? static_cast<int>(sum / n) : -1;
    }
    // Cells of the playfield that show a whole stone, exactly as its picture.
    int wholeStones(const Screenshot& shot) const {
        int n = 0;
        for (int row = 0; row < 18; ++row) {
            for (int column = 0; column < 25; ++column) {
                n += stone.shownAt(shot, ox + column * CELL, oy + row * CELL);
            }
        }
        return n;
    }

    ScreenSetup setup = GetParam();
    int ox = setup.originX(), oy = setup.originY();
    Picture background{"BackGround", 640, 480};
    Picture stone{"GameStone1", CELL, CELL};
    GameFolder folder;
    VirtualDisplay display{setup.width, setup.height, setup.windowManager};
    Program game{display, GRUBZ_GAME, folder.path().string()};
};

TEST_P(Play, GetReadyBannerInTheMiddleThenThePlayfieldSteeredByMouse) {
    const Area start = setup.scaled(110, 335, 100, 50);
    ASSERT_TRUE(waitFor(
        [&] { return !display.screenshot().regionIs(start.x, start.y, start.w, start.h, black); },
        60s))
        << "the menu never showed: " << game.errors();
    ASSERT_TRUE(followsTheMouse(display, setup)) << game.errors();
    startFromTheMenu(display, setup, setup.scaled(360, 432, 80, 20));  // Mouse
    const Picture startPicture{"Button1Inside", start.w, start.h};

    // Unrolled, with the level number "1" in the middle.
    Screenshot shot;
    const bool banner = waitFor([&] {
        shot = display.screenshot();
        return bannerEdgeDifferences(shot) == 0 &&
               shot.count(ox + 280, oy + 140, 80, 200, levelNumber, 10) > 500;
    });
    ASSERT_TRUE(banner) << bannerEdgeDifferences(shot) << " pixels of the banner's edges differ, "
                        << shot.count(ox + 280, oy + 140, 80, 200, levelNumber, 10)
                        << " of the level number's colour; START "
                        << (startPicture.shownAt(shot, start.x, start.y) ? "still" : "no longer")
                        << " shown; " << game.errors();
    EXPECT_TRUE(blackAround(shot));

    // The playfield: stones in their cells, the status line in grey at the bottom left.
    ASSERT_TRUE(waitFor([&] {
        shot = display.screenshot();
        return wholeStones(shot) >= 10;
    })) << wholeStones(shot)
        << " whole stones seen; " << game.errors();
    EXPECT_GT(shot.count(ox, oy + 460, 60, 20, statusLine, 10), 10);
    EXPECT_GT(shot.count(ox, oy + 460, 640, 20, statusLine, 10), 200);
    if (oy > 0) {
        EXPECT_TRUE(near(shot.at(5, 0), Rgb{0, 0, 127}, 3));
        EXPECT_TRUE(near(shot.at(5, setup.height / 2), black, 3));
        EXPECT_TRUE(near(shot.at(5, setup.height - 1), Rgb{0, 127, 0}, 3));
    }

    // Steering: each tick puts the pointer back home, and every move to the right of it
    // moves the weapon to the right.
    // The game places the pointer in the middle of the screen when a game starts; on a
    // screen larger than 640 x 480 that is right of and below the steering home, and every
    // tick that reads it there before the game's own re-centring has come through takes a
    // step to the right: one on an idle machine, more on a stalled one, never one left.
    const int weaponBefore = weaponMiddle(shot);
    EXPECT_GE(weaponBefore, WEAPON_START_MIDDLE - CELL);
    if (setup.width == 640) {
        EXPECT_LE(weaponBefore, WEAPON_START_MIDDLE + CELL);
    }
    EXPECT_TRUE(waitFor([&] { return display.pointer() == MOUSE_HOME; }));
    EXPECT_TRUE(waitFor([&] {
        display.xdotool("mousemove_relative 40 0");
        return weaponMiddle(display.screenshot()) > weaponBefore + 2 * CELL;
    })) << "the weapon went from "
        << weaponBefore << " to " << weaponMiddle(display.screenshot());
    EXPECT_TRUE(waitFor([&] { return display.pointer() == MOUSE_HOME; }));
    EXPECT_TRUE(game.running());
}

INSTANTIATE_TEST_SUITE_P(Screens, Play,
                         ::testing::Values(ScreenSetup{640, 480, false},
                                           ScreenSetup{1024, 768, false}),
                         [](const auto& p) { return setupName(p.param); });

}  // namespace

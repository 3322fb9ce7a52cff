// A new game and the set-up of a playfield: the starting state, the stones and the
// per-level spawn values.
#include <gtest/gtest.h>

#include <cstring>

#include "creatures/Worm.h"
#include "gameplay/Game.h"
#include "platform/headless.h"
#include "shell/MyButton.h"
#include "shell/mainwindow.h"
#include "tests/framesupport/frameworld.h"

namespace {

using frameworld::window;

// Both row bounds are inclusive, and a cell counts once whatever non-zero value it holds.
int stonesIn(int firstRow, int lastRow) {
    int count = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int cell : gameArea[row]) {
            count += cell != 0 ? 1 : 0;
        }
    }
    return count;
}

// An entry in the list can have no segments left, as when its last one is shot, so numWorms()
// alone would count too many.
int liveWorms() {
    int count = 0;
    for (int i = 0; i < wormL.numWorms(); ++i) {
        count += wormL.worms[i].len > 0 ? 1 : 0;
    }
    return count;
}

// The menu state is set first and the start command goes straight to WndProc, so its effects can
// be checked as soon as the call returns.
TEST(NewGame, StartsWithFourLivesLevelOneAFullBonusAndAFiveSegmentWorm) {
    HWND hwnd = window();
    gameStatus = STATE_MENU;
    WndProc(hwnd, WM_COMMAND, ID_START, 0);

    EXPECT_EQ(gameStatus, STATE_GET_READY);
    EXPECT_EQ(initGetReady, 1);
    EXPECT_EQ(lifes, 4u);
    EXPECT_EQ(level, 1u);
    EXPECT_EQ(score, 0u);
    EXPECT_EQ(bonus, 9999);
    EXPECT_EQ(bonusAdd, 0);
    ASSERT_EQ(liveWorms(), 1);
    EXPECT_EQ(wormL.worms[0].len, 5);
    EXPECT_EQ(stonesIn(0, 17), 75);
    // With 75 stones in rows 0 to 17 and none here, all 75 lie in rows 0 to 15.
    EXPECT_EQ(stonesIn(16, 17), 0);
    returnToMenu(hwnd);
}

// The layout depends on the clock, so each level is set up at twenty different times, 7919 seconds
// apart. A fresh playfield holds only the values 0 and 1, whatever the level.
TEST(InitGameArea, LaysSeventyFiveStonesAboveTheWeaponsRowsOnEveryLevel) {
    HWND hwnd = window();
    for (std::uint32_t lvl : {1u, 7u, 40u}) {
        level = lvl;
        for (std::int64_t second = 0; second < 20; ++second) {
            setHeadlessTime(frameworld::START_TIME + second * 7919);
            initGameArea(hwnd);
            ASSERT_EQ(stonesIn(0, 17), 75) << "level " << lvl << " second " << second;
            ASSERT_EQ(stonesIn(16, 17), 0);
            for (auto& row : gameArea) {
                for (int cell : row) {
                    ASSERT_TRUE(cell == 0 || cell == 1);
                }
            }
        }
    }
    // The headless clock is shared by the tests, so it goes back to the common start time.
    setHeadlessTime(frameworld::START_TIME);
}

TEST(InitGameArea, TwoSetUpsInOneSecondLayTheSameStones) {
    HWND hwnd = window();
    level = 1;
    setHeadlessTime(frameworld::START_TIME + 5);
    initGameArea(hwnd);
    int first[GRID_ROWS][GRID_COLUMNS];
    // The first layout has to be copied, because the next set-up overwrites gameArea in place.
    std::memcpy(first, gameArea, sizeof first);
    initGameArea(hwnd);
    EXPECT_EQ(std::memcmp(first, gameArea, sizeof first), 0);

    setHeadlessTime(frameworld::START_TIME + 6);
    initGameArea(hwnd);
    EXPECT_NE(std::memcmp(first, gameArea, sizeof first), 0) << "the next second lays others";
    setHeadlessTime(frameworld::START_TIME);
}

// Each field starts with a value the set-up would not give it, so one that was skipped shows up.
// The nine segments are those of level 3, which proves that the worm is built from the kept level.
TEST(InitGameArea, ResetsTheLevelButKeepsScoreLivesAndLevel) {
    HWND hwnd = window();
    level = 3;
    score = 12345;
    lifes = 2;
    bonus = 17;
    bonusAdd = 1;
    igameTimer = 400;
    initGameArea(hwnd);
    EXPECT_EQ(level, 3u);
    EXPECT_EQ(score, 12345u);
    EXPECT_EQ(lifes, 2u);
    EXPECT_EQ(bonus, 9999);
    EXPECT_EQ(bonusAdd, 0);
    EXPECT_EQ(igameTimer, 0u);
    ASSERT_EQ(liveWorms(), 1);
    EXPECT_EQ(wormL.worms[0].len, 9);
}

// One row holds a level and what initGameArea must derive from it. Kinds that share a value share
// a field.
struct LevelValues {
    std::uint32_t level;
    std::uint32_t shortPeriod;  // filler, beamer, bee
    std::uint32_t longPeriod;   // summse, dromedar
    std::uint32_t fillers;
    std::uint32_t beamersAndSummses;
    int wormSegments;
};

class SpawnValues : public ::testing::TestWithParam<LevelValues> {};

// The phases are only checked against an upper bound: below 100 for the kinds with the short
// period, below 200 for those with the long one.
TEST_P(SpawnValues, FollowTheLevel) {
    const LevelValues& v = GetParam();
    level = v.level;
    initGameArea(window());
    EXPECT_EQ(iTimeFiller, v.shortPeriod);
    EXPECT_EQ(iTimeBeamer, v.shortPeriod);
    EXPECT_EQ(iTimeBee, v.shortPeriod);
    EXPECT_EQ(iTimeSummse, v.longPeriod);
    EXPECT_EQ(iTimeDromedar, v.longPeriod);
    EXPECT_EQ(iAnzFiller, v.fillers);
    EXPECT_EQ(iAnzBeamer, v.beamersAndSummses);
    EXPECT_EQ(iAnzSummse, v.beamersAndSummses);
    // Stops the test before worms[0] is read from an empty list.
    ASSERT_GE(wormL.numWorms(), 1);
    EXPECT_EQ(wormL.worms[0].len, v.wormSegments);
    EXPECT_LT(ideltaFiller, 100u);
    EXPECT_LT(ideltaBeamer, 100u);
    EXPECT_LT(ideltaBee, 100u);
    EXPECT_LT(ideltaSummse, 200u);
    EXPECT_LT(ideltaDromedar, 200u);
}

// The rows fit whole-number formulas. The periods are 200 and 250 less level * 15 / 6: level 15
// takes off 225 / 6 = 37, giving 163 and 213. Fillers are 1 + level / 15, beamers and summses 1 +
// level / 20, and segments 4 + level * 5 / 3, so level 20 has 2, 2 and 37. Levels 79 and 80 lie on
// either side of the short period's limit, 99 and 100 on either side of the long one's.
INSTANTIATE_TEST_SUITE_P(
    Levels, SpawnValues,
    ::testing::Values(LevelValues{1, 198, 248, 1, 1, 5}, LevelValues{2, 195, 245, 1, 1, 7},
                      LevelValues{3, 193, 243, 1, 1, 9}, LevelValues{4, 190, 240, 1, 1, 10},
                      LevelValues{5, 188, 238, 1, 1, 12}, LevelValues{6, 185, 235, 1, 1, 14},
                      LevelValues{10, 175, 225, 1, 1, 20}, LevelValues{15, 163, 213, 2, 1, 29},
                      LevelValues{20, 150, 200, 2, 2, 37}, LevelValues{40, 100, 150, 3, 3, 70},
                      // From where a period would reach zero it is held at one tick.
                      LevelValues{79, 3, 53, 6, 4, 135}, LevelValues{80, 1, 50, 6, 5, 137},
                      LevelValues{99, 1, 3, 7, 5, 169}, LevelValues{100, 1, 1, 7, 6, 170},
                      LevelValues{500, 1, 1, 34, 26, 837}));

}  // namespace

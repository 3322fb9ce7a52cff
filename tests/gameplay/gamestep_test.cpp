// The tick of play, driven through the main window's timer: the bonus, the level end and
// the extra lives.
#include <gtest/gtest.h>

#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "gameplay/Game.h"
#include "input/Control.h"
#include "shell/mainwindow.h"
#include "tests/framesupport/frameworld.h"

namespace {

using frameworld::tick;
using frameworld::window;

// A fresh level in play. Nobody steers, and without repaints the worms never find the
// weapon, so nothing ends the level by accident.
class Play : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd = window();
        controlMethod = 1;
        level = 1;
        score = 0;
        lifes = 4;
        lifeAdd = 500000;
        initGameArea(hwnd);
        gameStatus = STATE_PLAYING;
    }
    void TearDown() override { returnToMenu(hwnd); }

    // Ticks until the state leaves play; returns how many ticks that took.
    int ticksUntilPlayEnds(int limit) {
        for (int n = 1; n <= limit; ++n) {
            tick(hwnd);
            if (gameStatus != STATE_PLAYING) {
                return n;
            }
        }
        return -1;
    }

    HWND hwnd = nullptr;
};

TEST_F(Play, TheBonusFallsToZeroInNineHundredAndNineTicksAndStaysThere) {
    tick(hwnd, 908);
    EXPECT_EQ(bonus, 11);
    EXPECT_EQ(igameTimer, 908u);
    tick(hwnd);
    EXPECT_EQ(bonus, 0);
    tick(hwnd, 50);
    EXPECT_EQ(bonus, 0);
    EXPECT_EQ(gameStatus, STATE_PLAYING);
}

struct LevelEnd {
    std::int32_t bonusLeft;
    std::uint32_t level;
    int ticks;
    std::uint32_t points;
};

class LevelEndPhase : public Play, public ::testing::WithParamInterface<LevelEnd> {};

TEST_P(LevelEndPhase, CountsTheBonusIntoTheScoreThenGetsTheNextLevelReady) {
    const LevelEnd& v = GetParam();
    level = v.level;
    bonus = v.bonusLeft;
    bonusAdd = 1;
    const std::uint32_t timer = igameTimer;

    EXPECT_EQ(ticksUntilPlayEnds(200), v.ticks);
    EXPECT_EQ(score, v.points);
    EXPECT_EQ(bonus, 0);
    EXPECT_EQ(level, v.level + 1);
    EXPECT_EQ(gameStatus, STATE_GET_READY);
    EXPECT_EQ(initGetReady, 1);
    EXPECT_EQ(igameTimer, timer) << "the level end is not play time";
}

INSTANTIATE_TEST_SUITE_P(Bonus, LevelEndPhase,
                         ::testing::Values(LevelEnd{9999, 1, 91, 10041}, LevelEnd{9999, 3, 91, 30123},
                                           LevelEnd{0, 1, 1, 51}, LevelEnd{0, 7, 1, 357},
                                           LevelEnd{111, 2, 2, 324}, LevelEnd{110, 2, 1, 102}));

TEST_F(Play, TheLastWormGoneStartsTheLevelEndOnTheSameTick) {
    killWorms(&wormL);
    tick(hwnd);
    EXPECT_EQ(bonusAdd, 1);
    EXPECT_EQ(bonus, 9999 - 11);
    EXPECT_EQ(gameStatus, STATE_PLAYING);
    // 9988 counted at 111 a tick: 89 ticks with 111 points, then the last one.
    EXPECT_EQ(ticksUntilPlayEnds(200), 90);
    EXPECT_EQ(score, 89u * 111u + 51u);
}

TEST_F(Play, AnExtraLifeComesOnlyAboveEachHalfMillion) {
    score = 500000;
    tick(hwnd);
    EXPECT_EQ(lifes, 4u);
    EXPECT_EQ(lifeAdd, 500000u);

    score = 500001;
    tick(hwnd);
    EXPECT_EQ(lifes, 5u);
    EXPECT_EQ(lifeAdd, 1000000u);
    tick(hwnd);
    EXPECT_EQ(lifes, 5u);

    // Past two thresholds at once: one life a tick.
    score = 1500001;
    tick(hwnd);
    EXPECT_EQ(lifes, 6u);
    tick(hwnd);
    EXPECT_EQ(lifes, 7u);
    tick(hwnd);
    EXPECT_EQ(lifes, 7u);
}

TEST_F(Play, ACrashCostsALifeAndStartsTheWeaponsOwnExplosion) {
    wormDead = 1;  // as the last drawing of the worms found contact
    tick(hwnd);
    EXPECT_EQ(lifes, 3u);
    EXPECT_EQ(initLifeLost, 1);
    EXPECT_EQ(ExplodingSelf, 1);
    EXPECT_EQ(gameStatus, STATE_PLAYING);
    // The explosion plays 8 frames of 2 ticks; its end is the way into the life-lost state.
    EXPECT_EQ(ticksUntilPlayEnds(100), 16);
    EXPECT_EQ(gameStatus, STATE_LIFE_LOST);
    initLifeLost = 0;
}

TEST_F(Play, TheLastLifeLostLeadsToGameOver) {
    lifes = 1;
    wormDead = 1;
    tick(hwnd);
    EXPECT_EQ(lifes, 0u);
    EXPECT_EQ(initGameOver, 1);
    EXPECT_EQ(initLifeLost, 0);
    initGameOver = 0;
}

}  // namespace

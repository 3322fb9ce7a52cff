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

// A fresh level in play. Nobody steers, and the weapon stands below the field, out of the
// worms' reach, so nothing ends the level by accident.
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
        weaponPosy = 40.0;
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
                         ::testing::Values(LevelEnd{9999, 1, 91, 10041},
                                           LevelEnd{9999, 3, 91, 30123}, LevelEnd{0, 1, 1, 51},
                                           LevelEnd{0, 7, 1, 357}, LevelEnd{111, 2, 2, 324},
                                           LevelEnd{110, 2, 1, 102}));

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

// A crash with no bonus left, and a shot already flying takes the level's last worm segment
// while the weapon explodes: the crash goes its way, and the level end never begins.
struct ShotDuringTheCrash {
    std::uint32_t lifesBefore;
    int stateAfterTheBanner;
};
void PrintTo(const ShotDuringTheCrash& v, std::ostream* os) {
    *os << v.lifesBefore << " lives before";
}

class LastSegmentShotWhileExploding : public Play,
                                      public ::testing::WithParamInterface<ShotDuringTheCrash> {};

TEST_P(LastSegmentShotWhileExploding, EndsInTheCrashsOwnWay) {
    const ShotDuringTheCrash& v = GetParam();
    bonus = 0;
    lifes = v.lifesBefore;
    killWorms(&wormL);
    Worm last = initWorm(1, 4, 1);
    addWorm(last, &wormL);

    wormDead = 1;
    tick(hwnd);
    ASSERT_EQ(ExplodingSelf, 1);
    const Position head = trackEntry(wormL.worms[0], 0);
    shots[0] = Shot{1, head.x + 0.5, head.y + 0.5};
    tick(hwnd);
    ASSERT_EQ(shots[0].active, 0) << "the shot took the segment";
    ASSERT_EQ(wormL.worms[0].len, 0);

    EXPECT_GT(ticksUntilPlayEnds(40), 0);
    EXPECT_EQ(gameStatus, STATE_LIFE_LOST) << "the end of the weapon's explosion";
    EXPECT_EQ(bonusAdd, 0);
    EXPECT_EQ(level, 1u);
    EXPECT_EQ(lifes, v.lifesBefore - 1);
    tick(hwnd);
    EXPECT_EQ(gameStatus, v.stateAfterTheBanner);
    EXPECT_EQ(lifes, v.lifesBefore - 1) << "never wraps";
    initGameOver = 0;
    initLifeLost = 0;
}

INSTANTIATE_TEST_SUITE_P(Lives, LastSegmentShotWhileExploding,
                         ::testing::Values(ShotDuringTheCrash{1, STATE_GAME_OVER},
                                           ShotDuringTheCrash{3, STATE_LIFE_LOST}));

// The explosion table full to the last slot, which holds the weapon's own explosion, and
// more things blowing up on every tick: the life still ends when that explosion has played.
TEST_F(Play, TheWeaponsExplosionInTheLastSlotEndsTheLifeWhateverElseExplodes) {
    for (int i = 0; i < 99; ++i) {
        addExplosion(i * 0.25, 1.0, 2, 2);
    }
    wormDead = 1;
    tick(hwnd);
    ASSERT_EQ(exploding[99].active, 3);
    int ticks = 0;
    while (gameStatus == STATE_PLAYING && ticks < 40) {
        for (int i = 0; i < 100; ++i) {
            addExplosion(i * 0.25, 3.0, 2, 2);
        }
        tick(hwnd);
        ++ticks;
    }
    EXPECT_EQ(gameStatus, STATE_LIFE_LOST);
    EXPECT_EQ(ticks, 16);
    initLifeLost = 0;
}

}  // namespace

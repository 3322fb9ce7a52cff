// Bees and summses in the tick of play, driven through the main window's timer: when they
// come, what they are worth, the order of the crash tests, the summses of the game-over
// screen, and that their looping sounds end with them whichever way they end.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "creatures/Bee.h"
#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "creatures/summse.h"
#include "gameplay/Game.h"
#include "highscore/highscore.h"
#include "input/Control.h"
#include "platform/gdi.h"
#include "shell/mainwindow.h"
#include "tests/creatures/looping_sounds.h"
#include "tests/framesupport/frameworld.h"

namespace {

using frameworld::tick;
using frameworld::window;
using loopingsounds::BUZZ;
using loopingsounds::HUM;
using loopingsounds::voicesPlaying;

// Ticks until the state is `state`; false when it did not come within the limit.
bool tickUntil(int state, int limit = 500) {
    for (int n = 0; n < limit && gameStatus != state; ++n) {
        tick(window());
    }
    return gameStatus == state;
}

// A fresh level in play. Nobody steers, and the weapon stands at its start (12, 16).
class AirPlay : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd = window();
        loopingsounds::loadLoopingSamples();
        controlMethod = 1;
        startLevel(5);
    }
    void TearDown() override {
        initBee();
        initSummse();
        initHighScore = 0;
        returnToMenu(hwnd);
    }

    void startLevel(std::uint32_t l) { frameworld::startLevel(hwnd, l); }

    // A bee flying level with its picture's corner at (x, y).
    static Bee& beeAt(double x, double y, int neg = 0) {
        newBee(1);
        Bee& b = bee[0];
        b.amp = 0.0;
        b.vy = 19.2 - y - 0.72;
        b.x = x + 0.8;
        b.neg = neg;
        return b;
    }
    // A summse standing still at (x, y) for the rest of the test.
    static Summse& summseAt(double x, double y) {
        newSummse(1);
        Summse& s = summse[0];
        s.posx = x;
        s.posy = y;
        s.vx = 0.0;
        s.vy = 0.0;
        s.togo = 100000;
        return s;
    }
    static int flyingSummses() {
        int n = 0;
        for (const Summse& s : summse)
            n += s.active == 1 || s.active == 4 ? 1 : 0;
        return n;
    }

    HWND hwnd = nullptr;
};

struct Schedule {
    std::uint32_t level;
    bool bees, summses;
};

// The first tick at which a kind comes, for its period and phase.
std::uint32_t firstTick(std::uint32_t period, std::uint32_t phase) {
    return phase == 0 ? period : period - phase;
}

TEST_F(AirPlay, BeesComeFromLevelThreeAndSummsesFromLevelFourOnTheirSchedule) {
    const Schedule schedules[] = {
        {1, false, false}, {2, false, false}, {3, true, false}, {4, true, true}, {9, true, true}};
    for (const Schedule& s : schedules) {
        SCOPED_TRACE(s.level);
        startLevel(s.level);
        // Below the field, out of the worms' reach for as long as the schedule is watched.
        weaponPosy = 40.0;
        std::vector<std::uint32_t> wantBees, wantSummses, bees, summses;
        const std::uint32_t ticks = 2 * iTimeSummse + 10;
        for (std::uint32_t t = firstTick(iTimeBee, ideltaBee); s.bees && t <= ticks; t += iTimeBee)
            wantBees.push_back(t);
        for (std::uint32_t t = firstTick(iTimeSummse, ideltaSummse); s.summses && t <= ticks;
             t += iTimeSummse)
            wantSummses.push_back(t);
        for (std::uint32_t t = 1; t <= ticks; ++t) {
            tick(hwnd);
            ASSERT_EQ(igameTimer, t);
            // Each is taken away as soon as it comes, before it can reach the weapon.
            if (bee[0].active == 1) {
                bees.push_back(t);
                initBee();
            }
            if (summse[0].active == 1) {
                summses.push_back(t);
                EXPECT_EQ(flyingSummses(), 1) << "one at a time below level 20";
                initSummse();
            }
        }
        EXPECT_EQ(bees, wantBees);
        EXPECT_EQ(summses, wantSummses);
        EXPECT_EQ(gameStatus, STATE_PLAYING);
    }
}

struct Target {
    const char* name;
    std::function<void()> place;
    double shotX, shotY;
    std::uint32_t points;
};

TEST_F(AirPlay, AShotEarnsAThousandForABeeAndTwoThousandForASummseOrItsProjectile) {
    const Target targets[] = {
        {"a bee", [] { beeAt(5.0, 8.0); }, 5.5, 8.5, 1000},
        {"a summse", [] { summseAt(5.0, 5.0); }, 6.0, 6.0, 2000},
        {"a projectile",
         [] {
             summseshot[0] = SummseShot{1, 0.0, 0.0, 6.0, 9.0};
         },
         6.1, 9.1, 2000},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.name);
        startLevel(5);
        t.place();
        shots[0] = Shot{1, t.shotX, t.shotY};
        tick(hwnd);
        EXPECT_EQ(score, t.points);
        EXPECT_EQ(shots[0].active, 0);
        EXPECT_NE(bee[0].active, 1);
        EXPECT_EQ(flyingSummses(), 0);
        EXPECT_NE(summseshot[0].active, 1);
        EXPECT_EQ(voicesPlaying(BUZZ) + voicesPlaying(HUM), 0);
    }
}

// The summse is tested first: the bee touching the weapon in the same tick is not even
// tested, so it keeps buzzing, and the two cost one life.
TEST_F(AirPlay, ASummseAndABeeTouchingTheWeaponInOneTickCostOneLife) {
    summseAt(11.0, 14.5);
    beeAt(12.0, 16.0);
    tick(hwnd);
    EXPECT_EQ(lifes, 3u);
    EXPECT_EQ(ExplodingSelf, 1);
    EXPECT_EQ(voicesPlaying(BUZZ), 1);
    EXPECT_EQ(voicesPlaying(HUM), 1);
    ASSERT_TRUE(tickUntil(STATE_LIFE_LOST));
    EXPECT_EQ(lifes, 3u) << "nothing is tested while the weapon explodes";
}

TEST_F(AirPlay, TheBeeAloneTouchingTheWeaponFallsSilentAndFliesOn) {
    beeAt(12.0, 16.0);
    tick(hwnd);
    EXPECT_EQ(lifes, 3u);
    EXPECT_EQ(bee[0].active, 1);
    EXPECT_EQ(voicesPlaying(BUZZ), 0);
}

TEST_F(AirPlay, TheGameOverScreenStartsWithFourSummsesAndReturnsToTheMenuSilent) {
    for (std::uint32_t& points : highPoints)
        points = 1000;
    lifes = 1;
    wormDead = 1;
    ASSERT_TRUE(tickUntil(STATE_GAME_OVER));
    tick(hwnd);  // the entry
    EXPECT_EQ(flyingSummses(), 4);
    EXPECT_EQ(voicesPlaying(HUM), 4);
    EXPECT_DOUBLE_EQ(weaponPosx, 12.8);
    EXPECT_DOUBLE_EQ(weaponPosy, 9.6);

    // They drift and are drawn over the banner; more come now and then.
    const double startX = summse[0].posx;
    int most = 4;
    bool drawn = false;
    for (int n = 0; n < 1000 && gameStatus == STATE_GAME_OVER; ++n) {
        tick(hwnd);
        most = std::max(most, flyingSummses());
        for (const Summse& s : summse) {
            const int x = static_cast<int>(s.posx * 25) + 26;  // its left eye
            const int y = static_cast<int>(s.posy * 25) + 27;
            if (gameStatus != STATE_GAME_OVER || (s.active != 1 && s.active != 4) || x < 0 ||
                x >= 640) {
                continue;
            }
            HDC picture = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(picture, s.picIndex == 0 ? SummseBmp1 : SummseBmp2);
            drawn = drawn || GetPixel(hdcHiddenScreen, x, y) == GetPixel(picture, 26, 27);
            SelectObject(picture, old);
            DeleteDC(picture);
        }
    }
    EXPECT_NE(summse[0].posx, startX);
    EXPECT_GT(most, 4);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(gameStatus, STATE_MENU);
    EXPECT_EQ(flyingSummses(), 0);
    EXPECT_EQ(voicesPlaying(HUM), 0);
}

struct Ending {
    const char* name;
    bool bee, summse;  // which of the two it ends
    std::function<void()> end;
};

// Whichever way a bee or a summse ends, its looping sound ends with it.
TEST_F(AirPlay, NoBuzzOrHumOutlivesItsCreature) {
    const Ending endings[] = {
        {"shot", true, true,
         [] {
             shots[0] = Shot{1, 3.5, 5.5};
             shots[1] = Shot{1, 9.0, 2.0};
             tick(window());
         }},
        {"left the field", true, false,
         [] {
             bee[0].x = 25.95;
             tick(window());
         }},
        {"the level's end", true, true,
         [] {
             killWorms(&wormL);
             tick(window());
             EXPECT_EQ(bonusAdd, 1);
         }},
        {"a life lost", true, true,
         [] {
             wormDead = 1;
             tick(window());
             EXPECT_EQ(voicesPlaying(HUM), 1) << "a crash does not silence a summse";
             ASSERT_TRUE(tickUntil(STATE_LIFE_LOST));
             tick(window());  // the banner's entry sets the playfield up afresh
         }},
        {"the game over, back to the menu", true, true,
         [] {
             for (std::uint32_t& points : highPoints)
                 points = 1000;
             lifes = 1;
             wormDead = 1;
             ASSERT_TRUE(tickUntil(STATE_MENU, 1000));
         }},
        {"the game over, on to the high-score entry", true, true,
         [] {
             for (std::uint32_t& points : highPoints)
                 points = 1000;
             score = 5000;
             lifes = 1;
             wormDead = 1;
             ASSERT_TRUE(tickUntil(STATE_HIGH_SCORE, 1000));
         }},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        startLevel(5);
        beeAt(3.0, 5.0);
        summseAt(8.0, 1.0);
        tick(hwnd);
        ASSERT_EQ(voicesPlaying(BUZZ), 1);
        ASSERT_EQ(voicesPlaying(HUM), 1);
        e.end();
        EXPECT_EQ(voicesPlaying(BUZZ), e.bee ? 0 : 1);
        EXPECT_EQ(voicesPlaying(HUM), e.summse ? 0 : 1);
    }
}

}  // namespace

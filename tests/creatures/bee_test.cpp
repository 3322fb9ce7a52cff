// The bee: its curve from where the weapon stood, leaving the field, the shot and crash
// boxes, the level-end explosions and its buzz.
#include "creatures/Bee.h"

#include <gtest/gtest.h>

#include <cstring>

#include "creatures/EXPLOSION.h"
#include "creature_support.h"
#include "creatures/Weapon.h"
#include "shell/mainwindow.h"
#include "tests/creatures/looping_sounds.h"

namespace {

using loopingsounds::BUZZ;
using loopingsounds::sounding;
using loopingsounds::voicesPlaying;

// Each test starts with a fresh mixer and empty bee and explosion tables, so slot indexes, voice
// counts and explosion counts can be checked as absolute numbers. A bee's active is 1 while it
// flies and 2 when its slot is free.
class BeeTest : public ::testing::Test {
protected:
    void SetUp() override {
        loopingsounds::startMixer();
        gameStatus = STATE_PLAYING;
        initBee();
        initExplosion();
    }

    // A bee flying level, its picture's top-left corner at (cornerX, cornerY).
    static Bee& levelBee(int i, double cornerX, double cornerY, int neg = 1) {
        weaponPosx = 12.0;
        weaponPosy = 16.0;
        // newBee takes the first free slot, so i must be the lowest free index: callers pass 0,
        // then 1, then 2. With another i the lines below would reshape a record that was not
        // started here.
        newBee(1);
        Bee& b = bee[i];
        // Zero amplitude flattens the curve to the constant height vy, counted up from the field's
        // bottom at 19.2. For cornerY = 4 that gives vy = 14.48, and the corner comes out at 19.2
        // - 14.48 - 0.72 = 4.
        b.amp = 0.0;
        b.vy = 19.2 - cornerY - 0.72;
        b.x = cornerX + 0.8;
        b.neg = neg;
        return b;
    }
};

// The expected curve for one weapon position. The numbers fit a height of vy + amp * sin(pi * (x -
// vx) / l), which peaks at 19.2. For the weapon at (5, 16) the lowest height is 10.8 - 8.4 = 2.4,
// reached at x = 15.9 - 20.2 / 2 = 5.8, so the corner there is at 19.2 - 2.4 - 0.72 = 16.08.
struct Start {
    const char* name;
    double weaponX, weaponY;
    int neg;
    double amp, l, vx, vy, x;
    double startCornerX, startCornerY;
    double lowX;  // where its path comes lowest, its corner then at (lowX - 0.8, lowCornerY)
    double lowCornerY;
};

TEST_F(BeeTest, StartsAtTheCornerAwayFromTheWeaponAndSwoopsOntoWhereItStood) {
    // A bee from the right starts on its peak at x = 26, its corner at -0.72. One from the left
    // peaks at x = 0 but starts at -1.6, a little under the peak, hence -0.13 and -0.10. The case
    // at exactly 11.7 pins the boundary: there the bee still comes from the left.
    const Start starts[] = {
        {"weapon on the left", 5.0, 16.0, 1, 8.4, 20.2, 15.9, 10.8, 26.0, 25.2, -0.72, 5.8, 16.08},
        {"weapon at its start", 12.0, 16.0, 0, 8.4, 13.3, -6.65, 10.8, -1.6, -2.4, -0.13, 13.3,
         16.08},
        {"weapon exactly at 11.7", 11.7, 16.0, 0, 8.4, 13.0, -6.5, 10.8, -1.6, -2.4, -0.10, 13.0,
         16.08},
        {"weapon high up", 2.0, 3.0, 1, 1.9, 23.2, 14.4, 17.3, 26.0, 25.2, -0.72, 2.8, 3.08},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.name);
        initBee();
        weaponPosx = s.weaponX;
        weaponPosy = s.weaponY;
        newBee(1);
        Bee& b = bee[0];
        EXPECT_EQ(b.active, 1);
        EXPECT_EQ(b.neg, s.neg);
        EXPECT_EQ(b.picIndex, 0);
        EXPECT_NEAR(b.amp, s.amp, 1e-9);
        EXPECT_NEAR(b.l, s.l, 1e-9);
        EXPECT_NEAR(b.vx, s.vx, 1e-9);
        EXPECT_NEAR(b.vy, s.vy, 1e-9);
        EXPECT_DOUBLE_EQ(b.x, s.x);
        EXPECT_NEAR(beeCorner(b).x, s.startCornerX, 1e-9);
        EXPECT_NEAR(beeCorner(b).y, s.startCornerY, 0.01);
        EXPECT_TRUE(sounding(b.soundId));
        EXPECT_EQ(voicesPlaying(BUZZ), 1);

        // The weapon moving away later does not change the path.
        weaponPosx = 20.0;
        weaponPosy = 1.0;
        b.x = s.lowX;
        EXPECT_NEAR(beeCorner(b).x, s.lowX - 0.8, 1e-9);
        EXPECT_NEAR(beeCorner(b).y, s.lowCornerY, 0.001);
    }
}

TEST_F(BeeTest, TheFiftiethStartIsDroppedAndEachBeeHasItsOwnBuzz) {
    // Sixty starts are asked for in two calls: the second must carry on after the first 30 slots
    // and stop quietly once 49 bees fly.
    newBee(30);
    newBee(30);
    for (int i = 0; i < 49; ++i)
        EXPECT_EQ(bee[i].active, 1) << i;
    EXPECT_EQ(bee[49].active, 2);
    // The mixer has 19 voices: the rest fly silently with the id of a busy mixer.
    EXPECT_EQ(voicesPlaying(BUZZ), 19);
    // The first sound after a mixer start also gets id 0, so a soundId of 0 does not by itself
    // tell a silent bee from a buzzing one.
    EXPECT_EQ(bee[19].soundId, 0u);
    initBee();
    EXPECT_EQ(voicesPlaying(BUZZ), 0);
    for (const Bee& b : bee)
        EXPECT_EQ(b.active, 2);
}

TEST_F(BeeTest, FlapsEveryTickAndLeavesAtTheFarSideWithItsBuzzStoppedThatTick) {
    for (int neg : {1, 0}) {
        SCOPED_TRACE(neg == 1 ? "flying left" : "flying right");
        initBee();
        // The side follows from the weapon: 3.0 lies left of 11.7 and brings a bee from the right,
        // 16.0 brings one from the left.
        weaponPosx = neg == 1 ? 3.0 : 16.0;
        weaponPosy = 16.0;
        newBee(1);
        Bee& b = bee[0];
        int ticks = 0;
        while (b.active == 1 && ticks < 1000) {
            const double before = b.x;
            const int frame = b.picIndex;
            ASSERT_TRUE(sounding(b.soundId)) << "tick " << ticks;
            moveBee();
            ++ticks;
            if (b.active == 1) {
                EXPECT_DOUBLE_EQ(b.x, before + (neg == 1 ? -0.2 : 0.2));
                EXPECT_EQ(b.picIndex, 1 - frame);
            }
        }
        EXPECT_EQ(b.active, 2);
        EXPECT_TRUE(neg == 1 ? b.x < -1.6 : b.x > 26.0);
        EXPECT_TRUE(neg == 1 ? b.x + 0.2 >= -1.6 : b.x - 0.2 <= 26.0) << "it left the first time";
        // The crossing is 27.6 cells at 0.2 a tick, 138 ticks. Whether the 138th ends on the limit
        // or just past it depends on accumulated rounding, so one tick either way is accepted.
        EXPECT_NEAR(ticks, 138, 1);
        EXPECT_EQ(voicesPlaying(BUZZ), 0);
        EXPECT_EQ(creatures::runningExplosions(), 0) << "it leaves quietly";
    }
}

struct Point {
    const char* name;
    double dx, dy;  // from the picture's corner
    int hit;
};

TEST_F(BeeTest, AShotHitsWithinItsBoxEdgesIncludedAndTheBeeExplodesSilenced) {
    // The box is 1.5 by 1.3 cells, the picture 1.6 by 1.44, so a shot at 1.55 is on the picture
    // and still misses.
    const Point points[] = {
        {"top-left corner", 0.0, 0.0, 1},
        {"bottom-right corner", 1.5, 1.3, 1},
        {"middle", 0.75, 0.6, 1},
        {"just right of the box", 1.5001, 0.5, 0},
        {"just below the box", 0.5, 1.3001, 0},
        {"just left of it", -0.0001, 0.5, 0},
        {"just above it", 0.5, -0.0001, 0},
        {"on the picture's edge, past the box", 1.55, 0.5, 0},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.name);
        initBee();
        initExplosion();
        Bee& b = levelBee(0, 6.0, 4.0);
        const BeeCorner c = beeCorner(b);
        ASSERT_NEAR(c.x, 6.0, 1e-9);
        ASSERT_NEAR(c.y, 4.0, 1e-9);
        // The point is built from the computed corner, not from 6.0 and 4.0: edges count as hits,
        // and a tiny rounding difference would flip the edge cases.
        EXPECT_EQ(beeHit(c.x + p.dx, c.y + p.dy), p.hit);
        EXPECT_EQ(b.active, p.hit == 1 ? 2 : 1);
        EXPECT_EQ(voicesPlaying(BUZZ), 1 - p.hit);
        ASSERT_EQ(creatures::runningExplosions(), p.hit);
        if (p.hit == 1) {
            EXPECT_NEAR(exploding[0].px, 6.0 - 2.5, 1e-9);
            EXPECT_NEAR(exploding[0].py, 4.0 - 2.0, 1e-9);
            EXPECT_EQ(exploding[0].active, 2);
            EXPECT_EQ(exploding[0].verz, 2);
        }
    }
}

TEST_F(BeeTest, OnlyTheFirstBeeUnderTheShotIsHit) {
    levelBee(0, 6.0, 4.0);
    // This bee's box runs from (6.2, 4.1) to (7.7, 5.4), so the shot at (6.5, 4.5) lies in both
    // boxes and the lower index takes it.
    levelBee(1, 6.2, 4.1);
    EXPECT_EQ(beeHit(6.5, 4.5), 1);
    EXPECT_EQ(bee[0].active, 2);
    EXPECT_EQ(bee[1].active, 1);
    EXPECT_TRUE(sounding(bee[1].soundId));
}

struct Touch {
    const char* name;
    double weaponX,
        weaponY;  // the weapon's corner; the bee's picture covers (10, 10) to (11.6, 11.44)
    int crash;
};

TEST_F(BeeTest, TouchingTheWeaponSilencesTheBeeWhichFliesOn) {
    // The weapon's box runs from its corner + 0.2 to its corner + 1.36, while the bee's whole
    // picture counts. With the weapon at 11.4 the box begins at 11.6, the picture's right edge,
    // and touching is a crash; 0.001 further it is not.
    const Touch touches[] = {
        {"the weapon's shrunk box touching its right edge", 11.6 - 0.2, 10.5, 1},
        {"touching its left edge", 10.0 - 1.36, 10.5, 1},
        {"touching its bottom edge", 10.5, 11.44 - 0.2, 1},
        {"just right of it", 11.6 - 0.2 + 0.001, 10.5, 0},
        {"just below it", 10.5, 11.44 - 0.2 + 0.001, 0},
    };
    for (const Touch& t : touches) {
        SCOPED_TRACE(t.name);
        initBee();
        Bee& b = levelBee(0, 10.0, 10.0);
        EXPECT_EQ(beeCrash(t.weaponX, t.weaponY), t.crash);
        EXPECT_EQ(b.active, 1) << "a crash removes nothing";
        EXPECT_EQ(voicesPlaying(BUZZ), 1 - t.crash);
        if (t.crash == 1) {
            EXPECT_EQ(beeCrash(t.weaponX, t.weaponY), 1) << "and it goes on touching";
            moveBee();
            EXPECT_EQ(b.active, 1);
            EXPECT_EQ(voicesPlaying(BUZZ), 0) << "it flies on silent";
        }
    }
}

TEST_F(BeeTest, AtTheLevelEndEveryFlyingBeeExplodesAndFallsSilent) {
    beeKill();
    EXPECT_EQ(creatures::runningExplosions(), 0) << "no bee, nothing happens";

    levelBee(0, 2.0, 3.0);
    levelBee(1, 8.0, 5.0);
    levelBee(2, 14.0, 7.0);
    beeKill();
    EXPECT_EQ(creatures::runningExplosions(), 3);
    EXPECT_NEAR(exploding[2].px, 14.0 - 2.5, 1e-9);
    EXPECT_NEAR(exploding[2].py, 7.0 - 2.0, 1e-9);
    for (const Bee& b : bee)
        EXPECT_EQ(b.active, 2);
    EXPECT_EQ(voicesPlaying(BUZZ), 0);
}

// Before the first reset the table is all zeros; those records hold no sound, and the id
// 0 they carry belongs to whatever sound was the first started.
TEST_F(BeeTest, TheFirstResetLeavesOtherSoundsAlone) {
    loopingsounds::startMixer();
    // SetUp has already reset the table, so the zeros are put back by hand. The mixer was
    // restarted just before so that the next sound gets id 0, the one the zeroed records carry;
    // with another id the test would show nothing.
    std::memset(bee, 0, sizeof bee);
    const std::uint32_t first = addSound(waveImage[BUZZ], 1);
    ASSERT_EQ(first, 0u);
    initBee();
    EXPECT_TRUE(sounding(first));
    killSound(first);
}

}  // namespace

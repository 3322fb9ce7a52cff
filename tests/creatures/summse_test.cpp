// The summse: its legs from point to point, loading and firing at the weapon, the shot and
// crash boxes of summses and projectiles, the level end and its hum.
#include "creatures/summse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "creatures/EXPLOSION.h"
#include "creature_support.h"
#include "creatures/Weapon.h"
#include "gameplay/gamerandom.h"
#include "shell/mainwindow.h"
#include "tests/creatures/looping_sounds.h"

namespace {

using loopingsounds::HUM;
using loopingsounds::sounding;
using loopingsounds::voicesPlaying;

// One wanted random number: the draw's remainder by modulo has to equal value.
struct Draw {
    int modulo;
    int value;
};

// Seeds the generator so that its next values give these remainders, in order.
void nextDraws(std::initializer_list<Draw> draws) {
    // Tries seeds from 1 upwards and has no upper limit, so each value must lie between 0 and
    // modulo - 1 or the search does not end. Longer lists cost more: draws by 2, 7, 11 and 7 fit
    // about one seed in 1078, four draws by 25 about one in 390625.
    for (std::uint32_t seed = 1;; ++seed) {
        gameSeed(seed);
        bool all = true;
        for (const Draw& d : draws) {
            if (gameRand() % d.modulo != d.value) {
                all = false;
                break;
            }
        }
        if (all) {
            // Checking has used up the draws, so the seed is set again to put the generator back
            // before the first of them.
            gameSeed(seed);
            return;
        }
    }
}

// In the summse table active is 1 for a flying summse, 4 for a loaded one and 2 for a free entry;
// a projectile has 1 in flight and 2 when free. This differs from the explosion table, where 2
// means running.
class SummseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives each test a mixer holding the known hum sample, so that voicesPlaying can tell
        // hums from other sounds.
        loopingsounds::startMixer();
        gameStatus = STATE_PLAYING;
        initSummse();
        initExplosion();
        // The weapon's start position; the aiming numbers below depend on it.
        weaponPosx = 12.0;
        weaponPosy = 16.0;
    }

    // A humming summse in entry i at (x, y) on a leg so long that it ends in no tick of the
    // test, standing still.
    static Summse& hovering(int i, double x, double y) {
        Summse& s = summse[i];
        // newSummse chooses the entry itself and starts the hum. So i must be the entry it will
        // take, the first free one: tests fill 0 before 1.
        newSummse(1);
        s.posx = x;
        s.posy = y;
        s.vx = 0.0;
        s.vy = 0.0;
        s.togo = 1000;
        return s;
    }

    static SummseShot& projectile(int i, double x, double y) {
        // The projectile stands still unless the test sets dx or dy through the returned
        // reference.
        summseshot[i] = SummseShot{1, 0.0, 0.0, x, y};
        return summseshot[i];
    }
};

struct Leg {
    const char* name;
    double x, y;  // where the leg starts
    int dx, dy;   // the offsets drawn, -5 to 5 and -3 to 3
    int togo;
    double vx, vy;
};

// A summse whose leg has run out draws the next one from where it stands.
TEST_F(SummseTest, ANewLegGoesToARandomPointNearbyKeptWithinTheUpperField) {
    // The target is clamped to x -2.8 to 25 and y 0 to 6, and the expected togo is five ticks for
    // each whole cell of the leg's length, with a minimum of one. Three across and three down is
    // 4.24 cells long, so 20 ticks at 3 / 20 = 0.15. From x -0.9 two to the left is held at -2.8,
    // a leg of 1.9 cells: five ticks at -0.38.
    const Leg legs[] = {
        {"three across and three down", 10.0, 3.0, 3, 3, 20, 0.15, 0.15},
        {"held at row 6", 10.0, 5.0, 0, 3, 5, 0.0, 0.2},
        {"held at the right", 24.0, 1.0, 5, 0, 5, 0.2, 0.0},
        {"held at the top", 10.0, 1.0, 0, -3, 5, 0.0, -0.2},
        {"no offset: one tick standing still", 10.0, 3.0, 0, 0, 1, 0.0, 0.0},
        {"held back onto the position", -2.8, 0.0, -5, -3, 1, 0.0, 0.0},
        {"from the left start, five to the left: only downwards", -2.8, 2.0, -5, 2, 10, 0.0, 0.2},
        {"a leg of 0.9 cells in one tick", -1.9, 2.0, -1, 0, 1, -0.9, 0.0},
        {"a leg of 1.0 cells in five", 10.0, 2.0, 1, 0, 5, 0.2, 0.0},
        {"a leg of 1.9 cells in five", -0.9, 2.0, -2, 0, 5, -0.38, 0.0},
    };
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.name);
        initSummse();
        Summse& s = hovering(0, leg.x, leg.y);
        // Makes the coming tick the last of the old leg. The old speed is zero, so the position
        // must not change: the new speed first counts in the next tick.
        s.togo = 1;
        // The offsets are remainders shifted down, by 11 less 5 across and by 7 less 3 down, with
        // the one across drawn first.
        nextDraws({{11, leg.dx + 5}, {7, leg.dy + 3}});
        moveSummse();
        EXPECT_DOUBLE_EQ(s.posx, leg.x);
        EXPECT_DOUBLE_EQ(s.posy, leg.y);
        EXPECT_EQ(s.togo, leg.togo);
        EXPECT_NEAR(s.vx, leg.vx, 1e-9);
        EXPECT_NEAR(s.vy, leg.vy, 1e-9);
    }
}

TEST_F(SummseTest, MovesAndFlapsEveryTickAndNeverLeavesByItself) {
    gameSeed(7);
    newSummse(3);
    for (int tick = 0; tick < 3000; ++tick) {
        // Position and speed are noted before the tick because moveSummse moves by the old speed
        // even in the tick that draws a new leg.
        const double x = summse[1].posx, y = summse[1].posy;
        const double vx = summse[1].vx, vy = summse[1].vy;
        const int frame = summse[1].picIndex;
        moveSummse();
        EXPECT_EQ(summse[1].picIndex, 1 - frame);
        EXPECT_DOUBLE_EQ(summse[1].posx, x + vx);
        EXPECT_DOUBLE_EQ(summse[1].posy, y + vy);
        for (int i = 0; i < 3; ++i) {
            // Compares with 2 rather than 1 because a summse may well be loaded, with active 4,
            // during the run.
            ASSERT_NE(summse[i].active, 2) << "tick " << tick;
            // The small slack allows for rounding, since a leg's end is reached by adding up many
            // steps.
            ASSERT_GE(summse[i].posx, -2.8 - 1e-9);
            ASSERT_LE(summse[i].posx, 25.0 + 1e-9);
            ASSERT_GE(summse[i].posy, -1e-9);
            ASSERT_LE(summse[i].posy, 6.0 + 1e-9);
        }
    }
    EXPECT_EQ(voicesPlaying(HUM), 3);
}

struct Start {
    const char* name;
    int side;  // the first draw, modulo 2
    int row;
    int dx, dy;
    double x;
    int togo;
    double vx, vy;
};

TEST_F(SummseTest, StartsHummingAtEitherSideOnARowOfTheUpperField) {
    const Start starts[] = {
        {"left, out of sight, going down", 1, 2, -5, 2, -2.8, 10, 0.0, 0.2},
        {"right edge, going left", 0, 6, -3, 0, 25.0, 15, -0.2, 0.0},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        initSummse();
        // The order is side, row, offset across, offset down, and another order in newSummse would
        // break the case. Side 1 is the left start at -2.8, where five more to the left is clamped
        // away and leaves two rows down in 10 ticks. Side 0 is 25, from where three to the left
        // takes 15 ticks.
        nextDraws({{2, start.side}, {7, start.row}, {11, start.dx + 5}, {7, start.dy + 3}});
        newSummse(1);
        const Summse& s = summse[0];
        EXPECT_EQ(s.active, 1);
        EXPECT_EQ(s.picIndex, 0);
        EXPECT_DOUBLE_EQ(s.posx, start.x);
        EXPECT_DOUBLE_EQ(s.posy, start.row);
        EXPECT_EQ(s.togo, start.togo);
        EXPECT_NEAR(s.vx, start.vx, 1e-9);
        EXPECT_NEAR(s.vy, start.vy, 1e-9);
        EXPECT_TRUE(sounding(s.soundId));
        EXPECT_EQ(voicesPlaying(HUM), 1);
    }
}

TEST_F(SummseTest, AtMostFortyNineHumAtOnce) {
    gameSeed(3);
    // Eleven of the sixty are refused. Of the 49 that fly, 30 have no hum, as the mixer has 19
    // voices.
    newSummse(60);
    for (int i = 0; i < 49; ++i)
        EXPECT_EQ(summse[i].active, 1) << i;
    EXPECT_EQ(summse[49].active, 2);
    EXPECT_EQ(voicesPlaying(HUM), 19) << "the mixer's voices are all taken";
    initSummse();
    EXPECT_EQ(voicesPlaying(HUM), 0);
}

// Loaded and fired in one tick, with a pace of 30 ticks, from (10, 3) at the weapon at its
// start: through the weapon's centre (12.8, 16.8) after 30 ticks, gone below row 20.
TEST_F(SummseTest, FiresThroughTheWeaponsCentreAndTheProjectileFliesOnUntilOutOfBounds) {
    Summse& s = hovering(0, 10.0, 3.0);
    // The first draw loads the summse, the second fires in the same tick, and the third sets the
    // pace, where remainder 0 gives 30 ticks.
    nextDraws({{25, 1}, {25, 1}, {11, 0}});
    moveSummse();
    EXPECT_EQ(s.active, 1) << "back to unloaded";
    SummseShot& p = summseshot[0];
    ASSERT_EQ(p.active, 1);
    // The projectile starts at the summse's corner plus (1.3, 2.5). Its speed is the way to the
    // weapon's centre over the pace: (12.8 - 11.3) / 30 = 0.05 across and (16.8 - 5.5) / 30 down.
    EXPECT_DOUBLE_EQ(p.x, 11.3) << "it first moves in the next tick";
    EXPECT_DOUBLE_EQ(p.y, 5.5);
    EXPECT_NEAR(p.dx, 0.05, 1e-12);
    EXPECT_NEAR(p.dy, 11.3 / 30, 1e-12);

    // Clears the summse away so that it can't fire again while the projectile is followed alone.
    initSummse();
    projectile(0, 11.3, 5.5) = SummseShot{1, 0.05, 11.3 / 30, 11.3, 5.5};
    // After 38 ticks y is 5.5 + 38 * 11.3 / 30, about 19.81; the 39th tick takes it to about
    // 20.19, past the limit of 20.
    for (int tick = 1; tick <= 38; ++tick) {
        moveSummse();
        ASSERT_EQ(p.active, 1) << "tick " << tick;
        if (tick == 30) {
            EXPECT_NEAR(p.x, 12.8, 1e-9);
            EXPECT_NEAR(p.y, 16.8, 1e-9);
        }
    }
    EXPECT_LE(p.y, 20.0);
    moveSummse();
    EXPECT_EQ(p.active, 2);
}

TEST_F(SummseTest, ALoadedSummseDrawsOnlyForFiring) {
    Summse& s = hovering(0, 4.0, 2.0);
    // The first tick uses two draws, loading with 1 and not firing with 0. The second must use its
    // first draw for firing. If a loaded summse drew for loading again, that 1 would be spent and
    // the 5 would fire nothing.
    nextDraws({{25, 1}, {25, 0}, {25, 1}, {25, 5}});
    moveSummse();
    EXPECT_EQ(s.active, 4);
    EXPECT_EQ(summseshot[0].active, 2);
    moveSummse();
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(summseshot[0].active, 1);
}

TEST_F(SummseTest, WithEveryProjectileEntryInUseTheShotIsLostAndNoPaceDrawn) {
    Summse& s = hovering(0, 4.0, 2.0);
    for (int i = 0; i < 49; ++i)
        projectile(i, 1.0, 1.0).dx = 0.0;
    // A rehearsal: two draws are thrown away and the third is kept. After the same seeding,
    // moveSummse must use exactly the loading and the firing draw, so a draw for the pace would
    // make the last comparison fail.
    nextDraws({{25, 1}, {25, 1}});
    gameRand();
    gameRand();
    const int next = gameRand();
    nextDraws({{25, 1}, {25, 1}});
    moveSummse();
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(summseshot[49].active, 2) << "the fiftieth entry is never used";
    EXPECT_EQ(gameRand(), next);
}

struct Aim {
    const char* name;
    double dx, dy;  // from the projectile's corner
    int hit;
};

TEST_F(SummseTest, AShotHitsAProjectileAroundItsPictureLeavingTheSummseAlone) {
    // The box runs from 0.25 before the projectile's corner to 0.5 past it on both axes, ends
    // included. Quarters and halves are exact in binary, so the edge cases don't hang on rounding.
    const Aim aims[] = {
        {"on its right edge", 0.5, 0.0, 1},          {"on its bottom edge", 0.0, 0.5, 1},
        {"on its top-left corner", -0.25, -0.25, 1}, {"just right of it", 0.5001, 0.0, 0},
        {"just above it", 0.0, -0.2501, 0},
    };
    for (const Aim& a : aims) {
        SCOPED_TRACE(a.name);
        initSummse();
        initExplosion();
        // Stands at (1, 1), and its picture ends at (3.8, 3.52), far from the shots around (10,
        // 10).
        Summse& s = hovering(0, 1.0, 1.0);
        SummseShot& p = projectile(3, 10.0, 10.0);
        EXPECT_EQ(summseHit(10.0 + a.dx, 10.0 + a.dy), a.hit);
        EXPECT_EQ(p.active, a.hit == 1 ? 2 : 1);
        EXPECT_EQ(s.active, 1);
        EXPECT_EQ(voicesPlaying(HUM), 1);
        EXPECT_EQ(creatures::runningExplosions(), 0)
            << "a projectile vanishes without an explosion";
    }
}

TEST_F(SummseTest, AShotHitsASummseAnywhereOnItsPictureAndItExplodes) {
    // Here the offsets count from the summse's corner at (6, 3). Its picture is 2.8 wide and 2.52
    // high, wings included.
    const Aim aims[] = {
        {"top-left corner", 0.0, 0.0, 1}, {"bottom-right corner", 2.8, 2.52, 1},
        {"on a wing tip", 0.1, 0.5, 1},   {"just right", 2.8001, 1.0, 0},
        {"just below", 1.0, 2.5201, 0},
    };
    for (const Aim& a : aims) {
        SCOPED_TRACE(a.name);
        initSummse();
        initExplosion();
        Summse& s = hovering(0, 6.0, 3.0);
        // Loaded summses must be as easy to hit as unloaded ones.
        s.active = 4;
        EXPECT_EQ(summseHit(6.0 + a.dx, 3.0 + a.dy), a.hit);
        EXPECT_EQ(s.active, a.hit == 1 ? 2 : 4);
        EXPECT_EQ(voicesPlaying(HUM), 1 - a.hit);
        ASSERT_EQ(creatures::runningExplosions(), a.hit);
        if (a.hit == 1) {
            // The explosion's corner is the summse's less (2.5, 2): (6, 3) gives (3.5, 1).
            EXPECT_NEAR(exploding[0].px, 3.5, 1e-9);
            EXPECT_NEAR(exploding[0].py, 1.0, 1e-9);
            EXPECT_EQ(exploding[0].verz, 2);
        }
    }
}

TEST_F(SummseTest, ProjectileKComesBeforeSummseKWhichComesBeforeProjectileKPlusOne) {
    // This one is out of the shot's way and is there so that the next summse lands in entry 1.
    hovering(0, 0.0, 0.0);
    hovering(1, 5.0, 5.0);
    projectile(1, 6.0, 6.0);
    projectile(2, 6.0, 6.0);
    // The point (6, 6) lies in summse 1 and in projectiles 1 and 2. Each call removes one target,
    // so the order of removal shows the order of the search.
    EXPECT_EQ(summseHit(6.0, 6.0), 1);
    EXPECT_EQ(summseshot[1].active, 2) << "projectile 1 first";
    EXPECT_EQ(summse[1].active, 1);
    EXPECT_EQ(summseHit(6.0, 6.0), 1);
    EXPECT_EQ(summse[1].active, 2) << "then summse 1";
    EXPECT_EQ(summseshot[2].active, 1);
}

struct Touch {
    const char* name;
    double weaponX, weaponY;
    int crash;
};

// The summse at (10, 2): its body covers x 10.7 to 12.1 and y 2 to 4.52. A projectile at
// (5, 10) covers (5, 10) to (5.24, 10.24). The weapon is tested shrunk: (x + 0.2, y + 0.2)
// to (x + 1.36, y + 1.36).
TEST_F(SummseTest, TouchingTheBodyOrAProjectileIsACrashThatChangesNothing) {
    // The weapon's left edge counts as x + 0.2 and its right edge as x + 1.36, so 12.1 - 0.2 and
    // 10.7 - 1.36 just touch the body, and 0.001 more is a miss. The picture reaches on to 12.8,
    // so the weapon may pass under a wing where a shot would still hit.
    const Touch touches[] = {
        {"the body's right edge", 12.1 - 0.2, 3.0, 1},
        {"the body's left edge", 10.7 - 1.36, 3.0, 1},
        {"its bottom edge", 11.0, 4.52 - 0.2, 1},
        {"right of the body, under a wing", 12.1 - 0.2 + 0.001, 3.0, 0},
        {"left of the body", 10.7 - 1.36 - 0.001, 3.0, 0},
        {"below it", 11.0, 4.52 - 0.2 + 0.001, 0},
        {"the projectile's corner", 5.24 - 0.2, 10.24 - 0.2, 1},
        {"just past the projectile", 5.24 - 0.2 + 0.001, 10.0, 0},
    };
    for (const Touch& t : touches) {
        SCOPED_TRACE(t.name);
        initSummse();
        hovering(0, 10.0, 2.0);
        projectile(0, 5.0, 10.0).dy = 0.3;
        // The copies need as many entries as the tables, because the table's size sets how many
        // bytes are copied. memcpy also takes over padding bytes, which the memcmp below compares.
        Summse tableBefore[50];
        SummseShot shotsBefore[50];
        std::memcpy(tableBefore, summse, sizeof summse);
        std::memcpy(shotsBefore, summseshot, sizeof summseshot);
        EXPECT_EQ(summseCrash(t.weaponX, t.weaponY), t.crash);
        EXPECT_EQ(std::memcmp(tableBefore, summse, sizeof summse), 0);
        EXPECT_EQ(std::memcmp(shotsBefore, summseshot, sizeof summseshot), 0);
        EXPECT_EQ(voicesPlaying(HUM), 1) << "it still hums";
    }
}

TEST_F(SummseTest, AtTheLevelEndEveryProjectileVanishesAndEverySummseExplodes) {
    hovering(0, 1.0, 1.0);
    hovering(1, 8.0, 2.0).active = 4;
    // Fills each second entry, so that the sweep has to pass over free entries between projectiles
    // in flight.
    for (int i = 0; i < 49; i += 2)
        projectile(i, i * 0.5, 9.0);
    summseshot[49].active = 1;  // never used by the game; left as it is
    summseKill();
    // Two summses give two explosions, the loaded one included; the projectiles add none.
    EXPECT_EQ(creatures::runningExplosions(), 2);
    EXPECT_NEAR(exploding[1].px, 8.0 - 2.5, 1e-9);
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(summse[i].active, 2) << i;
        EXPECT_EQ(summseshot[i].active, 2) << i;
    }
    EXPECT_EQ(summseshot[49].active, 1);
    EXPECT_EQ(voicesPlaying(HUM), 0);
}

TEST_F(SummseTest, TheResetSilencesLoadedSummsesTooAndLeavesOtherSoundsAlone) {
    hovering(0, 1.0, 1.0).active = 4;
    hovering(1, 5.0, 1.0);
    initSummse();
    EXPECT_EQ(voicesPlaying(HUM), 0);

    // Before the first reset the tables are all zeros: no sound is theirs, and the id 0
    // they carry belongs to whatever sound was the first started.
    loopingsounds::startMixer();
    // Zeroed records have active 0 and soundId 0. The first sound of a fresh mixer has id 0 as
    // well, so the reset must go by active: silencing by id alone would cut off a sound that isn't
    // a summse's.
    std::memset(summse, 0, sizeof summse);
    const std::uint32_t first = addSound(waveImage[HUM], 1);
    ASSERT_EQ(first, 0u);
    initSummse();
    EXPECT_TRUE(sounding(first));
    killSound(first);
}

}  // namespace

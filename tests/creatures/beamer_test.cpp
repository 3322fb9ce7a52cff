/*
 * Checks beamers as records in a global array: entering above the field, sinking to a drawn depth,
 * emptying their cell once parked, being shot and being reset. Tests write records by hand or seed
 * gameRand, call the game functions, then read back the array, gameArea or the next random number.
 * In a record's active field, 1 is in play, 2 is free and 3 has been shot.
 */
#include "creatures/Beamer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "creatures/EXPLOSION.h"
#include "creature_support.h"
#include "gameplay/Game.h"
#include "gameplay/gamerandom.h"

namespace {

using creatures::nextRollIs;
using creatures::nextRollIsNot;
using creatures::SoundWatch;

constexpr int HIT_SOUND = 4;

class BeamerTest : public ::testing::Test {
protected:
    // The arrays are globals that outlive a test, so each test starts from an empty field and
    // reset records.
    void SetUp() override {
        std::memset(gameArea, 0, sizeof(gameArea));
        initBeamer();
        initExplosion();
    }
    static int inPlay() {
        int n = 0;
        for (const Beamer& b : beamer) {
            n += b.active == 1 ? 1 : 0;
        }
        return n;
    }
};

TEST_F(BeamerTest, StartsAboveTheTopInARandomColumnWithADepthDrawnAfterIt) {
    gameSeed(41);
    const int column = gameRand() % 25;
    const int depth = gameRand() % 8;
    // Seeding again replays the same two numbers, so newBeamer must draw the column first and the
    // depth second to match.
    gameSeed(41);
    newBeamer(1);
    EXPECT_EQ(beamer[0].active, 1);
    EXPECT_DOUBLE_EQ(beamer[0].y, -1.0);
    EXPECT_DOUBLE_EQ(beamer[0].x, column);
    EXPECT_DOUBLE_EQ(beamer[0].endy, depth + 6 + 0.4);
}

TEST_F(BeamerTest, ParksAtOneOfEightDepths) {
    std::set<double> depths;
    gameSeed(3);
    for (int i = 0; i < 400; ++i) {
        // Without the reset, record 0 would stay in play and keep its first depth, and the set
        // would hold one value.
        initBeamer();
        newBeamer(1);
        depths.insert(beamer[0].endy);
    }
    EXPECT_EQ(depths, (std::set<double>{6.4, 7.4, 8.4, 9.4, 10.4, 11.4, 12.4, 13.4}));
}

TEST_F(BeamerTest, NoMoreThanFortyNineAtOnce) {
    newBeamer(55);
    EXPECT_EQ(inPlay(), 49);
    EXPECT_EQ(beamer[49].active, 2) << "the last record is never used";
}

// The count of moves until the beamer stops. At 0.04 a move, -1.0 to 6.4 is 7.4, or 185 moves;
// 14.4 down to 13.4 would be 360, but the rounded sum is still just short then, so it takes 361.
struct Descent {
    double endy;
    int steps;
};

// A pixel a tick: from -1.0 the beamer stops at the first height not above its depth.
TEST_F(BeamerTest, SinksAPixelATickUntilItsDepth) {
    for (const Descent& d : {Descent{6.4, 185}, Descent{13.4, 361}}) {
        initBeamer();
        beamer[0] = Beamer{1, 4.0, -1.0, d.endy};
        // Starting at 1 leaves the last move out: 184 moves for a depth of 6.4, with the 185th
        // made after the check.
        for (int i = 1; i < d.steps; ++i) {
            moveBeamer();
        }
        EXPECT_LT(beamer[0].y, d.endy) << "a step short of " << d.endy;
        moveBeamer();
        EXPECT_NEAR(beamer[0].y, d.endy, 0.04) << d.endy;
        const double parked = beamer[0].y;
        moveBeamer();
        moveBeamer();
        EXPECT_DOUBLE_EQ(beamer[0].y, parked) << d.endy;
    }
}

// Parked, it rolls the dice every tick and on a three empties its cell, whatever is there.
TEST_F(BeamerTest, AParkedBeamerClearsItsCellOneTickInSix) {
    for (int cell : {0, 1, 3}) {
        for (bool three : {true, false}) {
            // The row comes first: y 13.44 falls in row 13 and x 24.0 in column 24.
            gameArea[13][24] = cell;
            beamer[0] = Beamer{1, 24.0, 13.44, 13.4};
            if (three) {
                nextRollIs(6, 3);
            } else {
                nextRollIsNot(6, 3);
            }
            moveBeamer();
            EXPECT_EQ(gameArea[13][24], three ? 0 : cell) << "cell " << cell << ", three " << three;
        }
    }
}

TEST_F(BeamerTest, RollsOnceATickForEachParkedBeamerAndNeverWhileSinking) {
    // Records 0 and 2 are parked, one exactly at its depth, and record 1 is still sinking. Two
    // rolls are used up, so the next number is the third of the seed.
    beamer[0] = Beamer{1, 2.0, 6.4, 6.4};
    beamer[1] = Beamer{1, 3.0, 2.0, 9.4};
    beamer[2] = Beamer{1, 4.0, 9.42, 9.4};
    gameSeed(8);
    gameRand();
    gameRand();
    const int third = gameRand();
    gameSeed(8);
    moveBeamer();
    EXPECT_EQ(gameRand(), third);
}

struct ShotPoint {
    const char* name;
    double wx, wy;
    bool hits;
};

// The shot box: one column wide, from 0.8 above the beamer's corner to 0.2 below it.
TEST_F(BeamerTest, AShotHitsWithinItsBoxEdgesIncluded) {
    // For a beamer at 5.0, 8.0 the box runs from 5.0 to 6.0 across and from 7.2 to 8.2 down.
    const ShotPoint cases[] = {
        {"at the corner", 5.0, 8.0, true},      {"on the right edge", 6.0, 8.0, true},
        {"on the bottom edge", 5.5, 8.2, true}, {"on the top edge", 5.5, 7.2, true},
        {"just right", 6.0001, 8.0, false},     {"just left", 4.9999, 8.0, false},
        {"just below", 5.5, 8.2001, false},     {"just above", 5.5, 7.1999, false},
    };
    SoundWatch hit(HIT_SOUND);
    for (const ShotPoint& c : cases) {
        initBeamer();
        beamer[0] = Beamer{1, 5.0, 8.0, 9.4};
        EXPECT_EQ(beamerHit(c.wx, c.wy), c.hits ? 1 : 0) << c.name;
        EXPECT_EQ(beamer[0].active, c.hits ? 3 : 1) << c.name;
        EXPECT_EQ(hit.starts(), c.hits ? 1 : 0) << c.name;
        hit.silence();
    }
    // Unlike a beamer's, an explosion record with active 1 is idle.
    for (const Exploding& e : exploding) {
        EXPECT_EQ(e.active, 1) << "a shot beamer does not explode";
    }
}

TEST_F(BeamerTest, OnlyABeamerInPlayCanBeHit) {
    // The record already shot lies at the same spot and comes first, so the search has to pass
    // over it to reach record 1.
    beamer[0] = Beamer{3, 5.0, 8.0, 9.4};
    beamer[1] = Beamer{1, 5.0, 8.0, 9.4};
    EXPECT_EQ(beamerHit(5.5, 8.0), 1);
    EXPECT_EQ(beamer[1].active, 3);
    EXPECT_EQ(beamerHit(5.5, 8.0), 0);
}

TEST_F(BeamerTest, ACaughtWeaponIsReportedOnce) {
    // Set by hand, since beamerCrash only hands over this flag and clears it.
    beamerDead = 1;
    EXPECT_EQ(beamerCrash(), 1);
    EXPECT_EQ(beamerCrash(), 0);
}

TEST_F(BeamerTest, TheResetDropsAPendingBeamAndItsCatch) {
    beamer[3] = Beamer{3, 5.0, 8.0, 9.4};
    beamerDead = 1;
    initBeamer();
    for (const Beamer& b : beamer) {
        EXPECT_EQ(b.active, 2);
    }
    EXPECT_EQ(beamerCrash(), 0);
}

}  // namespace

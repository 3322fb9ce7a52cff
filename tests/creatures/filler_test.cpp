/*
 * Checks the fillers from their random start above the field, through their fall and the stones
 * they lay, to their end by shot, by level end or below the field. The tests either seed the
 * generator and let newFiller draw, or put a record straight into the table, then step it with
 * moveFiller or probe it with fillerHit and fillerCrash. Hits and fillerKill pass the filler on to
 * the explosion table, so that table is reset along with the fillers.
 */
#include "creatures/filler.h"

#include <gtest/gtest.h>

#include <cstring>

#include "creatures/EXPLOSION.h"
#include "creature_support.h"
#include "gameplay/Game.h"
#include "gameplay/gamerandom.h"

namespace {

using creatures::nextRollIs;
using creatures::nextRollIsNot;
using creatures::SoundWatch;

constexpr int WHISTLE = 6;

class FillerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Falling fillers write stones into this global grid, so stones from an earlier test would
        // otherwise remain.
        std::memset(gameArea, 0, sizeof(gameArea));
        initFiller();
        initExplosion();
    }
    // Writes the whole record directly, which gives an exact position and uses up no random
    // numbers.
    static void place(int slot, double x, double y) { filler[slot] = Filler{1, x, y}; }
    static int falling() {
        int n = 0;
        // Counts over the whole table, including the last record, so a filler put there by mistake
        // would raise the count.
        for (const Filler& f : filler) {
            n += f.active == 1 ? 1 : 0;
        }
        return n;
    }
};

TEST_F(FillerTest, StartsUpToFortyCellsAboveTheTopInARandomColumn) {
    // The two draws are made here first, then the same seed is set again so that newFiller gets
    // the same numbers. Swapping the draws in newFiller would change both results.
    gameSeed(99);
    const int height = gameRand() % 40;
    const int column = gameRand() % 25;
    gameSeed(99);
    newFiller(1);
    EXPECT_EQ(filler[0].active, 1);
    EXPECT_DOUBLE_EQ(filler[0].y, -height) << "the height is drawn first";
    EXPECT_DOUBLE_EQ(filler[0].x, column);
}

TEST_F(FillerTest, NoMoreThanFortyNineFallAtOnce) {
    newFiller(60);
    EXPECT_EQ(falling(), 49);
    EXPECT_EQ(filler[49].active, 0) << "the last record is never used";
    newFiller(1);
    EXPECT_EQ(falling(), 49);
    filler[20].active = 0;
    // Three are asked for with 48 falling, so there is room for one and the other two are dropped.
    newFiller(3);
    EXPECT_EQ(filler[20].active, 1) << "a freed slot is taken again";
    EXPECT_EQ(falling(), 49);
}

// It whistles once just before it comes into view, from wherever above it starts; from 0
// or -1 it never passes through -1.0 <= y < -0.7 (from -1 the first step lands on -0.7).
TEST_F(FillerTest, WhistlesOnceOnTheWayIntoViewUnlessItStartsThere) {
    SoundWatch whistle(WHISTLE);
    // Covers the start heights newFiller can draw, 0 to -39. From -2 the steps are -1.7, -1.4,
    // -1.1, -0.8 and -0.5: the window is as wide as one step, so a fall from further up lands in
    // it once.
    for (int start = 0; start >= -39; --start) {
        initFiller();
        place(0, 4.0, start);
        // Ends when moveFiller takes the filler out below the field, after about 200 ticks from
        // the highest start.
        while (filler[0].active == 1) {
            moveFiller();
        }
        EXPECT_EQ(whistle.starts(), start >= -1 ? 0 : 1) << "from " << start;
        whistle.silence();
    }
}

TEST_F(FillerTest, FallsThreeTenthsATickAndIsGoneBelowTwenty) {
    // The limit is tested on the position after the step: 19.69 becomes 19.99 and stays, while
    // 19.71 becomes 20.01 and goes in that same tick.
    place(0, 3.0, 19.69);
    moveFiller();
    EXPECT_DOUBLE_EQ(filler[0].y, 19.69 + 0.3);
    EXPECT_EQ(filler[0].active, 1) << "at 19.99 it is still there";
    moveFiller();
    EXPECT_EQ(filler[0].active, 0);
    place(0, 3.0, 19.71);
    moveFiller();
    EXPECT_EQ(filler[0].active, 0) << "at 20.01 it is gone";
}

struct StoneRoll {
    const char* name;
    double y;  // before the move
    bool rollsThree;
    int row;  // where a stone is laid; -1 none
};

// Laid in the row the reference corner is in, truncated toward zero, one tick in six, and
// only in rows 0 to 15: the weapon's rows stay free.
TEST_F(FillerTest, LaysAWholeStoneInItsRowOneTickInSix) {
    // The row comes from y after the fall of 0.3. So -0.95 becomes -0.65, which truncates to row
    // 0, 6.9 becomes 7.2 in row 7, and 15.8 becomes 16.1, one row too low for a stone. From -1.4
    // the filler reaches -1.1, which truncates to -1.
    const StoneRoll cases[] = {
        {"just above the top, row 0 already", -0.95, true, 0},
        {"in row 0", 0.1, true, 0},
        {"in row 7", 6.9, true, 7},
        {"in row 15", 15.3, true, 15},
        {"no three rolled", 6.9, false, -1},
        {"still high above", -1.4, true, -1},
        {"in row 16", 15.8, true, -1},
        {"in row 17", 16.9, true, -1},
    };
    for (const StoneRoll& c : cases) {
        for (auto& row : gameArea) {
            for (int& cell : row) {
                // With 2 everywhere, a freshly laid 1 stands out, and the cases also show that a
                // whole stone replaces a damaged one.
                cell = 2;  // every stone damaged
            }
        }
        place(0, 9.0, c.y);
        // The three is set up for the rows outside the range too, so a missing stone there is due
        // to the row and not to the roll.
        if (c.rollsThree) {
            nextRollIs(6, 3);
        } else {
            nextRollIsNot(6, 3);
        }
        moveFiller();
        for (int row = 0; row < GRID_ROWS; ++row) {
            for (int column = 0; column < GRID_COLUMNS; ++column) {
                const int expected = row == c.row && column == 9 ? 1 : 2;
                ASSERT_EQ(gameArea[row][column], expected)
                    << c.name << ": row " << row << ", column " << column;
            }
        }
    }
}

TEST_F(FillerTest, DrawsNoDiceOutsideTheStoneRows) {
    place(0, 9.0, 15.9);  // falls into row 16
    place(1, 2.0, -3.0);
    // Takes the first number of the seed and sets the seed again. If moveFiller drew even once,
    // the draw after it would give the second number instead.
    gameSeed(5);
    const int next = gameRand();
    gameSeed(5);
    moveFiller();
    EXPECT_EQ(gameRand(), next);
}

struct ShotCorner {
    const char* name;
    double wx, wy;
    bool hits;
};

// The shot box is the one cell below and right of the reference corner, edges included;
// the rest of the sprite lets shots through.
TEST_F(FillerTest, AShotHitsOnlyInTheCellBelowTheCorner) {
    const ShotCorner cases[] = {
        {"at the corner", 5.0, 3.0, true},
        {"on the right edge", 6.0, 3.5, true},
        {"on the bottom edge", 5.5, 4.0, true},
        {"at the far corner", 6.0, 4.0, true},
        {"just right of it", 6.01, 3.5, false},
        {"over the sprite's left columns", 4.9, 3.5, false},
        {"over the sprite's lower half", 5.5, 4.01, false},
        {"just above", 5.5, 2.99, false},
    };
    for (const ShotCorner& c : cases) {
        // A hit removes the filler and leaves an explosion, so both tables start afresh for each
        // case.
        initFiller();
        initExplosion();
        place(0, 5.0, 3.0);
        EXPECT_EQ(fillerHit(c.wx, c.wy), c.hits ? 1 : 0) << c.name;
        EXPECT_EQ(filler[0].active, c.hits ? 0 : 1) << c.name;
        EXPECT_EQ(creatures::runningExplosions(), c.hits ? 1 : 0) << c.name;
    }
}

TEST_F(FillerTest, AShotBlowsUpOneFillerWhereItWas) {
    place(3, 5.0, 3.0);
    place(7, 5.0, 3.0);
    // Both fillers cover the point; the lower slot is found first and ends the search.
    EXPECT_EQ(fillerHit(5.5, 3.5), 1);
    EXPECT_EQ(filler[3].active, 0);
    EXPECT_EQ(filler[7].active, 1) << "one filler a shot";
    EXPECT_EQ(exploding[0].active, 2);
    // The explosion's corner lies 2.5 left of the filler's and 2 above it: (5, 3) gives (2.5, 1).
    EXPECT_DOUBLE_EQ(exploding[0].px, 2.5);
    EXPECT_DOUBLE_EQ(exploding[0].py, 1.0);
    EXPECT_EQ(exploding[0].verz, 2);
    EXPECT_EQ(ExplodingSelf, 0);
}

struct WeaponCorner {
    const char* name;
    double x, y;  // the filler, with the weapon at (10, 10)
    int expected;
};

// Two cells square from the corner against the weapon shrunk to (10.2, 10.2)-(11.36, 11.36).
TEST_F(FillerTest, CrashesIntoTheShrunkWeaponEvenAlongAnEdge) {
    // The filler spans x to x + 2. From 8.2 it ends at 10.2 and touches the shrunk weapon, from
    // 8.19 it ends at 10.19 and misses, and from 8.1 it reaches 10.1, inside the full weapon but
    // short of the shrunk one. At an exact touch the last bit of a sum decides, so rewriting 10.0
    // + 1.36 as 11.36 could change a result.
    const WeaponCorner cases[] = {
        {"along the weapon's right edge", 10.0 + 1.36, 10.0, 1},
        {"along its bottom edge", 10.0, 10.0 + 1.36, 1},
        {"along its left edge", 10.2 - 2.0, 10.5, 1},
        {"along its top edge", 10.5, 10.2 - 2.0, 1},
        {"beyond the right edge", 11.37, 10.0, 0},
        {"beyond the left edge", 8.19, 10.0, 0},
        {"in the weapon's outer rim only", 8.1, 8.1, 0},
    };
    for (const WeaponCorner& c : cases) {
        initFiller();
        place(0, c.x, c.y);
        EXPECT_EQ(fillerCrash(10.0, 10.0), c.expected) << c.name;
        EXPECT_EQ(filler[0].active, 1) << "the crash removes nothing";
    }
    initFiller();
    EXPECT_EQ(fillerCrash(10.0, 10.0), 0);
}

TEST_F(FillerTest, TheLevelEndBlowsUpEveryFiller) {
    place(0, 1.0, 1.0);
    place(4, 7.0, -3.0);
    // Slot 48 is the last one in use. The fillers explode in slot order, so this one gets the
    // third explosion, at (20 - 2.5, 12 - 2).
    place(48, 20.0, 12.0);
    fillerKill();
    EXPECT_EQ(falling(), 0);
    EXPECT_EQ(creatures::runningExplosions(), 3);
    EXPECT_DOUBLE_EQ(exploding[2].px, 17.5);
    EXPECT_DOUBLE_EQ(exploding[2].py, 10.0);
}

}  // namespace

/*
 * Checks the weapon's start, its steps within the field's bounds and between stones, and its shots
 * from the barrel to a stone, a worm or the top. moveWeapon changes the global position when the
 * new place is free, addShot fills a free record of shots, and moveShots tests each flying shot
 * against the worm list and gameArea and moves it up. These globals are shared, so the fixture
 * clears the grid, the shots and the score before each test.
 */
#include "creatures/Weapon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "creatures/Worm.h"
#include "gameplay/Game.h"
#include "gameplay/gamerandom.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

class WeaponTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(gameArea, 0, sizeof(gameArea));
        std::memset(shots, 0, sizeof(shots));
        initWeapon();
        score = 0;
        gameSeed(3);
    }
    // Clears worms that a test has put into the list.
    void TearDown() override { killWorms(&list); }

    int flying() {
        int n = 0;
        for (const Shot& s : shots) {
            n += s.active == 1 ? 1 : 0;
        }
        return n;
    }

    WormList list{};
};

TEST_F(WeaponTest, StartsInTheMiddleOfTheBottomWithTheRightBarrelNext) {
    // Position, barrel and a shot are first set to other values, so that the checks show the work
    // of initWeapon and not that of SetUp.
    weaponPosx = 3.0;
    weaponStatus = 2;
    shots[7].active = 1;
    initWeapon();
    EXPECT_DOUBLE_EQ(weaponPosx, 12.0);
    EXPECT_DOUBLE_EQ(weaponPosy, 16.0);
    EXPECT_EQ(weaponStatus, 1);
    EXPECT_EQ(flying(), 0);
}

struct Corner {
    double x, y;
    int expected;
};

TEST_F(WeaponTest, BoundsIncludeTheirEndsAndNothingBeyond) {
    // nextafter gives the neighbouring double, so each bound is tested to the last bit. The grid
    // must be empty here, as collisionStones reports stones too.
    const Corner cases[] = {
        {-0.8, 5.0, 0},  {std::nextafter(-0.8, -INF), 5.0, 1},
        {24.0, 5.0, 0},  {std::nextafter(24.0, INF), 5.0, 1},
        {5.0, 0.0, 0},   {5.0, std::nextafter(0.0, -INF), 1},
        {5.0, 17.2, 0},  {5.0, std::nextafter(17.2, INF), 1},
        {-0.8, 17.2, 0}, {24.0, 0.0, 0},
    };
    for (const Corner& c : cases) {
        EXPECT_EQ(collisionStones(c.x, c.y), c.expected) << c.x << ", " << c.y;
    }
}

TEST_F(WeaponTest, RepeatedStepsDriftAndStopShortOfTheLeftBound) {
    // There are far more steps than fit: 31 are made and the other 69 refused. A refused step
    // leaves the position as it was and does not pull the weapon up to the bound.
    for (int i = 0; i < 100; ++i) {
        moveWeapon(1);
    }
    // 12.0 - 32 * 0.4 lies a hair below -0.8, so the weapon stays one step short.
    EXPECT_NEAR(weaponPosx, -0.4, 1e-9);
    EXPECT_DOUBLE_EQ(weaponPosy, 16.0);
}

struct Blocking {
    const char* name;
    int stoneRow, stoneColumn;
    double x, y;
    int direction;
    bool moves;
};

// A move is refused as soon as the candidate square reaches into a stone's cell.
TEST_F(WeaponTest, StonesBlockOnEverySide) {
    // Directions are 1 left, 2 right, 3 up and 4 down. A step to the left is 0.4: from 11.5 it
    // ends at 11.1, clear of column 10, which covers 10 to 11, while from 11.0 it would end at
    // 10.6, inside it.
    const Blocking cases[] = {
        {"right edge short of column 14", 16, 14, 12.0, 16.0, 2, true},
        {"right edge reaching column 14", 16, 14, 12.1, 16.0, 2, false},
        {"left edge short of column 10", 16, 10, 11.5, 16.0, 1, true},
        {"left edge entering column 10", 16, 10, 11.0, 16.0, 1, false},
        {"top edge short of row 14", 14, 12, 12.0, 15.5, 3, true},
        {"top edge entering row 14", 14, 12, 12.0, 15.3, 3, false},
        {"bottom edge short of row 17", 17, 12, 12.0, 15.0, 4, true},
        {"bottom edge reaching row 17", 17, 12, 12.0, 15.1, 4, false},
    };
    for (const Blocking& c : cases) {
        std::memset(gameArea, 0, sizeof(gameArea));
        gameArea[c.stoneRow][c.stoneColumn] = 1;
        weaponPosx = c.x;
        weaponPosy = c.y;
        moveWeapon(c.direction);
        const bool moved = weaponPosx != c.x || weaponPosy != c.y;
        EXPECT_EQ(moved, c.moves) << c.name;
    }
}

TEST_F(WeaponTest, ShotsLeaveTheBarrelsInTurnRightFirst) {
    addShot();
    addShot();
    ASSERT_EQ(flying(), 2);
    // The right barrel is 0.98 from the weapon's left edge and the left one 0.44. Two shots bring
    // the turn back to the right barrel, status 1.
    EXPECT_DOUBLE_EQ(shots[0].x, 12.0 + 0.98);
    EXPECT_DOUBLE_EQ(shots[0].y, 16.0 - 0.28);
    EXPECT_DOUBLE_EQ(shots[1].x, 12.0 + 0.44);
    EXPECT_EQ(weaponStatus, 1);
}

TEST_F(WeaponTest, AtMostFiftyShotsFly) {
    for (int i = 0; i < 60; ++i) {
        addShot();
    }
    EXPECT_EQ(flying(), 50);
    EXPECT_EQ(shots[50].active, 0) << "the last record is never used";
    EXPECT_EQ(weaponStatus, 1) << "refused shots do not switch barrels";
    // A freed slot is used again first.
    shots[17].active = 0;
    addShot();
    EXPECT_EQ(shots[17].active, 1);
}

TEST_F(WeaponTest, AWholeStoneTakesThreeHitsAndOnlyTheLastPays) {
    gameArea[5][12] = 1;
    // A stone goes from 1 through 2 and 3 to 0, and the 50 points come with the step to 0.
    const int after[] = {2, 3, 0};
    const std::uint32_t points[] = {0, 0, 50};
    for (int hit = 0; hit < 3; ++hit) {
        // The shot is spent by each hit and has to be set again.
        shots[0] = {1, 12.5, 5.2};
        moveShots(&list);
        EXPECT_EQ(shots[0].active, 0) << "hit " << hit;
        EXPECT_EQ(gameArea[5][12], after[hit]) << "hit " << hit;
        EXPECT_EQ(score, points[hit]) << "hit " << hit;
    }
}

TEST_F(WeaponTest, StoneRowIsTheShotsRowRounded) {
    gameArea[6][12] = 1;
    shots[0] = {1, 12.5, 5.4};
    moveShots(&list);
    EXPECT_EQ(gameArea[6][12], 1) << "row of 5.4 rounded is 5";
    EXPECT_DOUBLE_EQ(shots[0].y, 5.4 - 0.75);
    // The stone test comes before the move: 5.5 rounds to row 6, whereas after the move 4.75 would
    // round to 5 and miss. Shot 0 is still flying at 4.65, in the empty row 5, and doesn't
    // interfere.
    shots[1] = {1, 12.5, 5.5};
    moveShots(&list);
    EXPECT_EQ(gameArea[6][12], 2) << "row of 5.5 rounded is 6";
}

TEST_F(WeaponTest, AWormSegmentIsTestedBeforeTheStoneBeneathIt) {
    Worm w = initWorm(1, 4, 1);
    // Puts the segment on the very cell of the stone. The stone starts damaged, so the 1 at the
    // end comes from the worm's hit; a stone test before it or after it would have left a
    // different trace.
    trackEntry(w, 0) = {12.0, 5.0};
    addWorm(w, &list);
    gameArea[5][12] = 2;
    shots[0] = {1, 12.5, 5.2};
    moveShots(&list);
    EXPECT_EQ(shots[0].active, 0);
    EXPECT_EQ(score, 100u);
    EXPECT_EQ(list.worms[0].len, 0);
    EXPECT_EQ(gameArea[5][12], 1) << "the hit leaves a fresh stone, the stone test is not made";
}

TEST_F(WeaponTest, AShotLeavesBelowMinusOneNotAtIt) {
    // -0.25 - 0.75 is exactly -1.0 in binary, so this lands on the limit itself; the next step
    // would reach -1.75.
    shots[0] = {1, 12.5, -0.25};
    moveShots(&list);
    EXPECT_EQ(shots[0].active, 1);
    EXPECT_DOUBLE_EQ(shots[0].y, -1.0);
    moveShots(&list);
    EXPECT_EQ(shots[0].active, 0);
}

TEST_F(WeaponTest, AtMinusOneTheShotStillStrikesRowZero) {
    gameArea[0][12] = 1;
    // Rounding gives row -1, yet row 0 takes the hit, so a shot at the limit still has its stone
    // test before it leaves.
    shots[0] = {1, 12.5, -1.0};
    moveShots(&list);
    EXPECT_EQ(shots[0].active, 0);
    EXPECT_EQ(gameArea[0][12], 2);
}

TEST_F(WeaponTest, ShotsFlyUpThreeQuartersOfACellPerTick) {
    addShot();
    double y = 16.0 - 0.28;
    for (int i = 1; i <= 4; ++i) {
        moveShots(&list);
        // Subtracts step by step, as the shot itself moves, so that rounding builds up alike:
        // 15.72 becomes 12.72 after four ticks.
        y -= 0.75;
        EXPECT_DOUBLE_EQ(shots[0].y, y) << "tick " << i;
    }
}

}  // namespace

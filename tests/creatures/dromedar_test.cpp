/*
 * Checks the dromedars' walk, the loads they drop and the box that slows the weapon, by writing
 * records straight into drom and dshit and running moveDromedar tick by tick. A dromedar may drop
 * a load on a step; the load flies an arc, lands, lies for a time and frees its entry. The outcome
 * hangs on the order of the gameRand calls, so tests seed the generator just before a tick to
 * force or prevent a drop.
 */
#include "creatures/Dromedar.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "creature_support.h"
#include "gameplay/gamerandom.h"

namespace {

using creatures::nextRollIs;
using creatures::nextRollIsNot;
using creatures::SoundWatch;

constexpr int DROP_SOUND = 10;

class DromedarTest : public ::testing::Test {
protected:
    void SetUp() override { initDromedar(); }

    // A load dropped at x = 5 by a dromedar standing at height dy, with the arc scale 1/k.
    static DromedarShit dropped(double dy, int k) {
        // a is the load's starting height above the field's bottom at 19.2. The expected landings
        // fit y = 19.2 - a * cos((x - c) * b), c being the place of the drop: with dy = 13 and k =
        // 1, a is 5.2 and one cell further on y is 19.2 - 5.2 * 0.54 = 16.39.
        const double a = 19.2 - (dy + 1.0);
        return DromedarShit{1, 0, 5.0, 19.2 - a, dy + 3.0, a, 5.0, 1.0 / k, 0.2};
    }
};

TEST_F(DromedarTest, StartsBeyondTheRightEdgeAtOneOfTwentyTwoHeights) {
    std::set<int> tenths;
    // The fixed seed makes every run draw the same heights, and 600 draws over 22 values leave
    // practically no chance of missing one.
    gameSeed(17);
    for (int i = 0; i < 600; ++i) {
        initDromedar();
        newDromedar(1);
        ASSERT_EQ(drom[0].active, 1);
        EXPECT_DOUBLE_EQ(drom[0].x, 26.0);
        EXPECT_EQ(drom[0].pic, 0);
        EXPECT_EQ(drom[0].picadd, 1);
        EXPECT_EQ(drom[0].count, 0);
        tenths.insert(static_cast<int>(drom[0].y * 10.0 + 0.5));
    }
    EXPECT_EQ(tenths.size(), 22u);
    EXPECT_EQ(*tenths.begin(), 130);
    EXPECT_EQ(*tenths.rbegin(), 151);
}

TEST_F(DromedarTest, NoMoreThanFortyNineAtOnce) {
    newDromedar(52);
    int walking = 0;
    for (const Dromedar& d : drom) {
        walking += d.active;
    }
    EXPECT_EQ(walking, 49);
    EXPECT_EQ(drom[49].active, 0);
}

// A step on every second tick, the frames running forth and back.
TEST_F(DromedarTest, StepsEverySecondTickThroughItsFramesForthAndBack) {
    drom[0] = Dromedar{1, 20.0, 13.0, 0, 0, 1};
    nextRollIsNot(20, 1);
    moveDromedar();
    EXPECT_DOUBLE_EQ(drom[0].x, 20.0) << "no step on the first tick";
    EXPECT_EQ(drom[0].pic, 0);
    const int frames[] = {1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1};
    double x = 20.0;
    for (int step = 0; step < 11; ++step) {
        nextRollIsNot(20, 1);
        moveDromedar();
        x -= 0.15;
        EXPECT_DOUBLE_EQ(drom[0].x, x) << "step " << step + 1;
        EXPECT_EQ(drom[0].pic, frames[step]) << "step " << step + 1;
        nextRollIsNot(20, 1);
        moveDromedar();  // the tick between steps
    }
}

TEST_F(DromedarTest, DropsALoadBehindItOnATwentiethOfItsSteps) {
    SoundWatch plop(DROP_SOUND);
    // The count of 1 makes the very next tick a stepping one.
    drom[0] = Dromedar{1, 12.0, 14.0, 1, 0, 1};
    // The step's roll and then the arc's scale, in that order.
    std::uint32_t seed = 1;
    int scale = 0;
    // Looks for a seed whose first value causes a drop and reads the value after it as the step
    // will, a scale from 1 to 5. Seeding again afterwards replays both values inside moveDromedar.
    for (;; ++seed) {
        gameSeed(seed);
        if (gameRand() % 20 == 1) {
            scale = gameRand() % 5 + 1;
            break;
        }
    }
    gameSeed(seed);
    moveDromedar();
    const DromedarShit& s = dshit[0];
    ASSERT_EQ(s.active, 1);
    EXPECT_EQ(s.count, 0);
    EXPECT_DOUBLE_EQ(s.x, 11.85 + 3.2) << "3.2 cells right of the dromedar after its step";
    EXPECT_DOUBLE_EQ(s.c, s.x);
    EXPECT_DOUBLE_EQ(s.a, 19.2 - 15.0);
    EXPECT_DOUBLE_EQ(s.y, 19.2 - s.a);
    EXPECT_DOUBLE_EQ(s.ey, 17.0);
    EXPECT_DOUBLE_EQ(s.b, 1.0 / scale);
    EXPECT_DOUBLE_EQ(s.stepx, 0.2);
    EXPECT_EQ(plop.starts(), 1);
}

TEST_F(DromedarTest, DropsNothingAndRollsNoScaleWhenEveryDroppingIsInUse) {
    SoundWatch plop(DROP_SOUND);
    for (int i = 0; i < 49; ++i) {
        dshit[i] = dropped(13.0, 1);
        dshit[i].count = 1;  // lying
    }
    drom[0] = Dromedar{1, 12.0, 14.0, 1, 0, 1};
    nextRollIs(20, 1);
    // Spends the value the step's own roll will use, so afterRoll is the second of the sequence.
    // If the step also rolled a scale, that second value would be gone and the comparison below
    // would fail.
    gameRand();
    const int afterRoll = gameRand();
    nextRollIs(20, 1);
    moveDromedar();
    EXPECT_EQ(gameRand(), afterRoll);
    EXPECT_EQ(dshit[49].active, 0);
    EXPECT_EQ(plop.starts(), 0);
}

// Freed once beyond -10, the dromedar may still drop in that last step.
TEST_F(DromedarTest, TheStepThatFreesItMayStillDropALoad) {
    // The step leads to -10.05, past the limit, and the load then appears at -6.85.
    drom[0] = Dromedar{1, -9.9, 13.0, 1, 0, 1};
    nextRollIs(20, 1);
    moveDromedar();
    EXPECT_EQ(drom[0].active, 0);
    EXPECT_EQ(dshit[0].active, 1);
    EXPECT_DOUBLE_EQ(dshit[0].x, -9.9 - 0.15 + 3.2);
}

struct Landing {
    double dromedarY;
    int scaleDivisor;
    int moves;
    double across;
    double y;  // where it lies, 0 when the example gives no height
};

// The arc from the dromedar's back down onto its ground line, 3 cells below its corner.
TEST_F(DromedarTest, ALoadLandsOnTheDromedarsGroundLine) {
    // The ground lines are 16 and 18.1. In the first case y is about 15.58 after four moves of
    // 0.2, still above the ground; the fifth reaches 16.39 and lands. The load keeps that y
    // instead of being set back to the line, so the check is for at least the ground line.
    const Landing cases[] = {
        {13.0, 1, 5, 1.0, 16.39},
        {13.0, 5, 23, 4.6, 16.05},
        {15.1, 5, 31, 6.2, 0.0},
    };
    for (const Landing& c : cases) {
        initDromedar();
        dshit[0] = dropped(c.dromedarY, c.scaleDivisor);
        int moves = 0;
        while (dshit[0].count == 0 && moves < 100) {
            moveDromedar();
            ++moves;
        }
        EXPECT_EQ(moves, c.moves) << c.dromedarY << ", 1/" << c.scaleDivisor;
        EXPECT_NEAR(dshit[0].x, 5.0 + c.across, 1e-9);
        EXPECT_GE(dshit[0].y, c.dromedarY + 3.0);
        if (c.y != 0.0) {
            EXPECT_NEAR(dshit[0].y, c.y, 0.005);
        }
        const double landed = dshit[0].y;
        moveDromedar();
        EXPECT_DOUBLE_EQ(dshit[0].y, landed) << "it lies where it landed";
    }
}

TEST_F(DromedarTest, ALandedLoadLiesNinetyNineTicks) {
    dshit[0] = dropped(13.0, 1);
    dshit[0].count = 1;  // landed this tick
    // Count 1 is the landing tick and 98 moves bring it to 99; the move after that frees the
    // entry.
    for (int count = 2; count <= 99; ++count) {
        moveDromedar();
        ASSERT_EQ(dshit[0].active, 1) << count;
        EXPECT_EQ(dshit[0].count, count);
    }
    moveDromedar();
    EXPECT_EQ(dshit[0].active, 0);
}

// Dropping i moves before dromedar i: a load dropped into a later entry moves in the same
// tick, one dropped into an earlier entry only in the next.
TEST_F(DromedarTest, ANewLoadInALaterEntryMovesInTheSameTick) {
    for (bool firstEntryTaken : {false, true}) {
        initDromedar();
        if (firstEntryTaken) {
            dshit[0] = dropped(13.0, 1);
            dshit[0].count = 1;
        }
        drom[0] = Dromedar{1, 12.0, 14.0, 1, 0, 1};
        nextRollIs(20, 1);
        moveDromedar();
        const DromedarShit& s = dshit[firstEntryTaken ? 1 : 0];
        ASSERT_EQ(s.active, 1);
        EXPECT_NEAR(s.x - s.c, firstEntryTaken ? 0.2 : 0.0, 1e-12) << firstEntryTaken;
    }
}

struct WeaponAt {
    const char* name;
    double wx, wy;
    int expected;
};

// The dropping's box, (10, 10.08) to (10.32, 10.32), against the weapon's whole square.
TEST_F(DromedarTest, AWeaponTouchingADroppingsBoxEdgeIsSlowed) {
    // The weapon is not shrunk here, unlike against bees and beams. At 8.44 its right side is 8.44
    // + 1.56 = 10, the box's left edge, and touching is enough.
    const WeaponAt cases[] = {
        {"its right side on the box's left edge", 10.0 - 1.56, 10.0, 1},
        {"its left side on the box's right edge", 10.32, 10.0, 1},
        {"its top on the box's bottom edge", 9.5, 10.32, 1},
        {"its bottom on the box's top edge", 9.5, 10.08 - 1.56, 1},
        {"just right of the box", 10.33, 10.0, 0},
        {"just above the box", 9.5, 10.07 - 1.56, 0},
    };
    for (bool lying : {false, true}) {
        for (const WeaponAt& c : cases) {
            initDromedar();
            // A count of 0 is a load in the air and 40 one on the ground; both slow the weapon
            // alike.
            dshit[5] = DromedarShit{1, lying ? 40 : 0, 10.0, 10.0, 12.0, 5.0, 8.0, 1.0, 0.2};
            EXPECT_EQ(dromShitHit(c.wx, c.wy), c.expected) << c.name << (lying ? ", lying" : "");
        }
    }
    initDromedar();
    EXPECT_EQ(dromShitHit(10.0, 10.0), 0);
}

}  // namespace

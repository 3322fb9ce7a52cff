/*
 * Drives worms through passes of moveWorms and shots of wormHit, then reads back their track,
 * direction and slot in the list. The grid of stones, the dice, the weapon position and the
 * contact and completion flags are globals, so the fixture resets the grid, the dice and the
 * weapon before each test. A test places its stones first, adds worms, runs ticks and then looks
 * at the slots. A tick moves a worm a quarter of a cell and turns are decided only on whole cells,
 * so four ticks is the usual step between checks.
 */
#include "creatures/Worm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <ostream>
#include <string>

#include "creatures/Weapon.h"
#include "gameplay/Game.h"
#include "gameplay/gamerandom.h"

namespace {

// These values go into both direction and climbing. The third argument of initWorm is a different
// code: 1 there gives a worm heading RIGHT, and 2 one heading LEFT.
constexpr int LEFT = 1;
constexpr int RIGHT = 2;
constexpr int UP = 3;
constexpr int DOWN = 4;

class WormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stones are written straight into this global grid, so without the reset one test's
        // stones would turn the worms of the next.
        std::memset(gameArea, 0, sizeof(gameArea));
        gameSeed(7);
        // Far from every worm of these tests.
        weaponPosx = 12.0;
        weaponPosy = 16.0;
    }
    void TearDown() override { killWorms(&list); }

    // A worm of `len` segments whose head is at (x, y); the body is laid out behind the
    // head against its direction of travel, one cell per segment.
    void addLaidOut(int len, double x, double y, int direction, int climbing = DOWN) {
        // initWorm also clears the contact flag and the level-complete flag, so a test that sets
        // either by hand must do so after adding its worms.
        Worm w = initWorm(len, 4, 1);
        // A segment takes four track entries, so a worm of 3 segments has entries 0 to 11.
        for (int i = 0; i < len * 4; ++i) {
            // Entry 4 is exactly one cell behind the head, and entry 6 one and a half cells.
            const double behind = i / 4.0;
            // Rows count downwards, so the body of a worm going up lies at larger y than its head.
            trackEntry(w, i) = {direction == LEFT ? x + behind : x - behind,
                                direction == UP     ? y + behind
                                : direction == DOWN ? y - behind
                                                    : y};
        }
        w.direction = direction;
        w.climbing = climbing;
        // initWorm leaves a worm with a whole cell to go sideways. A vertical worm needs that
        // count in y2go instead, so that its first decision comes after four ticks.
        if (direction == UP || direction == DOWN) {
            w.x2go = 0;
            w.y2go = 4;
        }
        // A dead slot is reused before the list grows, so slot numbers follow the order of the
        // calls only while no slot is dead.
        addWorm(w, &list);
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            moveWorms(&list);
        }
    }

    // The reference points into the list's own storage, so fetch it again after anything that may
    // add a worm.
    Worm& at(int slot) { return list.worms[slot]; }
    Position head(int slot) { return trackEntry(list.worms[slot], 0); }

    // numWorms counts slots, dead ones included; a slot is dead when its len is 0.
    int liveWorms() {
        int live = 0;
        for (int i = 0; i < list.numWorms(); ++i) {
            live += list.worms[i].len > 0 ? 1 : 0;
        }
        return live;
    }

    // The direction the next back part will take: the dice are read ahead and then set
    // back to the same point.
    static int backDirection() {
        // Nothing may draw from the dice between this call and the hit, or the predicted direction
        // no longer belongs to the back part.
        gameSeed(11);
        const int d = gameRand() % 2 == 1 ? RIGHT : LEFT;
        gameSeed(11);
        return d;
    }

    WormList list{};
};

TEST_F(WormTest, NewWormEntersAtTheTopLeftWithItsBodyTrailingOffTheField) {
    Worm w = initWorm(5, 4, 1);
    ASSERT_EQ(w.len, 5);
    EXPECT_EQ(w.direction, RIGHT);
    EXPECT_EQ(w.climbing, DOWN);
    EXPECT_EQ(w.x2go, 4);
    EXPECT_EQ(w.y2go, 0);
    EXPECT_DOUBLE_EQ(w.movx, 0.25);
    for (int i = 0; i < 20; ++i) {
        EXPECT_DOUBLE_EQ(trackEntry(w, i).x, -0.25 * i) << "entry " << i;
        EXPECT_DOUBLE_EQ(trackEntry(w, i).y, 0.0) << "entry " << i;
    }

    // A worm from the right starts at column 25, one past the last column it can stand on, and its
    // body trails further out: entry 11 lies at 27.75.
    Worm fromRight = initWorm(3, 4, 2);
    EXPECT_EQ(fromRight.direction, LEFT);
    EXPECT_DOUBLE_EQ(trackEntry(fromRight, 0).x, 25.0);
    EXPECT_DOUBLE_EQ(trackEntry(fromRight, 11).x, 25.0 + 11 / 4.0);
}

// Both flags are set by hand and are gone as soon as initWorm returns, before the worm is put in a
// list.
TEST_F(WormTest, InitWormDropsAPendingContactAndTheCompleteFlag) {
    wormDead = 1;
    lC = 1;
    Worm w = initWorm(1, 4, 1);
    EXPECT_EQ(wormCrash(), 0);
    EXPECT_EQ(levelCompleted(), 0);
}

TEST_F(WormTest, SegmentsFollowTheHeadOneCellApart) {
    Worm w = initWorm(5, 4, 1);
    addWorm(w, &list);
    ticks(4);
    EXPECT_DOUBLE_EQ(head(0).x, 1.0);
    for (int s = 0; s < 5; ++s) {
        EXPECT_DOUBLE_EQ(trackEntry(at(0), s * 4).x, 1.0 - s) << "segment " << s;
    }
}

// Each entry of the track is where the head was that many ticks ago, through turns, and
// both parts of a worm split after many ticks keep theirs.
TEST_F(WormTest, TrackHoldsWhereTheHeadWasThroughTurnsAndSplits) {
    // Stones at columns 3, 8, 13 and so on force extra turns, so the track is checked round
    // corners and not just along straight rows.
    for (int column = 3; column < GRID_COLUMNS; column += 5) {
        gameArea[2][column] = 1;
    }
    addWorm(initWorm(6, 4, 1), &list);
    // A second copy of the track, kept the plain way: each tick drops the oldest of the 24
    // positions and puts the new head in front.
    std::deque<Position> expected;
    for (int k = 0; k < 24; ++k) {
        expected.push_back(trackEntry(at(0), k));
    }
    for (int tick = 0; tick < 150; ++tick) {
        ticks(1);
        expected.pop_back();
        expected.push_front(head(0));
        for (int k = 0; k < 24; ++k) {
            // The comparison is exact because a track entry must be the very position the head
            // had, not one worked out again.
            ASSERT_EQ(trackEntry(at(0), k).x, expected[k].x) << "tick " << tick << " entry " << k;
            ASSERT_EQ(trackEntry(at(0), k).y, expected[k].y) << "tick " << tick << " entry " << k;
        }
    }
    // Entry 8 starts segment 2, and adding half a cell aims at its middle. Segments 0 and 1 become
    // the front part, segments 3 to 5 the back part.
    const Position struck = trackEntry(at(0), 8);
    ASSERT_EQ(wormHit(struck.x + 0.5, struck.y + 0.5, &list), 1);
    // The struck worm's slot stays in the list as a dead one, with the front part behind it and
    // the back part last.
    ASSERT_EQ(list.numWorms(), 3);
    const Worm& front = at(1);
    const Worm& back = at(2);
    ASSERT_EQ(front.len, 2);
    ASSERT_EQ(back.len, 3);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(trackEntry(front, k).x, expected[k].x) << "front entry " << k;
        EXPECT_EQ(trackEntry(front, k).y, expected[k].y) << "front entry " << k;
    }
    for (int k = 1; k < 12; ++k) {  // entry 0 is the new head, put on the grid
        // Three segments, the two of the front and the one shot away, take 12 entries, so entry k
        // of the back part was entry 12 + k of the whole worm.
        EXPECT_EQ(trackEntry(back, k).x, expected[12 + k].x) << "back entry " << k;
        EXPECT_EQ(trackEntry(back, k).y, expected[12 + k].y) << "back entry " << k;
    }
}

// The first decision comes at column 1 and looks at column 2.
TEST_F(WormTest, FirstDecisionIsTakenAtColumnOneLookingAtColumnTwo) {
    gameArea[0][0] = 1;
    gameArea[0][1] = 1;
    Worm w = initWorm(5, 4, 1);
    addWorm(w, &list);
    ticks(4);
    EXPECT_EQ(at(0).direction, RIGHT) << "stones in columns 0 and 1 do not stop it";
    EXPECT_EQ(at(0).x2go, 4);

    // Emptying the list makes the next worm slot 0 again. The stones in columns 0 and 1 stay on
    // the grid.
    killWorms(&list);
    gameArea[0][2] = 1;
    w = initWorm(5, 4, 1);
    addWorm(w, &list);
    ticks(3);
    EXPECT_EQ(at(0).direction, RIGHT) << "no decision between whole cells";
    EXPECT_DOUBLE_EQ(head(0).x, 0.75);
    ticks(1);
    EXPECT_DOUBLE_EQ(head(0).x, 1.0);
    EXPECT_EQ(at(0).direction, DOWN) << "stone in column 2 seen from column 1";
    EXPECT_EQ(at(0).y2go, 4);
}

// The two worms run in different rows and reach columns 24 and 0 on the same tick, where the edge
// acts like a stone in the way.
TEST_F(WormTest, TurnsDownAtBothSideEdges) {
    addLaidOut(3, 23.0, 3.0, RIGHT);
    addLaidOut(3, 1.0, 6.0, LEFT);
    ticks(4);
    EXPECT_DOUBLE_EQ(head(0).x, 24.0);
    EXPECT_EQ(at(0).direction, DOWN);
    EXPECT_DOUBLE_EQ(head(1).x, 0.0);
    EXPECT_EQ(at(1).direction, DOWN);
    ticks(4);
    EXPECT_DOUBLE_EQ(head(0).y, 4.0);
    EXPECT_DOUBLE_EQ(head(1).y, 7.0);
    EXPECT_EQ(list.numWorms(), 2) << "no new worm above the bottom row";
}

TEST_F(WormTest, GoesOnDownOverStonesWhenBothSidesAreBlocked) {
    // Column 5: stones left and right in row 4 and a stone right below in row 5.
    gameArea[4][4] = 1;
    gameArea[4][6] = 1;
    gameArea[5][5] = 1;
    // Column 0: the edge on the left, a stone on the right.
    gameArea[4][1] = 1;
    // Both worms reach row 4 after four ticks and find no free side there. The stone below does
    // not count, so they keep going down.
    addLaidOut(2, 5.0, 3.0, DOWN);
    addLaidOut(2, 0.0, 3.0, DOWN);
    ticks(4);
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_DOUBLE_EQ(head(slot).y, 4.0);
        EXPECT_EQ(at(slot).direction, DOWN) << "slot " << slot;
        EXPECT_EQ(at(slot).y2go, 4) << "slot " << slot;
    }
    ticks(4);
    EXPECT_DOUBLE_EQ(head(0).y, 5.0) << "onto the stone";
    EXPECT_EQ(list.numWorms(), 2);
}

TEST_F(WormTest, ChoosesBetweenTwoFreeSidesByTheDice) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        killWorms(&list);
        addLaidOut(2, 10.0, 3.0, DOWN);
        // Three ticks stop just short of row 4. The seed is set here so that the fourth tick,
        // which decides, makes the first draw after it.
        ticks(3);
        gameSeed(seed);
        const int expected = gameRand() % 2 == 1 ? RIGHT : LEFT;
        gameSeed(seed);
        ticks(1);
        EXPECT_EQ(at(0).direction, expected) << "seed " << seed;
        EXPECT_EQ(at(0).x2go, 4);
    }
}

TEST_F(WormTest, TakesTheOnlyFreeSide) {
    gameArea[4][9] = 1;
    addLaidOut(2, 10.0, 3.0, DOWN);
    ticks(4);
    EXPECT_EQ(at(0).direction, RIGHT);
}

// One way of arriving in the bottom row, with up to two stones; a stone row of -1 means no stone.
// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct BottomTurn {
    const char* name;
    double x, y;
    int direction;
    int stoneRow, stoneColumn, stoneRow2, stoneColumn2;
    bool newWorm;
};

// GoogleTest finds this by its name and prints the case's name in place of the raw bytes of the
// struct.
void PrintTo(const BottomTurn& c, std::ostream* os) { *os << c.name; }

class WormBottomRowTest : public WormTest, public ::testing::WithParamInterface<BottomTurn> {};

// In row 17 a worm turns back up; only the edge or both sides blocked send a new worm in.
TEST_P(WormBottomRowTest, TurnsUpAndMaybeStartsANewWorm) {
    const BottomTurn& c = GetParam();
    if (c.stoneRow >= 0) {
        gameArea[c.stoneRow][c.stoneColumn] = 1;
    }
    if (c.stoneRow2 >= 0) {
        gameArea[c.stoneRow2][c.stoneColumn2] = 1;
    }
    // Sideways cases start in row 17 and downward ones in row 16, so in both the fourth tick makes
    // a decision in row 17.
    addLaidOut(3, c.x, c.y, c.direction);
    ticks(4);
    EXPECT_EQ(at(0).direction, UP);
    EXPECT_EQ(at(0).climbing, UP);
    EXPECT_EQ(at(0).y2go, 4);
    ASSERT_EQ(list.numWorms(), c.newWorm ? 2 : 1);
    if (c.newWorm) {
        EXPECT_EQ(at(1).len, 5);
        EXPECT_EQ(at(1).direction, RIGHT);
        // Appended during the pass, so already moved once in it.
        EXPECT_DOUBLE_EQ(head(1).x, 0.25);
        EXPECT_DOUBLE_EQ(head(1).y, 0.0);
    }
}

// The stone at column 12 is seen from column 11, four ticks after starting at 10, and it only
// turns the worm. Arriving at column 0 with a stone at column 1 counts as both sides blocked,
// since the edge closes the other side.
INSTANTIATE_TEST_SUITE_P(
    Cases, WormBottomRowTest,
    ::testing::Values(BottomTurn{"RightEdge", 23.0, 17.0, RIGHT, -1, 0, -1, 0, true},
                      BottomTurn{"LeftEdge", 1.0, 17.0, LEFT, -1, 0, -1, 0, true},
                      BottomTurn{"StoneInThePath", 10.0, 17.0, RIGHT, 17, 12, -1, 0, false},
                      BottomTurn{"ArrivingDownBothSidesBlocked", 10.0, 16.0, DOWN, 17, 9, 17, 11,
                                 true},
                      BottomTurn{"ArrivingDownEdgeAndStone", 0.0, 16.0, DOWN, 17, 1, -1, 0, true}),
    [](const ::testing::TestParamInfo<BottomTurn>& p) { return std::string(p.param.name); });

// Both sides are blocked here as well, but outside the bottom row that starts no new worm.
TEST_F(WormTest, ClimbingWormTurnsBackDownInRowTwelve) {
    gameArea[12][9] = 1;
    gameArea[12][11] = 1;
    addLaidOut(2, 10.0, 13.0, UP, UP);
    ticks(4);
    EXPECT_DOUBLE_EQ(head(0).y, 12.0);
    EXPECT_EQ(at(0).direction, DOWN);
    EXPECT_EQ(at(0).climbing, DOWN);
    EXPECT_EQ(list.numWorms(), 1);
}

// Same place and direction as the RightEdge case, but with climbing already UP: the worm still
// turns up, and no new one is sent in.
TEST_F(WormTest, AClimbingWormBlockedInTheBottomRowGoesOnUp) {
    addLaidOut(2, 23.0, 17.0, RIGHT, UP);
    ticks(4);
    EXPECT_EQ(at(0).direction, UP);
    EXPECT_EQ(list.numWorms(), 1);
}

TEST_F(WormTest, NewWormInAReusedSlotWaitsForTheNextTick) {
    addLaidOut(1, 5.0, 5.0, RIGHT);
    addLaidOut(3, 23.0, 17.0, RIGHT);
    // Setting len to 0 is how these tests make a dead slot. Slot 1 then starts a worm that lands
    // in slot 0, which the pass has already visited, so its head is still at 0.
    at(0).len = 0;
    ticks(4);
    ASSERT_EQ(list.numWorms(), 2);
    EXPECT_EQ(at(0).len, 5);
    EXPECT_DOUBLE_EQ(head(0).x, 0.0);
}

// Worms started in one pass fill the dead slots in order, then go behind the last slot;
// the pass moves those that land in slots it has yet to visit.
TEST_F(WormTest, WormsStartedInOnePassFillTheDeadSlotsInOrder) {
    // The five worms lie on the same cells, which does not matter here: each takes its own
    // decision at the right edge, in slot order.
    for (int slot = 0; slot < 5; ++slot) {
        addLaidOut(3, 23.0, 17.0, RIGHT);  // each starts a worm on its fourth tick
    }
    at(1).len = 0;
    at(2).len = 0;
    ticks(4);
    ASSERT_EQ(list.numWorms(), 6);
    const struct {
        int slot;
        double headX;
    } started[] = {
        {1, 0.25},  // started by slot 0, visited after it
        {2, 0.0},   // started by slot 3: already passed
        {5, 0.25},  // started by slot 4, appended
    };
    for (const auto& s : started) {
        EXPECT_EQ(at(s.slot).len, 5) << "slot " << s.slot;
        EXPECT_DOUBLE_EQ(head(s.slot).x, s.headX) << "slot " << s.slot;
    }
}

TEST_F(WormTest, AddWormCopiesTheTrackAndReusesTheFirstDeadSlot) {
    Worm w = initWorm(2, 4, 1);
    addWorm(w, &list);
    addWorm(w, &list);
    addWorm(w, &list);
    // The change is made to the local worm after it was added, so a track shared with the slots
    // would show up as 99 in slot 0.
    trackEntry(w, 0).x = 99.0;
    EXPECT_DOUBLE_EQ(head(0).x, 0.0) << "each slot owns its own copy";
    at(1).len = 0;
    at(2).len = 0;
    // Slots 1 and 2 are both dead. The new worm takes slot 1 and slot 2 stays dead, so the count
    // remains 3.
    Worm other = initWorm(4, 4, 2);
    addWorm(other, &list);
    EXPECT_EQ(list.numWorms(), 3);
    EXPECT_EQ(at(1).len, 4);
    EXPECT_DOUBLE_EQ(head(1).x, 25.0);
    // A null list has to be tolerated; the check is simply that the call returns.
    addWorm(w, nullptr);
}

TEST_F(WormTest, KillWormsEmptiesTheList) {
    addLaidOut(3, 5.0, 5.0, RIGHT);
    addLaidOut(3, 5.0, 9.0, RIGHT);
    killWorms(&list);
    EXPECT_EQ(list.numWorms(), 0);
    EXPECT_TRUE(list.worms.empty());
    // A pass that finds no live worm is what reports the level as complete, and an empty list
    // counts as that.
    ticks(1);
    EXPECT_EQ(levelCompleted(), 1);
    EXPECT_EQ(killWorms(nullptr), 0);
    EXPECT_EQ(moveWorms(nullptr), 0);
    EXPECT_EQ(wormHit(1.0, 1.0, nullptr), 0);
}

// Worm of five segments heading right with its head at column 10 of row 5: segment s
// covers columns 10 - s to 11 - s.
class WormHitTest : public WormTest {
protected:
    // The base part has to run first, since it clears the grid and seeds the dice before the worm
    // is laid out.
    void SetUp() override {
        WormTest::SetUp();
        addLaidOut(5, 10.0, 5.0, RIGHT);
    }
};

TEST_F(WormHitTest, HitOnTheHeadLeavesOnlyABackPartWithANewHead) {
    const int direction = backDirection();
    ASSERT_EQ(wormHit(10.5, 5.5, &list), 1);
    EXPECT_EQ(gameArea[5][10], 1);
    ASSERT_EQ(list.numWorms(), 2);
    EXPECT_EQ(at(0).len, 0);
    const Worm& back = at(1);
    EXPECT_EQ(back.len, 4);
    EXPECT_EQ(back.direction, direction);
    // Segment 1 began at 9.0. The new head is set a quarter of a cell before that point in its new
    // direction, so with x2go at 1 the next tick brings it onto column 9, where it decides.
    EXPECT_DOUBLE_EQ(trackEntry(back, 0).x, direction == RIGHT ? 8.75 : 9.25);
    EXPECT_DOUBLE_EQ(trackEntry(back, 0).y, 5.0);
    EXPECT_DOUBLE_EQ(trackEntry(back, 4).x, 8.0) << "the other segments stay where they were";
    EXPECT_EQ(back.x2go, 1);
    EXPECT_EQ(back.y2go, 0);
    EXPECT_EQ(back.climbing, DOWN);
}

TEST_F(WormHitTest, HitOnTheTailLeavesOnlyTheFrontPart) {
    // A copy by value, because the hit kills slot 0 and may move the list's storage.
    const Worm before = at(0);
    ASSERT_EQ(wormHit(6.5, 5.5, &list), 1);
    ASSERT_EQ(list.numWorms(), 2);
    const Worm& front = at(1);
    EXPECT_EQ(front.len, 4);
    EXPECT_EQ(front.direction, before.direction);
    EXPECT_EQ(front.x2go, before.x2go);
    EXPECT_DOUBLE_EQ(trackEntry(front, 0).x, 10.0);
    EXPECT_DOUBLE_EQ(trackEntry(front, 15).x, 10.0 - 15 / 4.0);
    EXPECT_EQ(gameArea[5][6], 1);
}

// Segment 2 covers columns 8 to 9 and is lost. The front keeps the heads at 10 and 9, and the back
// those at 7 and 6, with its new head a quarter of a cell off 7.
TEST_F(WormHitTest, HitInTheMiddleSplitsTheChain) {
    const int direction = backDirection();
    ASSERT_EQ(wormHit(8.5, 5.5, &list), 1);
    ASSERT_EQ(list.numWorms(), 3);
    EXPECT_EQ(at(1).len, 2);
    EXPECT_DOUBLE_EQ(trackEntry(at(1), 0).x, 10.0);
    EXPECT_EQ(at(2).len, 2);
    EXPECT_DOUBLE_EQ(trackEntry(at(2), 0).x, direction == RIGHT ? 6.75 : 7.25);
    EXPECT_DOUBLE_EQ(trackEntry(at(2), 4).x, 6.0);
    EXPECT_EQ(liveWorms(), 2);
}

TEST_F(WormHitTest, PointOnASharedEdgeHitsTheSegmentNearerTheTail) {
    // x = 10 is the edge between the head (10..11) and segment 1 (9..10).
    ASSERT_EQ(wormHit(10.0, 5.0, &list), 1);
    ASSERT_EQ(list.numWorms(), 3);
    EXPECT_EQ(at(1).len, 1) << "front part: the head alone";
    EXPECT_EQ(at(2).len, 3);
}

// The points lie 0.01 beyond the head's right side and the row's lower side. A miss must leave the
// worm and the grid untouched.
TEST_F(WormHitTest, PointBesideTheWormMissesIt) {
    EXPECT_EQ(wormHit(11.01, 5.5, &list), 0);
    EXPECT_EQ(wormHit(8.5, 6.01, &list), 0);
    EXPECT_EQ(list.numWorms(), 1);
    EXPECT_EQ(at(0).len, 5);
    EXPECT_EQ(gameArea[5][10], 0);
}

TEST_F(WormTest, NewStoneLiesInTheCellOfTheShotPoint) {
    // The head is half way between columns 10 and 11.
    addLaidOut(3, 10.5, 5.0, RIGHT);
    const int direction = backDirection();
    // The head covers 10.5 to 11.5, so 11.2 hits it. The stone's cell comes from the shot point
    // rounded down, (11, 5), and not from the head's position.
    ASSERT_EQ(wormHit(11.2, 5.3, &list), 1);
    EXPECT_EQ(gameArea[5][11], 1);
    EXPECT_EQ(gameArea[5][10], 0);
    // The back part's head (at 9.5) is snapped to the grid point 10.
    EXPECT_DOUBLE_EQ(trackEntry(at(1), 0).x, direction == RIGHT ? 9.75 : 10.25);
}

TEST_F(WormTest, LevelIsCompleteAfterTheLastSegmentIsShot) {
    addLaidOut(1, 4.0, 2.0, RIGHT);
    // One pass with a live worm shows that the flag stays down while anything is left to shoot.
    ticks(1);
    EXPECT_EQ(levelCompleted(), 0);
    // The head has moved to 4.25 by now, so the shot is aimed at where it is and not at where it
    // was laid out.
    const Position p = head(0);
    ASSERT_EQ(wormHit(p.x + 0.5, p.y + 0.5, &list), 1);
    EXPECT_EQ(liveWorms(), 0) << "nothing left of a one-segment worm";
    EXPECT_EQ(list.numWorms(), 1);
    EXPECT_EQ(levelCompleted(), 0) << "reported by the next moveWorms";
    ticks(1);
    EXPECT_EQ(levelCompleted(), 1);
}

// Reading the contact clears it, so one contact is reported to a single caller only.
TEST_F(WormTest, WormCrashReportsAContactOnce) {
    wormDead = 1;
    EXPECT_EQ(wormCrash(), 1);
    EXPECT_EQ(wormCrash(), 0);
}

}  // namespace

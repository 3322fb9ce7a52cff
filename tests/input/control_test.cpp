/*
 * Checks how one tick of control turns the state of the keyboard, mouse or joystick into weapon
 * steps and shots, with headless devices standing in for real ones. A test picks controlMethod,
 * sets the devices, calls control, whose second argument opens or closes the gate for firing, and
 * reads the result from the globals weaponPosx, weaponPosy and shots. Those globals and the
 * joystick thresholds outlive a test, so the fixture puts them back before each one. The later
 * tests split the tick into sampleControl and applyControl and hold the two halves to what control
 * does in one go.
 */
#include "input/Control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "creatures/Weapon.h"
#include "gameplay/Game.h"
#include "stage/numbers.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/joystick.h"

namespace {

// Values of controlMethod. The numbers on either side, 0 and 4, serve below as methods that read
// no device.
constexpr int KEYBOARD = 1;
constexpr int MOUSE = 2;
constexpr int JOYSTICK = 3;

// The weapon starts where no stone and no bound is near. Steps of 0.4 do not cancel
// exactly there: (1.7 + 0.4) - 0.4 and (1.7 - 0.4) + 0.4 differ from each other and from
// 1.7, so where the weapon ends up tells which of two opposite moves came first.
constexpr double START = 1.7;
// Must equal the distance the weapon moves in one step, since several tests compare positions
// exactly, without a tolerance.
constexpr double STEP = 0.4;
// Kept as two operations so that it rounds as two successive moves do; cancelling the steps would
// give START and lose the order.
const double RIGHT_THEN_LEFT = (START + STEP) - STEP;
const double LEFT_THEN_RIGHT = (START - STEP) + STEP;
// Down adds a step and up takes one away, and both axes begin at START, so the sum is the same as
// for right then left.
const double DOWN_THEN_UP = RIGHT_THEN_LEFT;

class ControlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startHeadless(640, 480); }

    void SetUp() override {
        // If rounding ever made two of these equal, the tests of order would pass for either
        // order. A fatal failure here keeps the test body from running.
        ASSERT_NE(RIGHT_THEN_LEFT, LEFT_THEN_RIGHT);
        ASSERT_NE(RIGHT_THEN_LEFT, START);
        ASSERT_NE(LEFT_THEN_RIGHT, START);
        reset();
    }

    // Also called in the middle of a test, between devices, so that no held key and no shot passes
    // from one case to the next. Nothing here clears shots directly; the tests that expect none
    // after a reset rely on initWeapon for it.
    static void reset() {
        std::memset(gameArea, 0, sizeof(gameArea));
        initWeapon();
        // Written after initWeapon, so that this start holds whatever position initWeapon sets.
        weaponPosx = START;
        weaponPosy = START;
        for (int key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_SPACE, VK_LBUTTON, VK_RBUTTON}) {
            setHeadlessKey(key, false);
        }
        setHeadlessCursor(320, 240);
        // 32767 is the middle of 0 to 65535 and lies between the thresholds 16383 and 49151, so
        // the stick asks for no move.
        setHeadlessJoystick(true, 32767, 32767, 0);
        // Some tests leave narrow thresholds such as 500 behind; the full range is put back for
        // the next one.
        setJoystickThresholds(0, 65535, 0, 65535);
    }

    static int flying() {
        int n = 0;
        for (const Shot& s : shots) {
            n += s.active == 1 ? 1 : 0;
        }
        return n;
    }
    // Whole steps the weapon has moved from the start on each axis.
    static int stepsX() { return static_cast<int>(std::lround((weaponPosx - START) / STEP)); }
    // Rounding to the nearest absorbs the residue of the sums, where a plain cast could cut a
    // quotient just below 2 down to 1. It also hides the order of opposite moves, so the tests of
    // order compare the raw positions.
    static int stepsY() { return static_cast<int>(std::lround((weaponPosy - START) / STEP)); }
};

TEST_F(ControlTest, KeyboardTestsRightBeforeLeft) {
    controlMethod = KEYBOARD;
    setHeadlessKey(VK_RIGHT, true);
    setHeadlessKey(VK_LEFT, true);
    control(3, 0);
    EXPECT_EQ(weaponPosx, RIGHT_THEN_LEFT);
    EXPECT_EQ(weaponPosy, START);
}

// The keys stay down between the ticks, so a step follows from a key being held, not from a new
// press. Two ticks take y to 2 and the tick with up brings it back to 1.
TEST_F(ControlTest, KeyboardStepsOncePerTickForEachHeldArrow) {
    controlMethod = KEYBOARD;
    setHeadlessKey(VK_RIGHT, true);
    setHeadlessKey(VK_DOWN, true);
    control(3, 0);
    control(3, 0);
    EXPECT_EQ(stepsX(), 2);
    EXPECT_EQ(stepsY(), 2);
    setHeadlessKey(VK_RIGHT, false);
    setHeadlessKey(VK_DOWN, false);
    setHeadlessKey(VK_UP, true);
    control(3, 0);
    EXPECT_EQ(stepsX(), 2);
    EXPECT_EQ(stepsY(), 1);
}

TEST_F(ControlTest, FireIsHonouredOnlyOnTicksWithTheGateOpen) {
    struct Device {
        int method;
        void (*press)();
    };
    const Device devices[] = {
        {KEYBOARD, [] { setHeadlessKey(VK_SPACE, true); }},
        {MOUSE, [] { setHeadlessKey(VK_LBUTTON, true); }},
        {MOUSE, [] { setHeadlessKey(VK_RBUTTON, true); }},
        {JOYSTICK, [] { setHeadlessJoystick(true, 32767, 32767, JOY_BUTTON1); }},
        {JOYSTICK, [] { setHeadlessJoystick(true, 32767, 32767, JOY_BUTTON2); }},
    };
    for (const Device& d : devices) {
        // Without this the shot of the device before would still be counted and its button would
        // still be down.
        reset();
        controlMethod = d.method;
        d.press();
        // The button is already down while the gate is closed and is not pressed again, so the
        // next call shows that a held button still fires once the gate opens.
        control(3, 0);
        EXPECT_EQ(flying(), 0) << "method " << d.method;
        control(3, 1);
        EXPECT_EQ(flying(), 1) << "method " << d.method;
        EXPECT_EQ(weaponPosx, START) << "firing does not move";
        EXPECT_EQ(weaponPosy, START);
    }
}

struct MouseCase {
    int x, y;
    int stepsX, stepsY;
};

// The pointer is read against (320, 240) with two pixels of play on each axis; however far
// it went, one step per axis.
TEST_F(ControlTest, MouseMotionGivesAtMostOneStepPerAxis) {
    const MouseCase cases[] = {
        {318, 240, 0, 0},  {317, 240, -1, 0}, {322, 242, 0, 0}, {323, 243, 1, 1},
        {320, 237, 0, -1}, {0, 0, -1, -1},    {639, 479, 1, 1},
    };
    controlMethod = MOUSE;
    for (const MouseCase& c : cases) {
        weaponPosx = START;
        weaponPosy = START;
        setHeadlessCursor(c.x, c.y);
        control(3, 0);
        EXPECT_EQ(stepsX(), c.stepsX) << c.x << ", " << c.y;
        EXPECT_EQ(stepsY(), c.stepsY) << c.x << ", " << c.y;
        // Motion is measured from the home position, so a pointer left out there would count again
        // on the next tick.
        POINT p{};
        GetCursorPos(&p);
        EXPECT_EQ(p.x, 320) << "the pointer goes back home every tick";
        EXPECT_EQ(p.y, 240);
    }
}

TEST_F(ControlTest, ThresholdsLieAQuarterAndThreeQuartersAlongEachAxis) {
    struct Range {
        std::uint32_t min, max;
        std::uint32_t low, high;
    };
    // A quarter of 65535 is 16383.75 and three quarters are 49151.25, both cut to whole numbers.
    // From 100 to 1100 the width is 1000, which gives 100 + 250 and 100 + 750. A range of no width
    // puts both thresholds on its one value.
    const Range ranges[] = {
        {0, 65535, 16383, 32767 + 16384},
        {100, 1100, 350, 850},
        {500, 500, 500, 500},
    };
    for (const Range& r : ranges) {
        // The y range is the x range moved by 7, so thresholds taken from the wrong axis would
        // show.
        setJoystickThresholds(r.min, r.max, r.min + 7, r.max + 7);
        EXPECT_EQ(Joy_left, r.low) << r.min << " to " << r.max;
        EXPECT_EQ(Joy_right, r.high) << r.min << " to " << r.max;
        EXPECT_EQ(Joy_up, r.low + 7) << r.min << " to " << r.max;
        EXPECT_EQ(Joy_down, r.high + 7) << r.min << " to " << r.max;
    }
}

TEST_F(ControlTest, InitJoystickReadsTheControllersRange) {
    // The fixture has already set the very thresholds expected below, so others (350 and 850) go
    // in first; otherwise the test would pass even if initJoystick did nothing.
    setJoystickThresholds(100, 1100, 100, 1100);
    initJoystick();
    EXPECT_EQ(Joy_left, 16383u);
    EXPECT_EQ(Joy_right, 49151u);
    EXPECT_EQ(Joy_up, 16383u);
    EXPECT_EQ(Joy_down, 49151u);
}

TEST_F(ControlTest, WithoutAControllerTheThresholdsCoverTheFullRange) {
    setHeadlessJoystick(false, 0, 0, 0);
    setJoystickThresholds(100, 1100, 100, 1100);
    initJoystick();
    EXPECT_EQ(Joy_left, 16383u);
    EXPECT_EQ(Joy_right, 49151u);
}

struct StickCase {
    unsigned x, y;
    int stepsX, stepsY;
};

TEST_F(ControlTest, StickThresholdsAreInclusive) {
    const StickCase cases[] = {
        {16383, 32767, -1, 0}, {16384, 32767, 0, 0},  {49151, 32767, 1, 0},
        {49150, 32767, 0, 0},  {32767, 16383, 0, -1}, {32767, 16384, 0, 0},
        {32767, 49151, 0, 1},  {32767, 49150, 0, 0},  {0, 65535, -1, 1},
    };
    controlMethod = JOYSTICK;
    for (const StickCase& c : cases) {
        weaponPosx = START;
        weaponPosy = START;
        setHeadlessJoystick(true, c.x, c.y, 0);
        // The gate is open throughout, so the final count of shots shows that moving the stick
        // alone never fires.
        control(3, 1);
        EXPECT_EQ(stepsX(), c.stepsX) << c.x << ", " << c.y;
        EXPECT_EQ(stepsY(), c.stepsY) << c.x << ", " << c.y;
    }
    EXPECT_EQ(flying(), 0);
}

// With equal ends every threshold is the same value, and a stick there counts as every
// direction: left, right, down, up in that order.
TEST_F(ControlTest, AStickAtEqualThresholdsMovesEveryWayInTheFixedOrder) {
    controlMethod = JOYSTICK;
    setJoystickThresholds(500, 500, 500, 500);
    setHeadlessJoystick(true, 500, 500, 0);
    control(3, 0);
    // The stick goes left before right, the reverse of the keyboard's order, so x ends on the
    // other rounding residue.
    EXPECT_EQ(weaponPosx, LEFT_THEN_RIGHT);
    EXPECT_EQ(weaponPosy, DOWN_THEN_UP);
}

TEST_F(ControlTest, AMissingControllerIsACentredStickWithNoButton) {
    controlMethod = JOYSTICK;
    setJoystickThresholds(500, 500, 500, 500);
    // The absent controller still carries a position and a button that would move the weapon and
    // fire if they were read. An exact START also rules out a pair of opposite moves, which would
    // leave a residue.
    setHeadlessJoystick(false, 500, 500, JOY_BUTTON1);
    control(3, 1);
    EXPECT_EQ(weaponPosx, START);
    EXPECT_EQ(weaponPosy, START);
    EXPECT_EQ(flying(), 0);
}

TEST_F(ControlTest, OtherMethodsReadNothing) {
    for (int key : {VK_LEFT, VK_UP, VK_SPACE, VK_LBUTTON}) {
        setHeadlessKey(key, true);
    }
    setHeadlessCursor(0, 0);
    setHeadlessJoystick(true, 0, 0, JOY_BUTTON1);
    for (int method : {0, 4}) {
        controlMethod = method;
        EXPECT_EQ(control(3, 1), 0);
        EXPECT_EQ(weaponPosx, START) << "method " << method;
        EXPECT_EQ(weaponPosy, START) << "method " << method;
        EXPECT_EQ(flying(), 0) << "method " << method;
        POINT p{};
        GetCursorPos(&p);
        EXPECT_EQ(p.x, 0) << "the pointer is left alone";
    }
}

// The seam replays use: commands sampled from a device while nothing is applied steer the
// weapon, applied later tick by tick, exactly as steering by the device at once did.
TEST_F(ControlTest, SampledCommandsAppliedLaterSteerAsTheDeviceDidAtOnce) {
    struct Device {
        int method;
        void (*hold)();
    };
    const Device devices[] = {
        {KEYBOARD,
         [] {
             setHeadlessKey(VK_RIGHT, true);
             setHeadlessKey(VK_UP, true);
             setHeadlessKey(VK_SPACE, true);
         }},
        {MOUSE,
         [] {
             setHeadlessCursor(300, 260);
             setHeadlessKey(VK_LBUTTON, true);
         }},
        {JOYSTICK, [] { setHeadlessJoystick(true, 0, 65535, JOY_BUTTON1); }},
    };
    constexpr int TICKS = 6;
    for (const Device& d : devices) {
        controlMethod = d.method;
        double atOnceX[TICKS], atOnceY[TICKS];
        int atOnceShots[TICKS];
        reset();
        for (int t = 0; t < TICKS; ++t) {
            // Held anew on each tick because reading the mouse sends the pointer home; without it
            // only the first tick would see motion.
            d.hold();
            // The gate is open on the odd ticks 1, 3 and 5, so both open and closed ticks are
            // compared.
            control(3, t & 1);
            atOnceX[t] = weaponPosx;
            atOnceY[t] = weaponPosy;
            atOnceShots[t] = flying();
        }

        reset();
        ControlCommand commands[TICKS];
        for (ControlCommand& command : commands) {
            d.hold();
            command = sampleControl(d.method);
        }
        EXPECT_EQ(weaponPosx, START) << "sampling alone moves nothing";
        EXPECT_EQ(flying(), 0) << "and fires nothing";
        for (int t = 0; t < TICKS; ++t) {
            // The gate is given when the command is applied, not when it is sampled, so the same
            // recorded command may fire on one tick and not on another.
            applyControl(commands[t], t & 1);
            EXPECT_EQ(weaponPosx, atOnceX[t]) << "method " << d.method << " tick " << t;
            EXPECT_EQ(weaponPosy, atOnceY[t]) << "method " << d.method << " tick " << t;
            EXPECT_EQ(flying(), atOnceShots[t]) << "method " << d.method << " tick " << t;
        }
    }
}

// A move that is blocked is skipped; the moves after it are still made.
TEST_F(ControlTest, ABlockedMoveInACommandLeavesTheOthers) {
    // In the weapon's top row of cells: every move but down keeps touching it.
    gameArea[1][2] = 1;
    // The 2 is the number of moves in use. The blocked one comes first, so that giving up at it
    // would also lose the move down.
    applyControl(ControlCommand{{DIRECTION_RIGHT, DIRECTION_DOWN}, 2, false}, 1);
    EXPECT_EQ(weaponPosx, START);
    EXPECT_EQ(weaponPosy, START + STEP);
    EXPECT_EQ(flying(), 0);
}

}  // namespace

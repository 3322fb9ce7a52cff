// Steering with a controller through the real controller layer (not the test mode): a
// software controller stands in for a plugged-in one, and the game's own start-up and
// per-tick code read it as they would a device.
#include <gtest/gtest.h>

#include "creatures/Weapon.h"
#include "gameplay/Game.h"
#include "input/Control.h"
#include "platform/joystick.h"
#include "platform/virtual_joystick.h"

namespace {

constexpr int FULL_LEFT = -32768;
constexpr int FULL_RIGHT = 32767;

// A comparison adds 0 or 1, so only entries whose active is exactly 1 are counted, not other
// nonzero values.
int flyingShots() {
    int n = 0;
    for (const Shot& s : shots) {
        n += s.active == 1;
    }
    return n;
}

class Controller : public ::testing::Test {
protected:
    void SetUp() override {
        // The board is a global that outlives each test, so every cell is cleared before the
        // weapon is set up.
        for (auto& row : gameArea) {
            for (int& cell : row) {
                cell = 0;
            }
        }
        initWeapon();
        controlMethod = 3;
    }
    // Runs after a failed assertion too, so no controller stays attached for the next test. It
    // also runs when none was attached or the test has already detached it.
    void TearDown() override { detachVirtualJoystick(); }

    // Attach before initJoystick, which works out the thresholds from the attached device. A
    // failed assertion here leaves only this helper, and the test body goes on.
    void plugIn() {
        ASSERT_TRUE(attachVirtualJoystick());
        initJoystick();
    }
    // One tick's steering; returns how far the weapon went.
    std::pair<double, double> steer(int x, int y, int iT = 0) {
        setVirtualJoystickAxes(x, y);
        const double x0 = weaponPosx, y0 = weaponPosy;
        control(3, iT);
        return {weaponPosx - x0, weaponPosy - y0};
    }
};

TEST_F(Controller, NoneAttachedGivesNoInput) {
    // The fields start at nonzero values so that a write by the failed read would show.
    JOYINFO info{1, 2, 3, 4};
    EXPECT_EQ(joyGetPos(JOYSTICKID1, &info), JOYERR_UNPLUGGED);
    EXPECT_EQ(info.wXpos, 1u) << "a failed read leaves the record alone";
    initJoystick();
    control(3, 1);
    EXPECT_DOUBLE_EQ(weaponPosx, 12.0);
    EXPECT_DOUBLE_EQ(weaponPosy, 16.0);
    EXPECT_EQ(flyingShots(), 0);
}

TEST_F(Controller, ItsRangeSetsTheThresholdsAQuarterFromEachEnd) {
    plugIn();
    JOYCAPSA caps{};
    ASSERT_EQ(joyGetDevCapsA(JOYSTICKID1, &caps, sizeof caps), JOYERR_NOERROR);
    EXPECT_EQ(caps.wXmin, 0u);
    EXPECT_EQ(caps.wXmax, 65535u);
    EXPECT_EQ(caps.wNumButtons, 2u);
    // A quarter of 65535, rounded down, is 16383. The upper threshold is 32767 + 16384 = 49151,
    // which leaves 16384 up to the maximum.
    EXPECT_EQ(Joy_left, 16383u);
    EXPECT_EQ(Joy_right, 32767u + 16384u);
    EXPECT_EQ(Joy_up, 16383u);
    EXPECT_EQ(Joy_down, 32767u + 16384u);

    setVirtualJoystickAxes(FULL_LEFT, FULL_RIGHT);
    JOYINFO info{};
    ASSERT_EQ(joyGetPos(JOYSTICKID1, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.wXpos, 0u);
    EXPECT_EQ(info.wYpos, 65535u);
}

TEST_F(Controller, TheStickMovesTheWeaponOneStepATickAndTheMiddleHalfIsDead) {
    plugIn();
    struct Case {
        int x, y;
        double dx, dy;
    };
    // Adding 32768 turns stick values into the 0 to 65535 range. So -16385 reads as 16383, equal
    // to Joy_left, and already steers; 16384 reads as 49152, one above Joy_right; -16000 reads as
    // 16768 and stays between them.
    const Case cases[] = {
        {FULL_LEFT, 0, -0.4, 0.0},
        {FULL_RIGHT, 0, 0.4, 0.0},
        {0, FULL_LEFT, 0.0, -0.4},
        {0, FULL_RIGHT, 0.0, 0.4},
        {FULL_RIGHT, FULL_LEFT, 0.4, -0.4},
        {0, 0, 0.0, 0.0},
        {-16000, 16000, 0.0, 0.0},  // inside the dead zone
        {-16385, 0, -0.4, 0.0},
        {16384, 0, 0.4, 0.0},  // just past its edges
    };
    for (const Case& c : cases) {
        // Each case starts from the same spot, or the steps of earlier cases would add up.
        weaponPosx = 12.0;
        weaponPosy = 10.0;
        const auto [dx, dy] = steer(c.x, c.y);
        EXPECT_NEAR(dx, c.dx, 1e-9) << "stick at " << c.x << ", " << c.y;
        EXPECT_NEAR(dy, c.dy, 1e-9) << "stick at " << c.x << ", " << c.y;
    }
}

TEST_F(Controller, EitherButtonFiresOnTheTicksThatAllowIt) {
    plugIn();
    setVirtualJoystickButton(0, true);
    // With iT at 0 a held button fires nothing; the same button with iT at 1 does.
    control(3, 0);
    EXPECT_EQ(flyingShots(), 0);
    control(3, 1);
    EXPECT_EQ(flyingShots(), 1);
    setVirtualJoystickButton(0, false);
    control(3, 1);
    EXPECT_EQ(flyingShots(), 1);
    setVirtualJoystickButton(1, true);
    control(3, 1);
    EXPECT_EQ(flyingShots(), 2);
}

TEST_F(Controller, UnpluggedItStopsSteering) {
    plugIn();
    // The stick is left hard over, so a stale reading would move the weapon away from 12.0.
    setVirtualJoystickAxes(FULL_LEFT, 0);
    detachVirtualJoystick();
    control(3, 1);
    EXPECT_DOUBLE_EQ(weaponPosx, 12.0);
    JOYINFO info{};
    EXPECT_EQ(joyGetPos(JOYSTICKID1, &info), JOYERR_UNPLUGGED);
}

}  // namespace

// Keys, pointer, pointer visibility, controller and clock in the test mode.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/joystick.h"

namespace {

// Sets keys, pointer, joystick and clock through the headless controls and reads them back through
// the calls a program would use. The tests begin with startHeadless and expect a fresh state from
// it: keys up, a pointer count of 0 and no joystick until one is set.
TEST(Input, HeldKeysSetTheTopBitOnly) {
    startHeadless(640, 480);
    const int keys[] = {VK_LEFT,   VK_RIGHT,  VK_UP,      VK_DOWN,   VK_SPACE,
                        VK_RETURN, VK_ESCAPE, VK_LBUTTON, VK_RBUTTON};
    for (int vk : keys) {
        EXPECT_EQ(GetKeyState(vk), 0) << vk;
        setHeadlessKey(vk, true);
        // Held keys read as a negative 16-bit value, so the cast is needed to compare the bits
        // with 0x8000. An exact match also proves that the low toggle bit stays clear.
        EXPECT_EQ(static_cast<unsigned short>(GetKeyState(vk)), 0x8000u) << vk;
        EXPECT_TRUE(GetKeyState(vk) < 0) << vk;  // the game tests the sign
        setHeadlessKey(vk, false);
        EXPECT_EQ(GetKeyState(vk), 0) << vk;
    }
}

TEST(Input, CursorIsWhereItWasPutOrMoved) {
    startHeadless(1024, 768);
    SetCursorPos(512, 384);
    POINT p;
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 512);
    EXPECT_EQ(p.y, 384);
    setHeadlessCursor(517, 380);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 517);
    EXPECT_EQ(p.y, 380);
}

TEST(Input, ShowCursorCounts) {
    startHeadless(640, 480);
    // The call returns the new count, not the old one. Each hide needs its own show: two of each
    // lead from 0 to -2 and back.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
}

TEST(Joystick, AbsentLeavesTheRecordsUntouched) {
    startHeadless(640, 480);
    // Every field gets a different nonzero value, so a write by the failing calls would show in
    // the fields checked below.
    JOYCAPSA caps{1, 2, 3, 4, 5};
    JOYINFO info{6, 7, 8, 9};
    EXPECT_EQ(joyGetDevCapsA(JOYSTICKID1, &caps, sizeof caps), JOYERR_UNPLUGGED);
    EXPECT_EQ(joyGetPos(JOYSTICKID1, &info), JOYERR_UNPLUGGED);
    EXPECT_EQ(caps.wXmin, 1u);
    EXPECT_EQ(caps.wNumButtons, 5u);
    EXPECT_EQ(info.wXpos, 6u);
    EXPECT_EQ(info.wButtons, 9u);
    // An id other than the first joystick is a wrong parameter, not an unplugged device.
    EXPECT_EQ(joyGetPos(1, &info), JOYERR_PARMS);
}

TEST(Joystick, PresentReportsFullRangeAndPosition) {
    startHeadless(640, 480);
    setHeadlessJoystick(true, 16383, 65535, JOY_BUTTON2);
    JOYCAPSA caps{};
    ASSERT_EQ(joyGetDevCapsA(JOYSTICKID1, &caps, sizeof caps), JOYERR_NOERROR);
    EXPECT_EQ(caps.wXmin, 0u);
    EXPECT_EQ(caps.wXmax, 65535u);
    EXPECT_EQ(caps.wYmax, 65535u);
    JOYINFO info{};
    ASSERT_EQ(joyGetPos(JOYSTICKID1, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.wXpos, 16383u);
    EXPECT_EQ(info.wYpos, 65535u);
    EXPECT_EQ(info.wButtons, JOY_BUTTON2);
}

TEST(Clock, ReadsTheTestsTime) {
    startHeadless(640, 480);
    setHeadlessTime(1700000000);
    EXPECT_EQ(currentTimeSeconds(), 1700000000);
}

}  // namespace

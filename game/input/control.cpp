#include "input/Control.h"

#include "creatures/Weapon.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "stage/numbers.h"

int controlMethod = 3;
std::uint32_t Joy_left = 0, Joy_right = 0, Joy_up = 0, Joy_down = 0;

namespace {

// The mouse is read as a relative device: the pointer goes back here every tick, and a
// movement of up to two pixels on an axis is ignored.
constexpr int MOUSE_HOME_X = 320;
constexpr int MOUSE_HOME_Y = 240;
constexpr int MOUSE_DEAD_ZONE = 2;

// The axis range the platform maps every controller to; used when none is attached at
// start-up, so that a controller seen later still steers sensibly.
constexpr std::uint32_t AXIS_MIN = 0;
constexpr std::uint32_t AXIS_MAX = 65535;

bool held(int virtualKey) {
    return (static_cast<std::uint16_t>(GetKeyState(virtualKey)) & 0x8000u) != 0;
}

void steerByKeyboard(int iT) {
    if (held(VK_RIGHT)) {
        moveWeapon(DIRECTION_RIGHT);
    }
    if (held(VK_LEFT)) {
        moveWeapon(DIRECTION_LEFT);
    }
    if (held(VK_UP)) {
        moveWeapon(DIRECTION_UP);
    }
    if (held(VK_DOWN)) {
        moveWeapon(DIRECTION_DOWN);
    }
    if (iT == 1 && held(VK_SPACE)) {
        addShot();
    }
}

void steerByMouse(int iT) {
    // A failed read leaves the pointer at home: no move.
    POINT point{MOUSE_HOME_X, MOUSE_HOME_Y};
    GetCursorPos(&point);
    if (point.x < MOUSE_HOME_X - MOUSE_DEAD_ZONE) {
        moveWeapon(DIRECTION_LEFT);
    }
    if (point.x > MOUSE_HOME_X + MOUSE_DEAD_ZONE) {
        moveWeapon(DIRECTION_RIGHT);
    }
    if (point.y < MOUSE_HOME_Y - MOUSE_DEAD_ZONE) {
        moveWeapon(DIRECTION_UP);
    }
    if (point.y > MOUSE_HOME_Y + MOUSE_DEAD_ZONE) {
        moveWeapon(DIRECTION_DOWN);
    }
    if (iT == 1 && (held(VK_LBUTTON) || held(VK_RBUTTON))) {
        addShot();
    }
    SetCursorPos(MOUSE_HOME_X, MOUSE_HOME_Y);
}

void steerByJoystick(int iT) {
    JOYINFO joyInf{};
    // No controller, or one that cannot be read, is a centred stick with no button held.
    if (joyGetPos(JOYSTICKID1, &joyInf) != JOYERR_NOERROR) {
        return;
    }
    if (joyInf.wXpos <= Joy_left) {
        moveWeapon(DIRECTION_LEFT);
    }
    if (joyInf.wXpos >= Joy_right) {
        moveWeapon(DIRECTION_RIGHT);
    }
    if (joyInf.wYpos >= Joy_down) {
        moveWeapon(DIRECTION_DOWN);
    }
    if (joyInf.wYpos <= Joy_up) {
        moveWeapon(DIRECTION_UP);
    }
    if (iT == 1 && (joyInf.wButtons & (JOY_BUTTON1 | JOY_BUTTON2)) != 0) {
        addShot();
    }
}

}  // namespace

int initJoystick() {
    JOYCAPSA jc{};
    if (joyGetDevCapsA(JOYSTICKID1, &jc, sizeof(jc)) != JOYERR_NOERROR) {
        jc.wXmin = AXIS_MIN;
        jc.wXmax = AXIS_MAX;
        jc.wYmin = AXIS_MIN;
        jc.wYmax = AXIS_MAX;
    }
    return setJoystickThresholds(jc.wXmin, jc.wXmax, jc.wYmin, jc.wYmax);
}

int setJoystickThresholds(std::uint32_t xMin, std::uint32_t xMax, std::uint32_t yMin,
                          std::uint32_t yMax) {
    // A quarter and three quarters of the way along each axis: the middle half is dead.
    const std::uint32_t xNull = xMin + (xMax - xMin) / 2;
    Joy_left = xMin + (xNull - xMin) / 2;
    Joy_right = xNull + (xMax - xNull) / 2;
    const std::uint32_t yNull = yMin + (yMax - yMin) / 2;
    Joy_up = yMin + (yNull - yMin) / 2;
    Joy_down = yNull + (yMax - yNull) / 2;
    return 0;
}

int control(int /*con*/, int iT) {
    switch (controlMethod) {
        case CONTROL_KEYBOARD:
            steerByKeyboard(iT);
            break;
        case CONTROL_MOUSE:
            steerByMouse(iT);
            break;
        case CONTROL_JOYSTICK:
            steerByJoystick(iT);
            break;
        default:
            break;
    }
    return 0;
}

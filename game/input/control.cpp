#include "input/Control.h"

#include "creatures/Weapon.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "replay/replay.h"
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

// The controller's buttons that fire: south, east, right shoulder and right trigger.
constexpr UINT FIRE_BUTTONS = JOY_BUTTON1 | JOY_BUTTON2 | JOY_BUTTON3 | JOY_BUTTON4;
constexpr UINT CRASH_RUMBLE_MS = 300;

// The controller's buttons held at the last look for presses.
UINT buttonsSeen = 0;

bool held(int virtualKey) {
    return (static_cast<std::uint16_t>(GetKeyState(virtualKey)) & 0x8000u) != 0;
}

void addMove(ControlCommand& command, int direction) {
    command.moves[command.moveCount] = direction;
    command.moveCount += 1;
}

ControlCommand sampleKeyboard() {
    ControlCommand command{};
    if (held(VK_RIGHT)) {
        addMove(command, DIRECTION_RIGHT);
    }
    if (held(VK_LEFT)) {
        addMove(command, DIRECTION_LEFT);
    }
    if (held(VK_UP)) {
        addMove(command, DIRECTION_UP);
    }
    if (held(VK_DOWN)) {
        addMove(command, DIRECTION_DOWN);
    }
    command.fire = held(VK_SPACE);
    return command;
}

ControlCommand sampleMouse() {
    ControlCommand command{};
    // A failed read leaves the pointer at home: no move.
    POINT point{MOUSE_HOME_X, MOUSE_HOME_Y};
    GetCursorPos(&point);
    if (point.x < MOUSE_HOME_X - MOUSE_DEAD_ZONE) {
        addMove(command, DIRECTION_LEFT);
    }
    if (point.x > MOUSE_HOME_X + MOUSE_DEAD_ZONE) {
        addMove(command, DIRECTION_RIGHT);
    }
    if (point.y < MOUSE_HOME_Y - MOUSE_DEAD_ZONE) {
        addMove(command, DIRECTION_UP);
    }
    if (point.y > MOUSE_HOME_Y + MOUSE_DEAD_ZONE) {
        addMove(command, DIRECTION_DOWN);
    }
    command.fire = held(VK_LBUTTON) || held(VK_RBUTTON);
    SetCursorPos(MOUSE_HOME_X, MOUSE_HOME_Y);
    return command;
}

ControlCommand sampleJoystick() {
    ControlCommand command{};
    JOYINFO joyInf{};
    // No controller, or one that cannot be read, is a centred stick with no button held.
    if (joyGetPos(JOYSTICKID1, &joyInf) != JOYERR_NOERROR) {
        return command;
    }
    if (joyInf.wXpos <= Joy_left) {
        addMove(command, DIRECTION_LEFT);
    }
    if (joyInf.wXpos >= Joy_right) {
        addMove(command, DIRECTION_RIGHT);
    }
    if (joyInf.wYpos >= Joy_down) {
        addMove(command, DIRECTION_DOWN);
    }
    if (joyInf.wYpos <= Joy_up) {
        addMove(command, DIRECTION_UP);
    }
    command.fire = (joyInf.wButtons & FIRE_BUTTONS) != 0;
    return command;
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

ControlCommand sampleControl(int method) {
    switch (method) {
        case CONTROL_KEYBOARD: return sampleKeyboard();
        case CONTROL_MOUSE: return sampleMouse();
        case CONTROL_JOYSTICK: return sampleJoystick();
        default: return ControlCommand{};
    }
}

int applyControl(const ControlCommand& command, int iT) {
    for (int i = 0; i < command.moveCount; ++i) {
        moveWeapon(command.moves[i]);
    }
    if (iT == 1 && command.fire) {
        addShot();
    }
    return 0;
}

int control(int /*con*/, int iT) { return applyControl(tickCommand(), iT); }

JoystickPresses joystickPresses() {
    if (controlMethod != CONTROL_JOYSTICK) {
        return JoystickPresses{false, false};
    }
    JOYINFO joyInf{};
    const UINT held = joyGetPos(JOYSTICKID1, &joyInf) == JOYERR_NOERROR ? joyInf.wButtons : 0;
    const UINT pressed = held & ~buttonsSeen;
    buttonsSeen = held;
    return JoystickPresses{(pressed & JOY_BUTTON_START) != 0, (pressed & JOY_BUTTON_BACK) != 0};
}

int rumbleOnCrash() {
    if (controlMethod == CONTROL_JOYSTICK && !watchingReplay()) {
        joyRumble(JOYSTICKID1, CRASH_RUMBLE_MS);
    }
    return 0;
}

// The game controller, read from the devices chosen at start. Every controller's axes are
// reported over 0 to 65535.
#include "platform/joystick.h"

#include "platform/internal/devices.h"

namespace {

constexpr UINT axisMaximum = 65535;

}  // namespace

MMRESULT joyGetDevCapsA(UINT id, JOYCAPSA* caps, UINT size) {
    // A size larger than the record is accepted, though only the fields of JOYCAPSA are written; a
    // smaller one is refused before the devices are asked.
    if (id != JOYSTICKID1 || !caps || size < sizeof(JOYCAPSA)) {
        return JOYERR_PARMS;
    }
    // Counted into a local first, so that the caller's record is filled only once a controller has
    // answered.
    UINT buttons = 0;
    if (!devices().joystickButtonCount(&buttons)) {
        return JOYERR_UNPLUGGED;
    }
    *caps = JOYCAPSA{0, axisMaximum, 0, axisMaximum, buttons};
    return JOYERR_NOERROR;
}

MMRESULT joyGetPos(UINT id, JOYINFO* info) {
    if (id != JOYSTICKID1 || !info) {
        return JOYERR_PARMS;
    }
    return devices().joystickPosition(info) ? JOYERR_NOERROR : JOYERR_UNPLUGGED;
}

MMRESULT joyRumble(UINT id, UINT milliseconds) {
    if (id != JOYSTICKID1) {
        return JOYERR_PARMS;
    }
    // Only the controller's absence is told here, as JOYERR_UNPLUGGED.
    return devices().joystickRumble(milliseconds) ? JOYERR_NOERROR : JOYERR_UNPLUGGED;
}

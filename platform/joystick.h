// The first game controller, read when asked.
#pragma once

#include "platform/wintypes.h"

constexpr MMRESULT JOYERR_NOERROR = 0;
constexpr MMRESULT JOYERR_PARMS = 165;
constexpr MMRESULT JOYERR_UNPLUGGED = 167;

constexpr UINT JOYSTICKID1 = 0;
constexpr UINT JOY_BUTTON1 = 0x0001;
constexpr UINT JOY_BUTTON2 = 0x0002;

// The reported range of the axes. The controller's axes are mapped to 0 to 65535.
struct JOYCAPSA {
    UINT wXmin, wXmax;
    UINT wYmin, wYmax;
    UINT wNumButtons;
};

struct JOYINFO {
    UINT wXpos, wYpos, wZpos;
    UINT wButtons;  // JOY_BUTTON1 | JOY_BUTTON2 while held
};

// Both fail with JOYERR_UNPLUGGED, leaving the record untouched, when no controller is
// attached; only id 0 exists.
MMRESULT joyGetDevCapsA(UINT id, JOYCAPSA* caps, UINT size);
MMRESULT joyGetPos(UINT id, JOYINFO* info);

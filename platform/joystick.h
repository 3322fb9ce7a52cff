// The game controller the game steers with, read when asked. Any pad the desktop's
// controller layer knows (by its built-in list of pads, SDL_GAMECONTROLLERCONFIG, or a
// gamecontrollerdb.txt in the program's folder or in $XDG_DATA_HOME/GrubzillaMites) is read
// by its layout, so that every such pad steers alike; any other device by its first axes,
// hat and buttons.
#pragma once

#include "platform/wintypes.h"

constexpr MMRESULT JOYERR_NOERROR = 0;
constexpr MMRESULT JOYERR_PARMS = 165;
constexpr MMRESULT JOYERR_UNPLUGGED = 167;

constexpr UINT JOYSTICKID1 = 0;
// Buttons of the position record. A pad with a known layout: button 1 is the south button
// (A, Cross), button 2 the east one (B, Circle), button 3 the right shoulder, button 4 the
// right trigger pulled past half way; Start and Back (Select, Share) are reported too. A
// device without a known layout has only buttons 1 and 2, its first two.
constexpr UINT JOY_BUTTON1 = 0x0001;
constexpr UINT JOY_BUTTON2 = 0x0002;
constexpr UINT JOY_BUTTON3 = 0x0004;
constexpr UINT JOY_BUTTON4 = 0x0008;
constexpr UINT JOY_BUTTON_START = 0x0100;
constexpr UINT JOY_BUTTON_BACK = 0x0200;

// The reported range of the axes. The controller's axes are mapped to 0 to 65535.
struct JOYCAPSA {
    UINT wXmin, wXmax;
    UINT wYmin, wYmax;
    UINT wNumButtons;
};

// wXpos and wYpos: the left stick of a known pad, else the device's axes 0 and 1, from 0
// (left, up) to 65535 (right, down). The D-pad (a known pad's, else hat 0) pushed on an
// axis puts it at that end, whatever the stick says.
struct JOYINFO {
    UINT wXpos, wYpos, wZpos;
    UINT wButtons;  // JOY_BUTTON... while held
};

// Joystick id 0 is the controller plugged in first of those attached: when it is pulled
// out, the next one takes its place, and one plugged in while none is attached is taken up
// at the next call. Both fail with JOYERR_UNPLUGGED, leaving the record untouched, when no
// controller is attached; only id 0 exists.
MMRESULT joyGetDevCapsA(UINT id, JOYCAPSA* caps, UINT size);
MMRESULT joyGetPos(UINT id, JOYINFO* info);

// Who calls: the game when the weapon crashes. Shakes the controller for `milliseconds`
// where it can rumble; nothing happens with one that cannot, or with none. The classic
// joystick interface has no such call.
MMRESULT joyRumble(UINT id, UINT milliseconds);

// Software controllers for tests of the real controller path (not the test mode): once
// attached, each is a controller plugged in like any other, which joyGetDevCapsA, joyGetPos
// and joyRumble reach as they would a device. Tests call these, and the program itself only
// for the controller that its test setting GRUBZ_TEST_PAD asks for. There is no such thing
// on the desktop the game was made for, where a test would need a real device.
#pragma once

#include <cstdint>
#include <string>

enum class VirtualPadKind {
    // A pad of the standard layout, which the controller layer knows as such: the buttons of
    // VirtualPadButton, the axes of VirtualPadAxis, and a rumble.
    Controller,
    // A device whose layout is not known: three axes, one hat, four buttons, no rumble.
    Joystick,
};

// The standard layout's buttons and axes, as a Controller numbers them.
enum VirtualPadButton {
    PAD_SOUTH,
    PAD_EAST,
    PAD_WEST,
    PAD_NORTH,
    PAD_BACK,
    PAD_GUIDE,
    PAD_START,
    PAD_LEFT_STICK,
    PAD_RIGHT_STICK,
    PAD_LEFT_SHOULDER,
    PAD_RIGHT_SHOULDER,
    PAD_DPAD_UP,
    PAD_DPAD_DOWN,
    PAD_DPAD_LEFT,
    PAD_DPAD_RIGHT,
    PAD_BUTTON_COUNT
};
enum VirtualPadAxis {
    PAD_LEFT_X,
    PAD_LEFT_Y,
    PAD_RIGHT_X,
    PAD_RIGHT_Y,
    PAD_LEFT_TRIGGER,
    PAD_RIGHT_TRIGGER,
    PAD_AXIS_COUNT
};
// The hat's directions, added up for a diagonal.
constexpr unsigned PAD_HAT_UP = 1;
constexpr unsigned PAD_HAT_RIGHT = 2;
constexpr unsigned PAD_HAT_DOWN = 4;
constexpr unsigned PAD_HAT_LEFT = 8;

// Plugs one in, its axes in the middle (triggers released) and its buttons released. Its
// number, or -1 when the controller layer cannot make one (it is then as if none were
// plugged in). The name, when given, is part of its identity (virtualPadGuid).
int attachVirtualPad(VirtualPadKind kind, const char* name = nullptr);
// An axis from -32768 (left, up, a trigger released) to 32767 (right, down, pulled fully).
void setVirtualPadAxis(int pad, int axis, int value);
void setVirtualPadButton(int pad, int button, bool held);
void setVirtualPadHat(int pad, unsigned directions);
// Pulls it out again.
void detachVirtualPad(int pad);
// The identity a line of gamecontrollerdb.txt names the device by.
std::string virtualPadGuid(int pad);

// How the pad was shaken: the rumbles started, and of the last one the times on the
// controller layer's clock, in milliseconds, when it began and ended (0 while it goes on).
struct VirtualPadRumble {
    int started = 0;
    std::uint64_t beganMs = 0, endedMs = 0;
};
VirtualPadRumble virtualPadRumble(int pad);

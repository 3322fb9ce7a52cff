// A software game controller for tests of the real controller path (not the test mode):
// once attached it is the first controller, and joyGetDevCapsA and joyGetPos report it as
// they would a plugged-in device. Tests alone call these; the game never does. There is no
// such thing on the desktop the game was made for, where a test would need a real device.
#pragma once

// Attaches the controller, with two axes centred and two buttons released. False when the
// controller layer cannot make one (it is then as if none were plugged in).
bool attachVirtualJoystick();
// The stick's position, each axis from -32768 (left, up) to 32767 (right, down).
void setVirtualJoystickAxes(int x, int y);
// Button 0 or 1 held down or released.
void setVirtualJoystickButton(int button, bool held);
// Unplugs it again; joyGetPos then fails as with no controller.
void detachVirtualJoystick();

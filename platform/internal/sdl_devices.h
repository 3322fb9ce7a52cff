// Inside the platform layer only: the parts of the SDL devices kept apart from the display
// (input_sdl.cpp, joystick_sdl.cpp), put into one table with it in display_sdl.cpp.
#pragma once

#include "platform/wintypes.h"

struct JOYINFO;

// Opens the display if it is not open yet: its devices are read only once it is.
void sdlOpenDisplay();
// Where the program's window's client area lies on the desktop, (0, 0) without a window; and
// whether a window of SDL's is that window.
POINT sdlClientOrigin();
bool sdlIsOurWindow(const void* sdlWindow);

bool sdlKeyHeld(int virtualKey);
// The pointer in real pixels from the corner of the window's client area.
POINT sdlPointer();
void sdlPlacePointer(int x, int y);
void sdlShowPointer(int showCount);
// The pointer's motion as the display reports it, for a desktop that does not let the
// program place the pointer (input.h).
void sdlNotePointerMotion(int dx, int dy);

// Starts SDL's controller layer if it has not started yet; false when it cannot.
bool sdlControllerLayerReady();
bool sdlJoystickButtonCount(UINT* buttons);
bool sdlJoystickPosition(JOYINFO* info);
bool sdlJoystickRumble(UINT milliseconds);
// Who calls: the display whenever it has waited for events or read them, and the test mode
// before each look it passes on. The next look at the controller brings the devices up to
// date first (a rumble ends on time, a controller plugged in is seen), once for the wake: the
// program is not woken for it, since SDL's own joystick polling would stop the event wait
// from sleeping.
void sdlControllersMayHaveChanged();

// The software controller that GRUBZ_TEST_PAD asks for (scripted_pad.cpp): attached when
// the controller layer starts, and set, whenever the controllers are brought up to date, to
// the last complete line of the file.
void attachScriptedPad();
void driveScriptedPad();

// Test mode: the platform without a display, sound device or controller, for unit and
// scenario tests that run the game's handlers directly. Call startHeadless before anything
// else; from then on the window is a memory surface of the given size that tests read with
// GetDC and GetPixel, input is whatever the test sets here, the clock is the test's, and
// GetMessageA never waits: it returns the next posted, paint or due timer message, with
// timers due whenever the test advances the clock's milliseconds; when none is pending it
// returns FALSE with message 0 (WM_NULL), so that a test's loop ends once all is handled.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// Calling it again starts afresh: every window, timer, pending message and input is dropped.
void startHeadless(int screenWidth, int screenHeight);

// Test mode has no sound output unless a test asks for one, naming SDL's disk or dummy
// driver (SDL_AUDIODRIVER) to record or discard what is played.
void setHeadlessSoundOutput(bool on);

// The wall clock seen by currentTimeSeconds() (clock.h).
void setHeadlessTime(std::int64_t secondsSinceEpoch);
// The level every new game starts at from now on (1 at start).
void setHeadlessStartLevel(std::uint32_t level);
// Advances the millisecond clock that timers run on.
void advanceHeadlessMilliseconds(std::uint32_t ms);

// Input seen by GetKeyState, GetCursorPos and joyGetPos; the cursor in real pixels of the
// display, which GetCursorPos maps to the logical display (display.h). The left mouse button
// (VK_LBUTTON) also presses and releases whatever lies under the cursor, as a click would.
void setHeadlessKey(int virtualKey, bool held);
void setHeadlessCursor(int x, int y);
// present false: no controller attached. `buttons` as joyGetPos reports them (joystick.h).
void setHeadlessJoystick(bool present, UINT x, UINT y, UINT buttons);
// With `on`, the controller is instead the one the real controller layer sees, so that the
// software controllers of virtual_joystick.h can be played with the game's frame headless.
// A test's ticks come without the display's waits, so every look at the controller is taken
// as the first after a wake: it sees the devices as they are now.
void useSdlControllersHeadless(bool on);

// Modal dialogs in test mode: instead of waiting for a person, DialogBoxParamA sends the
// procedure WM_INITDIALOG and then calls the responder, which plays the person's part
// (SetDlgItemTextA, then pressHeadlessButton). A dialog the responder leaves open is ended
// with -1. Without a responder the default button is pressed.
using HeadlessDialogResponder = void (*)(HWND dialog, int dialogId);
void setHeadlessDialogResponder(HeadlessDialogResponder responder);
void pressHeadlessButton(HWND dialog, int controlId);
// The key as if pressed while the dialog has the focus (VK_RETURN, VK_ESCAPE).
void pressHeadlessKey(HWND dialog, int virtualKey);
// Text (UTF-8) as if typed into the dialog's edit field, character by character, which takes
// it up to its length limit.
void typeHeadlessText(HWND dialog, const char* text);

// How much of the screen has been shown since startHeadless, as a display would be sent
// it: the bounds of the areas shown last (empty before anything was) and the pixels of every
// showing added up.
// Both in real pixels of the display.
RECT headlessLastShown();
std::uint64_t headlessShownPixels();
// A pixel of the display as shown (black before anything was, and outside it).
COLORREF headlessScreenPixel(int x, int y);
// How often the message loop has read input from the devices, waiting or not, since
// startHeadless: on a desktop every read asks the display's connection.
std::uint64_t headlessInputReads();

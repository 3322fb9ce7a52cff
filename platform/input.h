// The pointer and the held-down state of keys and mouse buttons, read when asked.
#pragma once

#include "platform/wintypes.h"

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;

// Keys pressed (WM_KEYDOWN, window.h) carry these codes, and letters and digits their own
// capital letter or digit ('P').
//
// The top bit (0x8000) of the result is set while the key or mouse button is held down.
// Only the keys above, the Pause key aside, are tracked; others read 0.
SHORT GetKeyState(int virtualKey);

// Who calls: the menu's hover test and the mouse steering. The pointer in screen pixels
// of the logical display (display.h; the window covers the screen from its top-left
// corner): the logical pixel whose block the real pointer is in, and SetCursorPos places
// it in the middle of the block. Over the window it is read from
// the window's own motion events, so a pointer just placed by any program is seen where it
// is. Where the desktop does not let a program place the pointer (Wayland), the position
// reported is the last one set by SetCursorPos plus the relative motion since then, so a
// program that re-centres the pointer every tick sees the motion of that tick.
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);

// The pointer's show counter: shown while it is 0 or more. Returns the new count.
int ShowCursor(BOOL show);

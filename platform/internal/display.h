// Inside the platform layer only: the desktop's display, as the window modules need it.
// Everything here goes to SDL, except in the test mode (headless.h), where the display is a
// memory surface, time is the test's and input comes from the test's calls.
#pragma once

#include <cstdint>

#include "platform/internal/bitmap_pixels.h"
#include "platform/wintypes.h"

// The display's size, read once.
int displayWidth();
int displayHeight();

// Milliseconds on the clock that timers run on.
std::uint64_t displayNowMs();

// The program's one window on the desktop: borderless, at (x, y), of the given size.
void displayOpenWindow(const char* title, int x, int y, int width, int height);
void displayShowWindow(bool show);
void displayCloseWindow();

// Reads the device events that have arrived and hands them to the input routing.
// With `waitMs` >= 0 it first waits up to that long for one; -1 waits without limit.
void displayPumpEvents(long long waitMs);

// One picture placed on the window; the first covers the window, later ones lie on top.
struct DisplayLayer {
    PixelView pixels;
    int x, y;
};
// Shows the layers within `area` (window coordinates).
void displayPresent(const DisplayLayer* layers, int count, RECT area);

// Text typing (for edit fields) on or off.
void displayTextInput(bool on);

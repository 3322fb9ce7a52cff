// How the game's picture meets the display: the size the game is told (the logical display)
// and the whole number by which every logical pixel is enlarged on the real one, full
// screen or in a window. Without a request the logical display is the real display and
// nothing is enlarged.
#pragma once

// The largest enlargement whose logical display is still at least 640 x 480.
constexpr int ZOOM_AUTO = 0;

// Who calls: the program entry (--zoom), before the window is made. Full screen: the
// logical display is the real one divided by `zoom` (or ZOOM_AUTO), cut to 4:3 where the
// real one is wider, so that every logical pixel shows as a square block. A zoom too large
// for the display is lowered to the largest that still gives 640 x 480.
void requestZoom(int zoom);

// Who calls: the program entry (--window), before the window is made. A framed window
// whose client area is the logical display times the enlargement: of `width` x `height`
// (cut to what whole logical pixels fill) or, with 0 x 0, the largest 640 x 480 times a
// whole number that fits the desktop's work area.
void requestWindow(int width, int height);

// Who calls: the game's program entry, before anything reaches the display. The name by
// which the desktop knows the program's window (the X11 window class, the Wayland app id),
// which its desktop entries name as StartupWMClass so that docks group the window under
// them. Without it the desktop sees the program file's name.
void setDesktopId(const char* id);

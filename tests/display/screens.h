// The game's screens opened headless at a display size, and what they show: the window's
// picture with its buttons on top, read pixel by pixel, and a hash of it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi.h"
#include "platform/window.h"

namespace screens {

// The window's logical picture as the screen shows it: the window's surface with its
// buttons on top.
struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};
Picture windowPicture(HWND hwnd);
std::uint64_t hashOf(const Picture& picture);

// The game's main window, opened afresh at a display of that size with the game's own
// pictures, its wall clock held, in a folder of its own; with the zoom asked for unless it
// is NO_ZOOM.
constexpr int NO_ZOOM = -1;
HWND openGame(int displayWidth, int displayHeight, int zoom = NO_ZOOM);
// One 50 ms tick, and the repaints and presents it asked for.
void tickAndShow(HWND hwnd, int ticks = 1);
// START pressed, then `ticks` ticks of the get-ready banner.
void startGame(HWND hwnd, int ticks);
// Ticked on (from the get-ready banner) until play has gone on for `ticks` ticks.
void playFor(HWND hwnd, int ticks);

}  // namespace screens

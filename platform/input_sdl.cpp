// Keys, mouse buttons and the pointer on the desktop, through SDL.
#include <SDL.h>

#include <cstring>

#include "platform/input.h"
#include "platform/internal/sdl_devices.h"

namespace {

int shown = 0;
// Where the desktop refuses to place the pointer, the position is made up of the last one
// set and the motion since.
bool pointerPlacedByUs = false;
bool warpRefused = false;
int setX = 0, setY = 0;
int movedX = 0, movedY = 0;

SDL_Scancode scancodeOf(int virtualKey) {
    switch (virtualKey) {
        case VK_LEFT: return SDL_SCANCODE_LEFT;
        case VK_RIGHT: return SDL_SCANCODE_RIGHT;
        case VK_UP: return SDL_SCANCODE_UP;
        case VK_DOWN: return SDL_SCANCODE_DOWN;
        case VK_SPACE: return SDL_SCANCODE_SPACE;
        case VK_RETURN: return SDL_SCANCODE_RETURN;
        case VK_ESCAPE: return SDL_SCANCODE_ESCAPE;
        default: return SDL_SCANCODE_UNKNOWN;
    }
}

bool desktopRefusesWarp() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return warpRefused || (driver && std::strcmp(driver, "wayland") == 0);
}

// SDL's pointer position for the whole desktop is, under X, a cache that only raw device
// motion renews: a pointer placed by a warp (another program's, such as an input tool or a
// remote desktop, or our own) would be reported where it was seen last. Over our window,
// the window's own motion events, which every kind of move sends, keep the position
// current; the message loop reads them in before every timer event, so that a move made
// before the tick counts. Positions are from the corner of our window's client area.
POINT pointerNow() {
    const POINT client = sdlClientOrigin();
    if (SDL_Window* over = SDL_GetMouseFocus()) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        if (sdlIsOurWindow(over)) {
            return POINT{x, y};
        }
        int left = 0, top = 0;
        SDL_GetWindowPosition(over, &left, &top);
        return POINT{left + x - client.x, top + y - client.y};
    }
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return POINT{x - client.x, y - client.y};
}

void applyPointerVisibility() {
    SDL_ShowCursor(shown >= 0 ? SDL_ENABLE : SDL_DISABLE);
    // With a desktop that keeps the pointer to itself, a hidden pointer is locked to the
    // window so that its motion keeps coming however far it goes.
    if (desktopRefusesWarp()) {
        SDL_SetRelativeMouseMode(shown < 0 ? SDL_TRUE : SDL_FALSE);
    }
}

}  // namespace

void sdlNotePointerMotion(int dx, int dy) {
    movedX += dx;
    movedY += dy;
}

bool sdlKeyHeld(int virtualKey) {
    sdlOpenDisplay();
    if (virtualKey == VK_LBUTTON || virtualKey == VK_RBUTTON) {
        Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
        Uint32 mask = virtualKey == VK_LBUTTON ? SDL_BUTTON_LMASK : SDL_BUTTON_RMASK;
        return (buttons & mask) != 0;
    }
    SDL_Scancode code = scancodeOf(virtualKey);
    if (code == SDL_SCANCODE_UNKNOWN) {
        return false;
    }
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    if (!keys || code >= count) {
        return false;
    }
    if (virtualKey == VK_RETURN && SDL_SCANCODE_KP_ENTER < count && keys[SDL_SCANCODE_KP_ENTER]) {
        return true;
    }
    return keys[code] != 0;
}

POINT sdlPointer() {
    sdlOpenDisplay();
    if (desktopRefusesWarp() && pointerPlacedByUs) {
        return POINT{setX + movedX, setY + movedY};
    }
    return pointerNow();
}

void sdlPlacePointer(int x, int y) {
    sdlOpenDisplay();
    pointerPlacedByUs = true;
    setX = x;
    setY = y;
    movedX = 0;
    movedY = 0;
    // Only the desktop's own refusal counts: reading the pointer back right after the warp
    // would ask the desktop-wide position, which under X is the stale cache described above.
    const POINT client = sdlClientOrigin();
    if (!desktopRefusesWarp() && SDL_WarpMouseGlobal(client.x + x, client.y + y) != 0) {
        warpRefused = true;
        applyPointerVisibility();
    }
}

void sdlShowPointer(int showCount) {
    sdlOpenDisplay();
    shown = showCount;
    applyPointerVisibility();
}

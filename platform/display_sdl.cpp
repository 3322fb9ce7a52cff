// The devices through SDL: the desktop's size, the program's borderless window, showing
// composed pictures in it, turning SDL's events into input for the window modules, and the
// clocks; with the keys, pointer and controller of input_sdl.cpp and joystick_sdl.cpp, the
// table of the SDL devices.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/input.h"
#include "platform/internal/devices.h"
#include "platform/internal/dialog_window.h"
#include "platform/internal/sdl_devices.h"
#include "platform/internal/window_internal.h"

namespace {

constexpr int VK_F4 = 0x73;

bool videoReady = false;
int desktopWidth = 640, desktopHeight = 480;
SDL_Window* window = nullptr;
// The window surface whose memory the program's window draws into, and its size.
SDL_Surface* lentSurface = nullptr;

// The program's window gets its own memory back before SDL makes the window surface anew.
void takeBackFramebuffer() {
    if (lentSurface) {
        framebufferLost();
        lentSurface = nullptr;
    }
}

[[noreturn]] void giveUp(const char* what) {
    std::fprintf(stderr, "GrubzMites: %s: %s\n", what, SDL_GetError());
    std::exit(1);
}

// SDL falls back on drivers that show nothing (off-screen, dummy) when no desktop can be
// reached; the game would then run unseen until killed. Those serve only when asked for by
// name in SDL_VIDEODRIVER, as tests do.
void chooseOnlyVisibleDrivers() {
    if (videoDriverNamed()) {
        return;
    }
    std::string visible;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (std::strcmp(name, "offscreen") != 0 && std::strcmp(name, "dummy") != 0 &&
            std::strcmp(name, "evdev") != 0) {
            visible += (visible.empty() ? "" : ",") + std::string(name);
        }
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, visible.c_str());
}

void openDisplay() {
    if (videoReady) {
        return;
    }
    chooseOnlyVisibleDrivers();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr,
                     "GrubzMites: cannot open the display: %s (check that DISPLAY names a running "
                     "X server, or WAYLAND_DISPLAY a Wayland desktop)\n",
                     SDL_GetError());
        std::exit(1);
    }
    // Under X the window's pixels go straight to the server; a renderer in between would
    // start a software 3D pipeline, with a thread per processor, for what is a plain copy.
    // Other desktops (Wayland) have no such direct way and keep SDL's choice.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        desktopWidth = mode.w;
        desktopHeight = mode.h;
    }
    // Typing is switched on only while an edit field wants it.
    SDL_StopTextInput();
    videoReady = true;
}

int virtualKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return VK_RETURN;
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_SPACE: return VK_SPACE;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_UP: return VK_UP;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_F4: return VK_F4;
        // Letters and digits by their own codes, as on Windows: a key that ends a replay.
        default:
            if (key >= SDLK_a && key <= SDLK_z) {
                return 'A' + static_cast<int>(key - SDLK_a);
            }
            if (key >= SDLK_0 && key <= SDLK_9) {
                return '0' + static_cast<int>(key - SDLK_0);
            }
            return 0;
    }
}

// The game's texts are Latin-1; characters beyond it cannot be typed.
std::string latin1FromUtf8(const char* utf8) {
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
        unsigned code;
        int extra;
        if (*p < 0x80) {
            code = *p;
            extra = 0;
        } else if ((*p & 0xE0) == 0xC0) {
            code = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            code = *p & 0x0F;
            extra = 2;
        } else {
            code = *p & 0x07;
            extra = 3;
        }
        ++p;
        for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) {
            code = (code << 6) | (*p & 0x3F);
        }
        if (extra == 0 && code <= 0xFF) {
            out.push_back(static_cast<char>(code));
        }
    }
    return out;
}

POINT windowOrigin() {
    HWND top = topLevelWindow();
    return top ? POINT{top->x, top->y} : POINT{0, 0};
}

void handle(const SDL_Event& event) {
    POINT o = windowOrigin();
    switch (event.type) {
        case SDL_QUIT: routeCloseRequest(); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                routeCloseRequest();
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_SHOWN ||
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    takeBackFramebuffer();
                }
                markScreenChanged();
            }
            break;
        case SDL_MOUSEMOTION:
            sdlNotePointerMotion(event.motion.xrel, event.motion.yrel);
            routeMouseMotion(event.motion.x + o.x, event.motion.y + o.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                routeMouseButton(event.type == SDL_MOUSEBUTTONDOWN, event.button.x + o.x,
                                 event.button.y + o.y);
            }
            break;
        case SDL_KEYDOWN:
            if (int vk = virtualKeyOf(event.key.keysym.sym)) {
                routeKeyDown(vk, (event.key.keysym.mod & KMOD_ALT) != 0);
            }
            break;
        case SDL_TEXTINPUT: routeText(latin1FromUtf8(event.text.text)); break;
        default: break;
    }
}

int displayWidth() {
    openDisplay();
    return desktopWidth;
}

int displayHeight() {
    openDisplay();
    return desktopHeight;
}

std::uint64_t nowMs() { return SDL_GetTicks64(); }

std::int64_t wallSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

void openWindow(const char* title, int x, int y, int width, int height) {
    openDisplay();
    // A borderless window of the display's size at its corner covers the screen with or
    // without a window manager, which a desktop full-screen mode would need.
    window =
        SDL_CreateWindow(title, x, y, width, height, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!window) {
        giveUp("cannot create the window");
    }
}

void showWindow(bool show) {
    if (!window) {
        return;
    }
    if (show) {
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
    } else {
        SDL_HideWindow(window);
    }
}

void closeWindow() {
    takeBackFramebuffer();
    if (window) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
}

void handleEvents(long long waitMs) {
    openDisplay();
    SDL_Event event;
    int got;
    if (waitMs < 0) {
        got = SDL_WaitEvent(&event);
    } else if (waitMs > 0) {
        got = SDL_WaitEventTimeout(&event, static_cast<int>(std::min<long long>(waitMs, INT_MAX)));
    } else {
        got = SDL_PollEvent(&event);
    }
    while (got) {
        handle(event);
        got = SDL_PollEvent(&event);
    }
}

std::uint32_t* framebuffer(int width, int height) {
    if (!window) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    // The pixel layout of our colour bitmaps is SDL's RGB888: 0x00RRGGBB words.
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888 || surface->w != width ||
        surface->h != height || surface->pitch != width * 4 || SDL_MUSTLOCK(surface)) {
        return nullptr;
    }
    lentSurface = surface;
    return static_cast<std::uint32_t*>(surface->pixels);
}

void present(const DisplayLayer* layers, int count, RECT area) {
    if (!window) {
        return;
    }
    if (lentSurface) {
        // A window of another size would get a new surface, and the old one go.
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w != lentSurface->w || h != lentSurface->h) {
            takeBackFramebuffer();
        }
    }
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) {
        return;
    }
    SDL_Rect shown{area.left, area.top, area.right - area.left, area.bottom - area.top};
    SDL_Rect whole{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&shown, &whole, &shown)) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        const PixelView& v = layers[i].pixels;
        if (v.pixels == target->pixels) {
            continue;
        }
        SDL_Rect place{layers[i].x, layers[i].y, v.width, v.height};
        SDL_Rect part;
        if (!SDL_IntersectRect(&place, &shown, &part)) {
            continue;
        }
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            v.pixels, v.width, v.height, 32, v.stride * 4, SDL_PIXELFORMAT_RGB888);
        if (!source) {
            continue;
        }
        SDL_Rect from{part.x - place.x, part.y - place.y, part.w, part.h};
        SDL_BlitSurface(source, &from, target, &part);
        SDL_FreeSurface(source);
    }
    SDL_UpdateWindowSurfaceRects(window, &shown, 1);
}

void textInput(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void pumpEvents() { handleEvents(0); }

bool waitForEvents(long long waitMs) {
    handleEvents(waitMs);
    return true;
}

bool soundOutput() { return true; }

void runModalDialog(HWND dialog, int /*id*/) { runModalLoop(dialog); }

}  // namespace

void sdlOpenDisplay() { openDisplay(); }

const Devices sdlDevices{
    .displayWidth = displayWidth,
    .displayHeight = displayHeight,
    .nowMs = nowMs,
    .wallSeconds = wallSeconds,
    .openWindow = openWindow,
    .showWindow = showWindow,
    .closeWindow = closeWindow,
    .present = present,
    .framebuffer = framebuffer,
    .textInput = textInput,
    .pumpEvents = pumpEvents,
    .waitForEvents = waitForEvents,
    .keyHeld = sdlKeyHeld,
    .pointer = sdlPointer,
    .placePointer = sdlPlacePointer,
    .showPointer = sdlShowPointer,
    .joystickButtonCount = sdlJoystickButtonCount,
    .joystickPosition = sdlJoystickPosition,
    .soundOutput = soundOutput,
    .runModalDialog = runModalDialog,
    .startLevel = startLevelSetting,
};

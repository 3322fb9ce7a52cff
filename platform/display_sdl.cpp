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
#include <vector>

#include "platform/input.h"
#include "platform/internal/devices.h"
#include "platform/internal/dialog_window.h"
#include "platform/internal/logical_display.h"
#include "platform/internal/scaled_present.h"
#include "platform/internal/sdl_devices.h"
#include "platform/internal/window_internal.h"
#include "platform/internal/x11_present.h"

namespace {

constexpr int VK_F4 = 0x73;

bool videoReady = false;
int desktopWidth = 640, desktopHeight = 480;
SDL_Window* window = nullptr;
// The window surface whose memory the program's window draws into, and its size.
SDL_Surface* lentSurface = nullptr;
// The logical size of the program's window, and whether the window's surface is new (made
// or resized), so that the black around the picture is still to be drawn.
int logicalWidth = 0, logicalHeight = 0;
bool surfaceIsNew = true;
// Where the window surface's pixels are not laid out as our colour bitmaps, the picture is
// enlarged into this and copied over.
SDL_Surface* staging = nullptr;
// What the window surface (or the staging surface) shows, and the memory it was shown in.
ShownPicture shown;
const void* shownPixels = nullptr;
// A full-screen window opens as a borderless window covering the display and takes the
// desktop's full-screen state once its first picture is on the screen: SDL waits up to a
// tenth of a second for the window manager when a shown window goes full screen, and that
// wait would otherwise come before the first picture.
bool fullScreenDue = false;
bool picturePresented = false;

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
    // SDL names the window to the desktop from these, read as the display opens.
    if (const char* id = displayRequest().desktopId) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", id, 1);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", id, 1);
    }
    // Full screen stays up when another window takes the focus, as the game's window always
    // did; the game decides itself what losing the focus means.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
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
        case SDLK_PAUSE: return VK_PAUSE;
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

// The picture enlarged as far as the window's client area allows, in its middle.
void placeThePicture() {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    setPlacement(placementFor(w, h, logicalWidth, logicalHeight));
    surfaceIsNew = true;
}

// The framed window: the logical display enlarged by the plan's whole number, in the middle
// of the desktop.
void becomeWindow() {
    const int zoom = displayPlan().windowZoom;
    SDL_SetWindowFullscreen(window, 0);
    // A window that opened full screen was borderless until then.
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, logicalWidth * zoom, logicalHeight * zoom);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Full screen as the desktop knows it (_NET_WM_STATE_FULLSCREEN under X): above the other
// windows, the picture enlarged by the largest whole number that fits.
void becomeFullScreen() { SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP); }

void switchTo(bool fullScreen) {
    takeBackFramebuffer();
    if (fullScreen) {
        becomeFullScreen();
    } else {
        becomeWindow();
    }
    placeThePicture();
    markScreenChanged();
    framebufferReady();
}

// Alt+Enter and F11, in every state: the same logical display, in a window or full screen.
void switchFullScreen() {
    if (!window) {
        return;
    }
    const bool full = fullScreenDue || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    fullScreenDue = false;
    switchTo(!full);
}

void enterDueFullScreen() {
    if (fullScreenDue && picturePresented) {
        fullScreenDue = false;
        switchTo(true);
    }
}

bool switchesFullScreen(const SDL_KeyboardEvent& key) {
    const SDL_Keycode k = key.keysym.sym;
    return !key.repeat && (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) &&
                                             (key.keysym.mod & KMOD_ALT) != 0));
}

void handle(const SDL_Event& event) {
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
                    placeThePicture();
                    framebufferReady();
                }
                // What the window showed is gone, the black around the picture too.
                shown.known = false;
                surfaceIsNew = true;
                markScreenChanged();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                       event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                routeActivation(false);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                routeActivation(true);
            }
            break;
        case SDL_MOUSEMOTION:
            sdlNotePointerMotion(event.motion.xrel, event.motion.yrel);
            routeMouseMotion(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                routeMouseButton(event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
            }
            break;
        case SDL_KEYDOWN:
            if (switchesFullScreen(event.key)) {
                switchFullScreen();
            } else if (int vk = virtualKeyOf(event.key.keysym.sym)) {
                routeKeyDown(vk, (event.key.keysym.mod & KMOD_ALT) != 0, event.key.repeat != 0);
            }
            break;
        case SDL_TEXTINPUT: routeText(event.text.text); break;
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

void workArea(int* width, int* height) {
    openDisplay();
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        *width = usable.w;
        *height = usable.h;
    } else {
        *width = desktopWidth;
        *height = desktopHeight;
    }
}

std::uint64_t nowMs() { return SDL_GetTicks64(); }

std::int64_t wallSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

void openWindow(const char* title, int x, int y, int width, int height) {
    openDisplay();
    logicalWidth = width;
    logicalHeight = height;
    const DisplayPlan& plan = displayPlan();
    const int zoom = plan.windowed ? plan.windowZoom : 1;
    // Full screen the window covers the display from its corner, also where no window
    // manager reads the desktop's full-screen state.
    const bool covers = !plan.windowed && (width != desktopWidth || height != desktopHeight);
    window = SDL_CreateWindow(title, plan.windowed ? SDL_WINDOWPOS_CENTERED : (covers ? 0 : x),
                              plan.windowed ? SDL_WINDOWPOS_CENTERED : (covers ? 0 : y),
                              covers ? desktopWidth : width * zoom,
                              covers ? desktopHeight : height * zoom,
                              SDL_WINDOW_HIDDEN | (plan.windowed ? 0 : SDL_WINDOW_BORDERLESS));
    if (!window) {
        giveUp("cannot create the window");
    }
    fullScreenDue = !plan.windowed;
    picturePresented = false;
    placeThePicture();
}

void showWindow(bool show) {
    if (!window) {
        return;
    }
    // Showing the window may make its surface anew.
    takeBackFramebuffer();
    if (show) {
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
        framebufferReady();
    } else {
        SDL_HideWindow(window);
    }
}

void closeWindow() {
    takeBackFramebuffer();
    if (staging) {
        SDL_FreeSurface(staging);
        staging = nullptr;
    }
    if (window) {
        forgetX11Window(window);
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    fullScreenDue = false;
}

// Reads what the display has sent, waiting up to waitMs for something to come. Reading it in
// brings in everything that has arrived, so the rest is taken from SDL's queue without
// reading the display's connection again.
void handleEvents(long long waitMs) {
    openDisplay();
    enterDueFullScreen();
    SDL_Event event;
    int got;
    if (waitMs < 0) {
        got = SDL_WaitEvent(&event);
    } else if (waitMs > 0) {
        got = SDL_WaitEventTimeout(&event, static_cast<int>(std::min<long long>(waitMs, INT_MAX)));
    } else {
        SDL_PumpEvents();
        got = SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    while (got > 0) {
        handle(event);
        got = SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    sdlControllersMayHaveChanged();
}

std::uint32_t* framebuffer(int width, int height) {
    if (!window) {
        return nullptr;
    }
    // An enlarged window's surface is not the window's size (and under X is never made).
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w != width || h != height) {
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

// The window surface as our colour bitmaps lay out their pixels: the surface itself when it
// is laid out so, else the staging surface of its size.
SDL_Surface* pictureSurface(SDL_Surface* target) {
    if (target->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(target)) {
        return target;
    }
    if (staging && (staging->w != target->w || staging->h != target->h)) {
        SDL_FreeSurface(staging);
        staging = nullptr;
    }
    if (!staging) {
        staging =
            SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_RGB888);
    }
    return staging;
}

void present(const DisplayLayer* layers, int count, const RECT* areas, int areaCount) {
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
    const Placement placement = currentPlacement();
    // Enlarged, the X server does the enlarging: no window surface of real pixels at all.
    if (placement.zoom > 1 && !lentSurface &&
        enlargeOnX11(window, layers, count, areas, areaCount, logicalWidth, logicalHeight,
                     placement, shown)) {
        picturePresented = true;
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window);
    SDL_Surface* picture = target ? pictureSurface(target) : nullptr;
    if (!picture) {
        return;
    }
    const PixelView view{static_cast<std::uint32_t*>(picture->pixels), picture->w, picture->h,
                         picture->pitch / 4};
    // SDL makes the surface anew when the window is shown, resized or switched.
    if (view.pixels != shownPixels) {
        surfaceIsNew = true;
        shownPixels = view.pixels;
    }
    const bool clearFirst = surfaceIsNew && !lentSurface;
    if (clearFirst) {
        clearToBlack(view);
        shown.known = false;
    }
    surfaceIsNew = false;
    std::vector<SDL_Rect> updates;
    for (int i = 0; i < areaCount; ++i) {
        if (lentSurface) {
            const RECT r = presentScaled(layers, count, areas[i], placement, view);
            updates.push_back(SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top});
            continue;
        }
        for (const RECT& r : presentChanged(layers, count, areas[i], logicalWidth, logicalHeight,
                                            placement, view, shown)) {
            updates.push_back(SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top});
        }
    }
    if (clearFirst) {
        updates.assign(1, SDL_Rect{0, 0, target->w, target->h});
    }
    updates.erase(std::remove_if(updates.begin(), updates.end(),
                                 [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }),
                  updates.end());
    if (updates.empty()) {
        return;
    }
    if (picture != target) {
        for (SDL_Rect part : updates) {
            SDL_BlitSurface(picture, &part, target, &part);
        }
    }
    // Only these parts go to the display, each a request of its own.
    const int parts = static_cast<int>(updates.size());
    if (!putPartsToX11(window, target, updates.data(), parts)) {
        SDL_UpdateWindowSurfaceRects(window, updates.data(), parts);
    }
    picturePresented = true;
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

bool sleepMs(long long ms) {
    SDL_Delay(static_cast<Uint32>(std::clamp<long long>(ms, 0, INT_MAX)));
    return true;
}

bool soundOutput() { return true; }

void runModalDialog(HWND dialog, int /*id*/) { runModalLoop(dialog); }

}  // namespace

void sdlOpenDisplay() { openDisplay(); }

POINT sdlClientOrigin() {
    int x = 0;
    int y = 0;
    if (window) {
        SDL_GetWindowPosition(window, &x, &y);
    }
    return POINT{x, y};
}

bool sdlIsOurWindow(const void* over) { return over != nullptr && over == window; }

const Devices sdlDevices{
    .displayWidth = displayWidth,
    .displayHeight = displayHeight,
    .workArea = workArea,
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
    .sleepMs = sleepMs,
    .keyHeld = sdlKeyHeld,
    .pointer = sdlPointer,
    .placePointer = sdlPlacePointer,
    .showPointer = sdlShowPointer,
    .joystickButtonCount = sdlJoystickButtonCount,
    .joystickPosition = sdlJoystickPosition,
    .joystickRumble = sdlJoystickRumble,
    .soundOutput = soundOutput,
    .runModalDialog = runModalDialog,
    .startLevel = startLevelSetting,
};

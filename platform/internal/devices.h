// Inside the platform layer only: every device the facilities reach, behind one table with
// two implementations, chosen once when the program (or a test) starts: the desktop through
// SDL, or the test mode (headless.h), where the display is only memory, the clocks are the
// test's and input comes from the test's calls.
#pragma once

#include <cstdint>

#include "platform/internal/bitmap_pixels.h"
#include "platform/wintypes.h"

struct JOYINFO;

// One picture placed on the window; the first covers the window, later ones lie on top.
struct DisplayLayer {
    PixelView pixels;
    int x, y;
};

struct Devices {
    // The real display's size, read once, and its work area: the part that the desktop's
    // panels leave to windows.
    int (*displayWidth)();
    int (*displayHeight)();
    void (*workArea)(int* width, int* height);
    // Milliseconds on the clock that timers run on, and the wall clock in seconds.
    std::uint64_t (*nowMs)();
    std::int64_t (*wallSeconds)();

    // The program's one window on the desktop, showing a window surface of the given
    // logical size at logical (x, y) as the display plan says (logical_display.h); the
    // display sets the placement of the picture in it.
    void (*openWindow)(const char* title, int x, int y, int width, int height);
    void (*showWindow)(bool show);
    void (*closeWindow)();
    // Shows the layers within the `areaCount` areas (logical window coordinates, apart from
    // each other or not), enlarged by the placement, and has the display update those parts
    // only. A layer whose pixels are the window's picture on the screen itself (framebuffer)
    // is there already.
    void (*present)(const DisplayLayer* layers, int count, const RECT* areas, int areaCount);
    // The memory of the window's picture on the screen, when it is laid out as a colour
    // bitmap of the window's size is (0x00RRGGBB, rows of exactly `width` pixels), so that
    // the window can draw straight into it instead of into a copy; null otherwise. Before
    // the memory goes (the window is shown, changes size or closes) the display calls
    // framebufferLost, and framebufferReady once it has memory to lend again
    // (window_internal.h).
    std::uint32_t* (*framebuffer)(int width, int height);
    // Text typing (for edit fields) on or off.
    void (*textInput)(bool on);

    // Reads the device events that have arrived and hands them to the input routing.
    void (*pumpEvents)();
    // Waits up to `waitMs` (-1 without limit) for an event and hands over what came.
    // False when nothing will ever come without the caller's doing (the test mode): a
    // message loop then returns instead of waiting.
    bool (*waitForEvents)(long long waitMs);
    // Sleeps `ms` without reading the devices: what arrives meanwhile waits in them. False
    // in the test mode, as waitForEvents.
    bool (*sleepMs)(long long ms);

    // Keys and mouse buttons by virtual-key code, the pointer in real pixels from the
    // corner of the window's client area (of the display, full screen), and its visibility
    // by the show count (shown from 0 up).
    bool (*keyHeld)(int virtualKey);
    POINT (*pointer)();
    void (*placePointer)(int x, int y);
    void (*showPointer)(int showCount);

    // The controller steered with (joystick.h): false when none is attached.
    bool (*joystickButtonCount)(UINT* buttons);
    bool (*joystickPosition)(JOYINFO* info);
    // Shakes it for a while; false when none is attached (true also when it cannot shake).
    bool (*joystickRumble)(UINT milliseconds);

    // Whether the sound output may be opened at all.
    bool (*soundOutput)();

    // Runs the modal dialog `id` until it is ended.
    void (*runModalDialog)(HWND dialog, int id);

    // The level a new game starts at: 1 unless a test asks for another.
    std::uint32_t (*startLevel)();
};

// The devices chosen at start.
const Devices& devices();

// The two implementations.
extern const Devices sdlDevices;
extern const Devices headlessDevices;
// The test mode's choice, made by startHeadless (headless.h) before anything else;
// otherwise the first use of a device chooses SDL.
void useHeadlessDevices();

// Read with the choice: the sound font named by GRUBZ_SOUNDFONT (null when none is named),
// whether SDL_VIDEODRIVER names the display's driver, the start level GRUBZ_START_LEVEL
// asks for (1 unless it is a whole number from 1 on that fits 32 bits), and the file that
// GRUBZ_TEST_PAD names for a software controller to be driven from (null when none is).
const char* soundfontSetting();
bool videoDriverNamed();
std::uint32_t startLevelSetting();
const char* padScriptSetting();
// The file GRUBZ_FRAME_LOG names (null when none is named), and whether GRUBZ_FRAME_STEP is
// set beside it.
const char* frameLogSetting();
bool frameStepSetting();
// The file GRUBZ_TICK_LOG names (null when none is named).
const char* tickLogSetting();

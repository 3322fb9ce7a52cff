// The test mode: a display that is only memory, a clock that moves when the test says so,
// and input that the test sets.
#include "platform/headless.h"

#include <cstring>

#include "platform/internal/devices.h"
#include "platform/internal/dialog_window.h"
#include "platform/internal/gdi_objects.h"
#include "platform/internal/headless_state.h"
#include "platform/internal/logical_display.h"
#include "platform/internal/scaled_present.h"
#include "platform/internal/sdl_devices.h"
#include "platform/internal/window_internal.h"
#include "platform/joystick.h"
#include "platform/utf8.h"

// Replaces the display, clock and input devices with one state in memory. The platform reaches it
// through the functions in the headlessDevices table, while tests change and read the same state
// through the functions after it. A showing is scaled into the state's screen, where single pixels
// can be read back. Mouse changes are stored and then routed on to the windows, and dialog input
// is sent as messages. startHeadless resets all of it, so settings made before that call are lost.
HeadlessState& headlessState() {
    static HeadlessState state;
    return state;
}

namespace {

int displayWidth() { return headlessState().width; }
int displayHeight() { return headlessState().height; }
void workArea(int* width, int* height) {
    *width = headlessState().width;
    *height = headlessState().height;
}
std::uint64_t nowMs() { return headlessState().ms; }
std::int64_t wallSeconds() { return headlessState().time; }
void openWindow(const char*, int, int, int, int) {}
void showWindow(bool) {}
void closeWindow() {}
// The screen's memory gets what a display would, and how much it was sent is counted.
void present(const DisplayLayer* layers, int count, const RECT* areas, int areaCount) {
    HeadlessState& s = headlessState();
    const std::size_t pixels =
        static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
    // The screen is allocated by the first showing, and starts again black if its size no longer
    // fits.
    if (s.screen.size() != pixels) {
        s.screen.assign(pixels, 0);
    }
    const PixelView screen{s.screen.data(), s.width, s.height, s.width};
    const Placement placement = currentPlacement();
    RECT shownNow{0, 0, 0, 0};
    for (int i = 0; i < areaCount; ++i) {
        const RECT shown = presentScaled(layers, count, areas[i], placement, screen);
        // The bounds can span pixels that were not shown, while the count adds up each area. Two
        // 10 by 10 areas in opposite corners of a 100 by 100 screen give bounds of the full screen
        // but a count of 200; overlapping areas count twice.
        joinRect(shownNow, shown);
        s.shownPixels += static_cast<std::uint64_t>(shown.right - shown.left) *
                         static_cast<std::uint64_t>(shown.bottom - shown.top);
    }
    s.lastShown = shownNow;
}
// The test mode's window keeps its own picture, which tests read.
std::uint32_t* framebuffer(int, int) { return nullptr; }
void textInput(bool) {}
// Input is what the test sets; reading it is only counted.
void pumpEvents() { ++headlessState().inputReads; }
bool waitForEvents(long long) {
    ++headlessState().inputReads;
    return false;
}
// Returns at once and leaves the clock alone; only advanceHeadlessMilliseconds moves it.
bool sleepMs(long long) { return false; }

bool keyHeld(int virtualKey) {
    return virtualKey >= 0 && virtualKey < 256 && headlessState().keys[virtualKey];
}

POINT pointer() { return POINT{headlessState().cursorX, headlessState().cursorY}; }

// Unlike setHeadlessCursor, this only stores the position and routes no mouse motion.
void placePointer(int x, int y) {
    headlessState().cursorX = x;
    headlessState().cursorY = y;
}

void showPointer(int) {}

bool joystickButtonCount(UINT* buttons) {
    if (headlessState().sdlControllers) {
        sdlControllersMayHaveChanged();
        return sdlJoystickButtonCount(buttons);
    }
    // The made-up controller has two buttons; when it is absent, the caller's variable is left
    // untouched.
    if (!headlessState().joystickPresent) {
        return false;
    }
    *buttons = 2;
    return true;
}

bool joystickPosition(JOYINFO* info) {
    const HeadlessState& s = headlessState();
    if (s.sdlControllers) {
        sdlControllersMayHaveChanged();
        return sdlJoystickPosition(info);
    }
    if (!s.joystickPresent) {
        return false;
    }
    *info = JOYINFO{s.joystickX, s.joystickY, 0, s.joystickButtons};
    return true;
}

bool joystickRumble(UINT milliseconds) {
    const HeadlessState& s = headlessState();
    if (s.sdlControllers) {
        sdlControllersMayHaveChanged();
        return sdlJoystickRumble(milliseconds);
    }
    // The made-up controller has nothing to shake.
    return s.joystickPresent;
}

bool soundOutput() { return headlessState().soundOutput; }

std::uint32_t startLevel() { return headlessState().startLevel; }

// Instead of waiting for a person: what is pending is handled, the test's responder plays
// the person's part (or the default button is pressed), and what that set off is handled.
void runModalDialog(HWND dialog, int id) {
    runModalLoop(dialog);
    // Handling the pending messages may already have closed the dialog, and then there is nothing
    // left to answer.
    if (dialogStillOpen(dialog)) {
        HeadlessDialogResponder responder = headlessState().responder;
        if (responder) {
            responder(dialog, id);
        } else {
            pressDefaultButton(dialog);
        }
    }
    runModalLoop(dialog);
}

}  // namespace

// C++ wants designated initialisers in the order of the struct's fields, so a new function goes
// where its field stands in Devices.
const Devices headlessDevices{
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
    .keyHeld = keyHeld,
    .pointer = pointer,
    .placePointer = placePointer,
    .showPointer = showPointer,
    .joystickButtonCount = joystickButtonCount,
    .joystickPosition = joystickPosition,
    .joystickRumble = joystickRumble,
    .soundOutput = soundOutput,
    .runModalDialog = runModalDialog,
    .startLevel = startLevel,
};

void startHeadless(int screenWidth, int screenHeight) {
    useHeadlessDevices();
    resetWindowSystem();
    clearMessageQueue();
    clearWindowDcs();
    forgetModalDialogs();
    resetLogicalDisplay();
    HeadlessState& s = headlessState();
    // Assigning a fresh state also drops the responder, the start level and the controller
    // settings. The size has to be set afterwards, or it would be wiped too.
    s = HeadlessState{};
    s.width = screenWidth;
    s.height = screenHeight;
}

void setHeadlessSoundOutput(bool on) { headlessState().soundOutput = on; }

RECT headlessLastShown() { return headlessState().lastShown; }

std::uint64_t headlessShownPixels() { return headlessState().shownPixels; }

COLORREF headlessScreenPixel(int x, int y) {
    const HeadlessState& s = headlessState();
    if (x < 0 || y < 0 || x >= s.width || y >= s.height || s.screen.empty()) {
        return 0;
    }
    const std::uint32_t c =
        s.screen[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) +
                 static_cast<std::size_t>(x)];
    // The screen holds 0x00RRGGBB, a COLORREF has red in its lowest byte: 0x00FF8000 comes back as
    // 0x000080FF.
    return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

std::uint64_t headlessInputReads() { return headlessState().inputReads; }

void setHeadlessTime(std::int64_t secondsSinceEpoch) { headlessState().time = secondsSinceEpoch; }

void setHeadlessStartLevel(std::uint32_t level) { headlessState().startLevel = level; }

void advanceHeadlessMilliseconds(std::uint32_t ms) { headlessState().ms += ms; }

void setHeadlessKey(int virtualKey, bool held) {
    HeadlessState& s = headlessState();
    if (virtualKey < 0 || virtualKey > 255) {
        return;
    }
    // The old value is kept so that only a change is routed: setting the button as held twice
    // gives one press. The new value is stored first, so that a handler asking for the key sees
    // it.
    bool was = s.keys[virtualKey];
    s.keys[virtualKey] = held;
    // The left mouse button also clicks what lies under the pointer, as the real one does.
    if (virtualKey == 0x01 && was != held) {
        routeMouseButton(held, s.cursorX, s.cursorY);
    }
}

void setHeadlessCursor(int x, int y) {
    HeadlessState& s = headlessState();
    // Stored before the motion is routed, so that a handler asking for the pointer gets the new
    // position.
    s.cursorX = x;
    s.cursorY = y;
    routeMouseMotion(x, y);
}

// These values are seen only while useSdlControllersHeadless is off.
void setHeadlessJoystick(bool present, UINT x, UINT y, UINT buttons) {
    HeadlessState& s = headlessState();
    s.joystickPresent = present;
    s.joystickX = x;
    s.joystickY = y;
    s.joystickButtons = buttons;
}

void useSdlControllersHeadless(bool on) { headlessState().sdlControllers = on; }

void setHeadlessDialogResponder(HeadlessDialogResponder responder) {
    headlessState().responder = responder;
}

void pressHeadlessButton(HWND dialog, int controlId) {
    if (isLiveWindow(dialog) && dialog->kind == WindowKind::Dialog) {
        // Sent as a button's click is: the control's id in the low word and 0, the click
        // notification, in the high word. The mask keeps a negative id out of the high word: -1
        // becomes 0xFFFF.
        SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(controlId) & 0xFFFF,
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, controlId)));
    }
}

void pressHeadlessKey(HWND dialog, int virtualKey) {
    if (isLiveWindow(dialog) && dialog->kind == WindowKind::Dialog) {
        // The message goes straight to the dialog and the key table is not touched, so keyHeld
        // does not report this key.
        SendMessageA(dialog, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 0);
    }
}

void typeHeadlessText(HWND dialog, const char* text) {
    if (!text || !isLiveWindow(dialog) || dialog->kind != WindowKind::Dialog) {
        return;
    }
    // One message for each character, not each byte: an e with an acute accent is two bytes in
    // UTF-8 but arrives as the single code 0xE9.
    forEachCharacter(text, std::strlen(text), [&](std::size_t, char32_t code) {
        SendMessageA(dialog, WM_CHAR, static_cast<WPARAM>(code), 0);
    });
}

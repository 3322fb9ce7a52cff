// The test mode: a display that is only memory, a clock that moves when the test says so,
// and input that the test sets.
#include "platform/headless.h"

#include "platform/internal/headless_state.h"
#include "platform/internal/window_internal.h"

HeadlessState& headlessState() {
    static HeadlessState state;
    return state;
}

void startHeadless(int screenWidth, int screenHeight) {
    resetWindowSystem();
    clearMessageQueue();
    clearWindowDcs();
    forgetModalDialogs();
    HeadlessState& s = headlessState();
    s = HeadlessState{};
    s.on = true;
    s.width = screenWidth;
    s.height = screenHeight;
}

bool isHeadless() { return headlessState().on; }

void setHeadlessTime(std::int64_t secondsSinceEpoch) { headlessState().time = secondsSinceEpoch; }

void advanceHeadlessMilliseconds(std::uint32_t ms) { headlessState().ms += ms; }

void setHeadlessKey(int virtualKey, bool held) {
    HeadlessState& s = headlessState();
    if (virtualKey < 0 || virtualKey > 255) {
        return;
    }
    bool was = s.keys[virtualKey];
    s.keys[virtualKey] = held;
    // The left mouse button also clicks what lies under the pointer, as the real one does.
    if (virtualKey == 0x01 && was != held) {
        routeMouseButton(held, s.cursorX, s.cursorY);
    }
}

void setHeadlessCursor(int x, int y) {
    HeadlessState& s = headlessState();
    s.cursorX = x;
    s.cursorY = y;
    routeMouseMotion(x, y);
}

void setHeadlessJoystick(bool present, UINT x, UINT y, UINT buttons) {
    HeadlessState& s = headlessState();
    s.joystickPresent = present;
    s.joystickX = x;
    s.joystickY = y;
    s.joystickButtons = buttons;
}

void setHeadlessDialogResponder(HeadlessDialogResponder responder) {
    headlessState().responder = responder;
}

void pressHeadlessButton(HWND dialog, int controlId) {
    if (isLiveWindow(dialog) && dialog->kind == WindowKind::Dialog) {
        SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(controlId) & 0xFFFF,
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, controlId)));
    }
}

void pressHeadlessKey(HWND dialog, int virtualKey) {
    if (isLiveWindow(dialog) && dialog->kind == WindowKind::Dialog) {
        SendMessageA(dialog, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 0);
    }
}

void typeHeadlessText(HWND dialog, const char* text) {
    if (!text || !isLiveWindow(dialog) || dialog->kind != WindowKind::Dialog) {
        return;
    }
    for (const char* c = text; *c; ++c) {
        SendMessageA(dialog, WM_CHAR, static_cast<unsigned char>(*c), 0);
    }
}

// Key and mouse button state, the pointer position and the pointer's visibility, read from
// the devices chosen at start.
#include "platform/input.h"

#include "platform/internal/devices.h"

namespace {

int showCount = 0;

}  // namespace

SHORT GetKeyState(int virtualKey) {
    return devices().keyHeld(virtualKey) ? static_cast<SHORT>(0x8000) : 0;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) {
        return FALSE;
    }
    *point = devices().pointer();
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    devices().placePointer(x, y);
    return TRUE;
}

int ShowCursor(BOOL show) {
    showCount += show ? 1 : -1;
    devices().showPointer(showCount);
    return showCount;
}

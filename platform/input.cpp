// Key and mouse button state, the pointer position and the pointer's visibility, read from
// the devices chosen at start; the pointer through the logical display's mapping.
#include "platform/input.h"

#include "platform/internal/devices.h"
#include "platform/internal/logical_display.h"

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
    *point = logicalFromReal(currentPlacement(), devices().pointer());
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    const POINT real = realFromLogical(currentPlacement(), POINT{x, y});
    devices().placePointer(real.x, real.y);
    return TRUE;
}

int ShowCursor(BOOL show) {
    showCount += show ? 1 : -1;
    devices().showPointer(showCount);
    return showCount;
}

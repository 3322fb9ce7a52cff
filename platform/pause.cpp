// The pause as a message loop of its own with a deadline.
#include "platform/pause.h"

#include "platform/headless.h"
#include "platform/internal/devices.h"
#include "platform/internal/window_internal.h"

namespace {

// Handles what is pending; false once the program has been asked to quit.
bool handlePending() {
    MSG msg;
    while (takeMessage(&msg)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        DispatchMessageA(&msg);
    }
    presentIfChanged();
    return true;
}

}  // namespace

BOOL pauseServingWindows(DWORD milliseconds) {
    const std::uint64_t deadline = devices().nowMs() + milliseconds;
    while (handlePending()) {
        const std::uint64_t now = devices().nowMs();
        if (now >= deadline) {
            return TRUE;
        }
        if (!waitForInput(static_cast<long long>(deadline - now))) {
            // The test mode, where nothing comes by itself: the time passes at once.
            advanceHeadlessMilliseconds(static_cast<std::uint32_t>(deadline - now));
        }
    }
    return FALSE;
}

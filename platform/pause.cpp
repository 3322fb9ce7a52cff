// The pause as a message loop of its own with a deadline.
#include "platform/pause.h"

#include <algorithm>

#include "platform/internal/display.h"
#include "platform/internal/headless_state.h"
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
    if (isHeadless()) {
        advanceHeadlessMilliseconds(milliseconds);
        return handlePending() ? TRUE : FALSE;
    }
    const std::uint64_t deadline = displayNowMs() + milliseconds;
    while (handlePending()) {
        const std::uint64_t now = displayNowMs();
        if (now >= deadline) {
            return TRUE;
        }
        long long wait = static_cast<long long>(deadline - now);
        long long timer = millisecondsToNextTimer(now);
        if (timer >= 0) {
            wait = std::min(wait, timer);
        }
        displayPumpEvents(wait);
    }
    return FALSE;
}

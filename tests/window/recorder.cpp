/*
 * Messages reaching the test window are appended to one global list in arrival order, then passed
 * to the current handler; openTestWindow resets both, so set a handler after calling it.
 */
#include "recorder.h"

std::vector<Received> received;
std::function<void(HWND, UINT, WPARAM, LPARAM)> onMessage;

namespace {

LRESULT recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    received.push_back(Received{message, wParam});
    if (onMessage) {
        onMessage(hwnd, message, wParam, lParam);
    }
    // BeginPaint and EndPaint validate the window's update region; without them WM_PAINT would
    // stay pending and keep coming back.
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

HWND openTestWindow(int width, int height) {
    startHeadless(width, height);
    // Cleared before the window is created, so messages sent during CreateWindowExA stay in the
    // list.
    received.clear();
    onMessage = nullptr;
    WNDCLASSA wc{};
    wc.lpfnWndProc = recordingProc;
    wc.lpszClassName = "TestWindow";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "TestWindow", "Test", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                           nullptr, 0, nullptr, nullptr);
}

int pumpMessages() {
    int handled = 0;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        DispatchMessageA(&msg);
        ++handled;
    }
    return handled;
}

std::vector<UINT> takeReceived() {
    std::vector<UINT> messages;
    for (const Received& r : received) {
        messages.push_back(r.message);
    }
    received.clear();
    return messages;
}

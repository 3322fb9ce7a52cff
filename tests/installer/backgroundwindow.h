// A window of the test mode with the installer's background painted on it, as the
// installer's own painting makes it; the caller reads it back and destroys it.
#pragma once

#include "platform/window.h"
#include "setup.h"

inline HWND paintedBackground(int width, int height) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "Background";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "Background", "", WS_POPUP, 0, 0, width, height, nullptr, 0,
                                nullptr, nullptr);
    ShowWindow(hwnd, 5);
    DrawBackGround(hwnd);
    return hwnd;
}

// A test window that records every message its procedure receives.
#pragma once

#include <functional>
#include <vector>

#include "platform/headless.h"
#include "platform/window.h"

struct Received {
    UINT message;
    WPARAM wParam;
};

extern std::vector<Received> received;
// Called for every message after it is recorded; tests put their handlers here.
extern std::function<void(HWND, UINT, WPARAM, LPARAM)> onMessage;

// A fresh test mode and the program's visible window covering the screen.
HWND openTestWindow(int width = 640, int height = 480);

// Handles messages until none is pending; returns how many were handled.
int pumpMessages();

// The messages received since the last call, WM_NULL entries left out.
std::vector<UINT> takeReceived();

// Inside the platform layer only: what the test mode (headless.h) keeps.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/headless.h"

struct HeadlessState {
    int width = 0, height = 0;
    std::uint64_t ms = 0;
    std::int64_t time = 0;
    bool keys[256] = {};
    int cursorX = 0, cursorY = 0;
    bool soundOutput = false;
    std::uint32_t startLevel = 1;
    bool joystickPresent = false;
    UINT joystickX = 0, joystickY = 0, joystickButtons = 0;
    bool sdlControllers = false;
    HeadlessDialogResponder responder = nullptr;
    RECT lastShown{0, 0, 0, 0};
    std::uint64_t shownPixels = 0;
    // The real screen, width x height, made when first shown.
    std::vector<std::uint32_t> screen;
    std::uint64_t inputReads = 0;
};

HeadlessState& headlessState();

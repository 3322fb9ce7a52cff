// The software controller that a test of the whole program asks for with GRUBZ_TEST_PAD: the
// named file is the script that drives it. Each line written to it holds the buttons held from
// then on, by the controller layer's own names (a, b, x, y, back, start, leftshoulder,
// rightshoulder, dpup, dpdown, dpleft, dpright, ...), separated by spaces; an empty line
// releases them all. The test appends a line whenever it wants the pad to change, and the
// pad takes up the last complete line whenever the controllers are brought up to date.
#include <SDL.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "platform/internal/devices.h"
#include "platform/internal/sdl_devices.h"
#include "platform/virtual_joystick.h"

namespace {

int scriptedPad = -1;
long readUpTo = 0;  // the part of the file taken up

// The complete lines added since the last look, or "" when none came.
std::string newLines(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        return "";
    }
    std::string added;
    if (std::fseek(file, readUpTo, SEEK_SET) == 0) {
        char chunk[512];
        std::size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            added.append(chunk, n);
        }
    }
    std::fclose(file);
    const std::size_t end = added.rfind('\n');
    if (end == std::string::npos) {
        return "";
    }
    added.resize(end + 1);
    readUpTo += static_cast<long>(added.size());
    return added;
}

void holdOnly(const std::string& line) {
    for (int button = 0; button < PAD_BUTTON_COUNT; ++button) {
        setVirtualPadButton(scriptedPad, button, false);
    }
    std::istringstream words(line);
    std::string name;
    while (words >> name) {
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
        if (button != SDL_CONTROLLER_BUTTON_INVALID &&
            static_cast<int>(button) < PAD_BUTTON_COUNT) {
            setVirtualPadButton(scriptedPad, button, true);
        }
    }
}

}  // namespace

void attachScriptedPad() {
    if (padScriptSetting() && scriptedPad < 0) {
        scriptedPad = attachVirtualPad(VirtualPadKind::Controller);
    }
}

void driveScriptedPad() {
    const char* path = padScriptSetting();
    if (scriptedPad < 0 || !path) {
        return;
    }
    const std::string lines = newLines(path);
    if (lines.empty()) {
        return;
    }
    // The last line is the state to be in; the earlier ones have passed unseen.
    const std::size_t start = lines.rfind('\n', lines.size() - 2);
    holdOnly(lines.substr(start == std::string::npos ? 0 : start + 1));
}

// The controller the game steers with, through SDL's game controller layer where SDL knows
// the pad's layout and through its joystick layer otherwise. Its events are not used, so that
// the message loop sleeps undisturbed, and SDL's event pump then leaves the devices alone:
// they are brought up to date (which also notices a controller plugged in or pulled out) by
// the first look at the controller after each wake of the program, and not again until the
// next wake. A game steered with the keyboard or the mouse never looks, and pays nothing.
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/internal/sdl_devices.h"
#include "platform/joystick.h"
#include "platform/program_folder.h"
#include "platform/user_folders.h"

namespace {

constexpr UINT AXIS_MAXIMUM = 65535;
constexpr UINT AXIS_MIDDLE = AXIS_MAXIMUM / 2;
// A trigger counts as a button pulled past half its way (SDL reports it from 0 to 32767).
constexpr Sint16 TRIGGER_HELD = SDL_JOYSTICK_AXIS_MAX / 2;
constexpr Uint16 RUMBLE_STRENGTH = 0xFFFF;

// The controller in use: the device itself, and its layout where SDL knows one.
struct Pad {
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr;
};
Pad pad;
// Whether the devices may have changed since they were last brought up to date: so at start
// and after every wake.
bool updateDue = true;
// Devices that would not open: not tried again, nor the lists of pads read again for them,
// on every look.
std::vector<SDL_JoystickID> refused;

UINT axisPosition(Sint16 value) { return static_cast<UINT>(static_cast<int>(value) + 32768); }

// The D-pad pushed one way puts the axis at that end; pushed neither or both ways, the
// stick's position stands.
UINT steered(UINT stick, bool towardsLow, bool towardsHigh) {
    if (towardsLow && !towardsHigh) {
        return 0;
    }
    if (towardsHigh && !towardsLow) {
        return AXIS_MAXIMUM;
    }
    return stick;
}

// The player's own list of pads in the program's folder, then the one in the user's data
// folder, so that the user's entries win. Read whenever a controller is taken up, so that
// a file put there while the game runs counts from the next controller plugged in.
void addMappingFiles() {
    const std::string program = programFolder();
    if (!program.empty()) {
        SDL_GameControllerAddMappingsFromFile((program + "/gamecontrollerdb.txt").c_str());
    }
    const std::string data = userDataFolder();
    if (!data.empty()) {
        SDL_GameControllerAddMappingsFromFile(
            (data + "/GrubzillaMites/gamecontrollerdb.txt").c_str());
    }
}

}  // namespace

bool sdlControllerLayerReady() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        // SDL adds its built-in list of pads and SDL_GAMECONTROLLERCONFIG itself.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            return false;
        }
        // With every controller event ignored SDL does not poll the devices while the
        // program waits for events, which would keep it from sleeping.
        SDL_JoystickEventState(SDL_IGNORE);
        SDL_GameControllerEventState(SDL_IGNORE);
        attachScriptedPad();
    }
    return true;
}

namespace {

void closePad() {
    if (pad.controller) {
        SDL_GameControllerClose(pad.controller);
    } else if (pad.joystick) {
        SDL_JoystickClose(pad.joystick);
    }
    pad = Pad{};
}

void openPad(int index) {
    addMappingFiles();
    if (SDL_IsGameController(index)) {
        pad.controller = SDL_GameControllerOpen(index);
        if (pad.controller) {
            pad.joystick = SDL_GameControllerGetJoystick(pad.controller);
            return;
        }
    }
    pad.joystick = SDL_JoystickOpen(index);
    if (!pad.joystick) {
        refused.push_back(SDL_JoystickGetDeviceInstanceID(index));
    }
}

// Reads the devices' state and takes up the controller to use: the one in use while it is
// attached, else the one plugged in first of those attached (SDL numbers devices in the
// order they came).
void bringUpToDate() {
    updateDue = false;
    driveScriptedPad();
    SDL_JoystickUpdate();
    if (pad.joystick && !SDL_JoystickGetAttached(pad.joystick)) {
        closePad();
    }
    if (!pad.joystick) {
        int first = -1;
        SDL_JoystickID firstId = 0;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            const bool tried = std::find(refused.begin(), refused.end(), id) != refused.end();
            if (id >= 0 && !tried && (first < 0 || id < firstId)) {
                first = i;
                firstId = id;
            }
        }
        if (first >= 0) {
            openPad(first);
        }
    }
}

// The controller in use, brought up to date once a wake; null when none is attached.
SDL_Joystick* currentPad() {
    if (!sdlControllerLayerReady()) {
        return nullptr;
    }
    if (updateDue) {
        bringUpToDate();
    }
    return pad.joystick;
}

JOYINFO controllerPosition(SDL_GameController* c) {
    auto held = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
    UINT buttons = 0;
    buttons |= held(SDL_CONTROLLER_BUTTON_A) ? JOY_BUTTON1 : 0;
    buttons |= held(SDL_CONTROLLER_BUTTON_B) ? JOY_BUTTON2 : 0;
    buttons |= held(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) ? JOY_BUTTON3 : 0;
    buttons |= SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) >= TRIGGER_HELD
                   ? JOY_BUTTON4
                   : 0;
    buttons |= held(SDL_CONTROLLER_BUTTON_START) ? JOY_BUTTON_START : 0;
    buttons |= held(SDL_CONTROLLER_BUTTON_BACK) ? JOY_BUTTON_BACK : 0;
    return JOYINFO{
        steered(axisPosition(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX)),
                held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)),
        steered(axisPosition(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY)),
                held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_DOWN)),
        AXIS_MIDDLE, buttons};
}

// A device without a known layout: axes 0 and 1, hat 0 as the D-pad, buttons 0 and 1.
JOYINFO joystickPosition(SDL_Joystick* js) {
    const int axes = SDL_JoystickNumAxes(js);
    auto axis = [&](int n) {
        return axes > n ? axisPosition(SDL_JoystickGetAxis(js, n)) : AXIS_MIDDLE;
    };
    const Uint8 hat = SDL_JoystickNumHats(js) > 0 ? SDL_JoystickGetHat(js, 0) : SDL_HAT_CENTERED;
    UINT buttons = 0;
    buttons |= SDL_JoystickGetButton(js, 0) ? JOY_BUTTON1 : 0;
    buttons |= SDL_JoystickGetButton(js, 1) ? JOY_BUTTON2 : 0;
    return JOYINFO{steered(axis(0), (hat & SDL_HAT_LEFT) != 0, (hat & SDL_HAT_RIGHT) != 0),
                   steered(axis(1), (hat & SDL_HAT_UP) != 0, (hat & SDL_HAT_DOWN) != 0), axis(2),
                   buttons};
}

}  // namespace

bool sdlJoystickButtonCount(UINT* buttons) {
    SDL_Joystick* js = currentPad();
    if (!js) {
        return false;
    }
    *buttons = static_cast<UINT>(SDL_JoystickNumButtons(js));
    return true;
}

bool sdlJoystickPosition(JOYINFO* info) {
    SDL_Joystick* js = currentPad();
    if (!js) {
        return false;
    }
    *info = pad.controller ? controllerPosition(pad.controller) : joystickPosition(js);
    return true;
}

bool sdlJoystickRumble(UINT milliseconds) {
    SDL_Joystick* js = currentPad();
    if (!js) {
        return false;
    }
    // A pad that cannot rumble refuses, which changes nothing. SDL ends the rumble on its
    // next update after the time is up.
    SDL_JoystickRumble(js, RUMBLE_STRENGTH, RUMBLE_STRENGTH, milliseconds);
    return true;
}

void sdlControllersMayHaveChanged() { updateDue = true; }

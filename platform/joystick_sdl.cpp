// The first game controller through SDL's joystick interface. Its events are not used: the
// state is read when the game asks, which also notices a controller plugged in later. The
// software controller of virtual_joystick.h is one SDL makes.
#include <SDL.h>

#include "platform/internal/sdl_devices.h"
#include "platform/joystick.h"
#include "platform/virtual_joystick.h"

namespace {

SDL_Joystick* joystick = nullptr;
int virtualIndex = -1;
SDL_Joystick* virtualJoystick = nullptr;  // kept open by its owner, the test
constexpr UINT axisMaximum = 65535;

UINT axisPosition(Sint16 value) { return static_cast<UINT>(static_cast<int>(value) + 32768); }

bool joystickLayerReady() {
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
            return false;
        }
        // Reading on request, without events, lets the message loop sleep undisturbed.
        SDL_JoystickEventState(SDL_IGNORE);
    }
    return true;
}

// The open controller, opening the first one attached if none is open; null when none is.
SDL_Joystick* firstJoystick() {
    if (!joystickLayerReady()) {
        return nullptr;
    }
    SDL_JoystickUpdate();
    if (joystick && !SDL_JoystickGetAttached(joystick)) {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
    }
    if (!joystick && SDL_NumJoysticks() > 0) {
        joystick = SDL_JoystickOpen(0);
    }
    return joystick;
}

}  // namespace

bool sdlJoystickButtonCount(UINT* buttons) {
    SDL_Joystick* js = firstJoystick();
    if (!js) {
        return false;
    }
    *buttons = static_cast<UINT>(SDL_JoystickNumButtons(js));
    return true;
}

bool sdlJoystickPosition(JOYINFO* info) {
    SDL_Joystick* js = firstJoystick();
    if (!js) {
        return false;
    }
    int axes = SDL_JoystickNumAxes(js);
    UINT buttons = 0;
    if (SDL_JoystickGetButton(js, 0)) {
        buttons |= JOY_BUTTON1;
    }
    if (SDL_JoystickGetButton(js, 1)) {
        buttons |= JOY_BUTTON2;
    }
    *info = JOYINFO{axes > 0 ? axisPosition(SDL_JoystickGetAxis(js, 0)) : axisMaximum / 2,
                    axes > 1 ? axisPosition(SDL_JoystickGetAxis(js, 1)) : axisMaximum / 2,
                    axes > 2 ? axisPosition(SDL_JoystickGetAxis(js, 2)) : axisMaximum / 2, buttons};
    return true;
}

bool attachVirtualJoystick() {
    if (virtualJoystick || !joystickLayerReady()) {
        return virtualJoystick != nullptr;
    }
    virtualIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 2, 0);
    if (virtualIndex < 0) {
        return false;
    }
    virtualJoystick = SDL_JoystickOpen(virtualIndex);
    if (!virtualJoystick) {
        SDL_JoystickDetachVirtual(virtualIndex);
        virtualIndex = -1;
        return false;
    }
    setVirtualJoystickAxes(0, 0);
    return true;
}

void setVirtualJoystickAxes(int x, int y) {
    if (virtualJoystick) {
        SDL_JoystickSetVirtualAxis(virtualJoystick, 0, static_cast<Sint16>(x));
        SDL_JoystickSetVirtualAxis(virtualJoystick, 1, static_cast<Sint16>(y));
    }
}

void setVirtualJoystickButton(int button, bool held) {
    if (virtualJoystick) {
        SDL_JoystickSetVirtualButton(virtualJoystick, button, held ? SDL_PRESSED : SDL_RELEASED);
    }
}

void detachVirtualJoystick() {
    if (!virtualJoystick) {
        return;
    }
    SDL_JoystickClose(virtualJoystick);
    virtualJoystick = nullptr;
    SDL_JoystickDetachVirtual(virtualIndex);
    virtualIndex = -1;
}

// The software controllers of virtual_joystick.h, made by SDL's virtual joystick driver.
#include <SDL.h>

#include <array>

#include "platform/internal/sdl_devices.h"
#include "platform/virtual_joystick.h"

namespace {

// One attached software controller, kept open by us so that its state can be set.
struct VirtualPad {
    SDL_Joystick* joystick = nullptr;
    // SDL's device index shifts as other controllers come and go, so detachVirtualPad finds the
    // device again by this instance id.
    SDL_JoystickID id = -1;
    VirtualPadRumble rumble;
};
// The index here is the pad number, and a slot with a null joystick is free. Slots must not move
// in memory, since attachVirtualPad hands SDL a slot's address for noteRumble.
std::array<VirtualPad, 8> pads;

// Null for a number out of range, such as the -1 of a failed attach, and for a free slot, so the
// setters then do nothing.
VirtualPad* padOf(int number) {
    if (number < 0 || number >= static_cast<int>(pads.size()) || !pads[number].joystick) {
        return nullptr;
    }
    return &pads[number];
}

int SDLCALL noteRumble(void* userdata, Uint16 low, Uint16 high) {
    VirtualPadRumble& rumble = static_cast<VirtualPad*>(userdata)->rumble;
    const bool shaking = low != 0 || high != 0;
    // Each call with a motor running counts as a new start, even without a stop in between. Calls
    // (5, 0), (9, 0), (0, 0) give started 2, beganMs from the second and endedMs from the third; a
    // further (0, 0) keeps that end time.
    if (shaking) {
        rumble.started += 1;
        rumble.beganMs = SDL_GetTicks64();
        rumble.endedMs = 0;
    } else if (rumble.started > 0 && rumble.endedMs == 0) {
        rumble.endedMs = SDL_GetTicks64();
    }
    return 0;
}

}  // namespace

int attachVirtualPad(VirtualPadKind kind, const char* name) {
    if (!sdlControllerLayerReady()) {
        return -1;
    }
    int number = 0;
    while (number < static_cast<int>(pads.size()) && pads[number].joystick) {
        ++number;
    }
    if (number == static_cast<int>(pads.size())) {
        return -1;
    }
    VirtualPad& made = pads[number];
    // Cleared before attaching, because SDL can call noteRumble on this slot once the device
    // exists.
    made = VirtualPad{};
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    if (kind == VirtualPadKind::Controller) {
        // Buttons and axes in the order of the standard layout, which SDL then maps as such.
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = PAD_AXIS_COUNT;
        desc.nbuttons = PAD_BUTTON_COUNT;
        desc.name = "GrubzMites Test Controller";
        desc.Rumble = noteRumble;
        desc.userdata = &made;
    } else {
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 3;
        desc.nbuttons = 4;
        desc.nhats = 1;
        desc.name = "GrubzMites Test Joystick";
    }
    if (name) {
        desc.name = name;
    }
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        return -1;
    }
    made.id = SDL_JoystickGetDeviceInstanceID(index);
    made.joystick = SDL_JoystickOpen(index);
    if (!made.joystick) {
        // Without this the device would stay plugged in with no slot through which to pull it out.
        SDL_JoystickDetachVirtual(index);
        made = VirtualPad{};
        return -1;
    }
    return number;
}

void setVirtualPadAxis(int number, int axis, int value) {
    if (VirtualPad* p = padOf(number)) {
        // SDL applies a set value at its next joystick update. The value must fit 16 bits: 32768
        // would arrive as -32768.
        SDL_JoystickSetVirtualAxis(p->joystick, axis, static_cast<Sint16>(value));
    }
}

void setVirtualPadButton(int number, int button, bool held) {
    if (VirtualPad* p = padOf(number)) {
        SDL_JoystickSetVirtualButton(p->joystick, button, held ? SDL_PRESSED : SDL_RELEASED);
    }
}

void setVirtualPadHat(int number, unsigned directions) {
    if (VirtualPad* p = padOf(number)) {
        // Hat 0 is the one hat of a Joystick; a Controller has none. Up and right together are 1 +
        // 2 = 3.
        SDL_JoystickSetVirtualHat(p->joystick, 0, static_cast<Uint8>(directions));
    }
}

void detachVirtualPad(int number) {
    VirtualPad* p = padOf(number);
    if (!p) {
        return;
    }
    SDL_JoystickClose(p->joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == p->id) {
            SDL_JoystickDetachVirtual(i);
            // Detaching renumbers the devices behind it, so the walk ends here.
            break;
        }
    }
    *p = VirtualPad{};
}

std::string virtualPadGuid(int number) {
    VirtualPad* p = padOf(number);
    if (!p) {
        return "";
    }
    // The list names a device without the check value of its name (bytes 2 and 3).
    SDL_JoystickGUID guid = SDL_JoystickGetGUID(p->joystick);
    guid.data[2] = 0;
    guid.data[3] = 0;
    // Sixteen bytes make 32 hex digits, plus the closing zero.
    char text[33] = {};
    SDL_JoystickGetGUIDString(guid, text, sizeof text);
    return text;
}

VirtualPadRumble virtualPadRumble(int number) {
    VirtualPad* p = padOf(number);
    return p ? p->rumble : VirtualPadRumble{};
}

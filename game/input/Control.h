// Steering and firing with the keyboard, the mouse or a joystick, sampled once per tick.
#pragma once

#include <cstdint>

extern int controlMethod;  // CONTROL_KEYBOARD, CONTROL_MOUSE or CONTROL_JOYSTICK
extern std::uint32_t Joy_left, Joy_right, Joy_up, Joy_down;

// Reads the first controller's axis ranges and sets the thresholds from them; without a
// controller, from the 0 to 65535 range that the platform maps every controller to.
int initJoystick();
// The thresholds for the given axis ranges, a quarter and three quarters of the way along
// each axis.
int setJoystickThresholds(std::uint32_t xMin, std::uint32_t xMax, std::uint32_t yMin,
                          std::uint32_t yMax);
// What the chosen device asks of the weapon in one tick: the moves in the order they are
// made (each direction at most once; a blocked move is skipped, so the order counts), and
// whether fire is held. Replays and scripted tests hand such commands to applyControl.
struct ControlCommand {
    int moves[4];
    int moveCount;
    bool fire;
};

// Reads the device (1 keyboard, 2 mouse, 3 joystick; others give an empty command). The
// mouse's pointer goes back home as it is read.
ControlCommand sampleControl(int method);
// Moves the weapon as the command says and, on a tick with iT 1, fires when fire is held.
int applyControl(const ControlCommand& command, int iT);
// One tick of steering: the chosen device sampled, or during a replay the recorded command,
// and the command applied.
int control(int con, int iT);

// The controller's Start and Back (Select) buttons pressed down since the last look: held
// now and not held then. Read only while the joystick is the chosen device, so that a pad
// lying on the desk does nothing for a player of the keyboard or the mouse.
struct JoystickPresses {
    bool start, back;
};
JoystickPresses joystickPresses();
// Who calls: the game step, when the weapon crashes. With the joystick chosen, the
// controller shakes briefly where it can; a replay being watched shakes nothing.
int rumbleOnCrash();

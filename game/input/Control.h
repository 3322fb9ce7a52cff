// Steering and firing with the keyboard, the mouse or a joystick, sampled once per tick.
#pragma once

#include <cstdint>

extern int controlMethod;  // 1 keyboard, 2 mouse, 3 joystick
extern std::uint32_t Joy_left, Joy_right, Joy_up, Joy_down;

// Reads the first controller's axis ranges and sets the thresholds from them; without a
// controller, from the 0 to 65535 range that the platform maps every controller to.
int initJoystick();
// The thresholds for the given axis ranges, a quarter and three quarters of the way along
// each axis.
int setJoystickThresholds(std::uint32_t xMin, std::uint32_t xMax, std::uint32_t yMin,
                          std::uint32_t yMax);
int control(int con, int iT);

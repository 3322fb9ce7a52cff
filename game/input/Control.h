// Steering and firing with the keyboard, the mouse or a joystick, sampled once per tick.
#pragma once

#include <cstdint>

extern int controlMethod;  // 1 keyboard, 2 mouse, 3 joystick
extern std::uint32_t Joy_left, Joy_right, Joy_up, Joy_down;

int initJoystick();
int control(int con, int iT);

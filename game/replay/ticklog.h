// What each tick of a game left behind, written down for a test of the whole program that
// asks for it (platform/test_mode.h): one line a tick, in words and the hidden screen's
// pixels,
//   tick 57 state 2 lives 3 control 1 weapon 300 400 shots 1 worm 125,25 100,25 worm 250,75 ...
// the game's tick count, gameStatus, lifes, the steering device (controlMethod), the weapon's
// corner, the shots in flight, and every live worm's segments, head first.
#pragma once

#include <cstdint>

// Who calls: the recorder, at the end of every tick of a game.
void logTick(std::uint32_t tick);

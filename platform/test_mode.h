// What a test may ask of the real game, since the game reads no command line for it.
#pragma once

#include <cstdint>

// The level a new game starts at: 1, unless the program was started with GRUBZ_START_LEVEL
// set to a whole number from 1 on (read once, at start), or the test mode was told another
// (setHeadlessStartLevel). Who calls: newGame, at every START. No Windows call is
// replaced: there a game always starts at level 1.
std::uint32_t startLevel();

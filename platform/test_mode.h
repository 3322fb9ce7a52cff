// What an end-to-end test may ask of the real game through its environment, since the
// game reads no command line.
#pragma once

#include <cstdint>

// The level a new game starts at: the number in GRUBZ_START_LEVEL when it is a whole
// number from 1 on, else 1. Who calls: newGame, at every START. No Windows call is
// replaced: there a game always starts at level 1.
std::uint32_t startLevel();

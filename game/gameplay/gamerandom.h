// The game's one source of random numbers: non-negative 31-bit integers from a seedable
// generator, so that a game is the same for the same seed and input.
#pragma once

#include <cstdint>

// The next value, 0 to 2^31 - 1.
int gameRand();
void gameSeed(std::uint32_t seed);

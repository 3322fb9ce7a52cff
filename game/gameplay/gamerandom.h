// The game's one source of random numbers: non-negative 31-bit integers from a seedable
// generator, so that a game is the same for the same seed and input.
#pragma once

#include <cstdint>

// The next value, 0 to 2^31 - 1.
int gameRand();
void gameSeed(std::uint32_t seed);
// The generator's whole state, kept with a recorded game: a game's first playfield draws
// before it reseeds, from wherever the menu and earlier games left the generator.
std::uint64_t gameRandomState();
void setGameRandomState(std::uint64_t s);

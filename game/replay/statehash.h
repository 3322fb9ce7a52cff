// A 64-bit fingerprint of everything that decides how a game goes on: score, lives,
// level, bonus and spawn schedule, the stone grid, the generator, the weapon, and every
// creature's table (worms, shots, explosions and the rest).
#pragma once

#include <cstdint>

std::uint64_t gameStateHash();
// The next link of a chain of check values: it depends on every earlier state hashed.
std::uint64_t chainHash(std::uint64_t previous, std::uint64_t stateHash);

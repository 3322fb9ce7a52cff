#include "gameplay/gamerandom.h"

namespace {

// A 64-bit linear congruential generator whose top 31 bits are handed out. The low bits of
// such a generator repeat with short periods, so they are dropped: the stone layout takes a
// column and a row from two successive values modulo 25 and 16, and with low bits those
// would fall into a pattern.
std::uint64_t state = 1;

}  // namespace

int gameRand() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>(state >> 33);
}

void gameSeed(std::uint32_t seed) { state = seed; }

std::uint64_t gameRandomState() { return state; }

void setGameRandomState(std::uint64_t s) { state = s; }

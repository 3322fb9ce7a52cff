#include "gameplay/gamerandom.h"

namespace {

// A linear congruential generator whose state is kept to 31 bits, the classic
// "minimal" library generator: cheap, deterministic and good enough for a game's dice.
std::uint32_t state = 1;

}  // namespace

int gameRand() {
    state = (state * 1103515245u + 12345u) & 0x7FFFFFFFu;
    return static_cast<int>(state);
}

void gameSeed(std::uint32_t seed) { state = seed & 0x7FFFFFFFu; }

// The wall clock, as the game reads it (seeding its random numbers).
#pragma once

#include <cstdint>

// Seconds since the epoch. In test mode (headless.h) it reads the time the test set; with
// GRUBZ_TEST_TIME set to a whole number when the program starts, it stays at that second.
std::int64_t currentTimeSeconds();

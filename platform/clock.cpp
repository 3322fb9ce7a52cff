/*
 * Asks the chosen device set, so a replaced clock shows here.
 */
#include "platform/clock.h"

#include "platform/internal/devices.h"

std::int64_t currentTimeSeconds() { return devices().wallSeconds(); }

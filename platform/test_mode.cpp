#include "platform/test_mode.h"

#include "platform/internal/devices.h"

std::uint32_t startLevel() { return devices().startLevel(); }

#include "platform/test_mode.h"

#include <cerrno>
#include <cstdlib>

std::uint32_t startLevel() {
    const char* setting = std::getenv("GRUBZ_START_LEVEL");
    if (setting == nullptr || *setting < '0' || *setting > '9') {
        return 1;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long n = std::strtoul(setting, &end, 10);
    if (errno != 0 || *end != '\0' || n < 1 || n > 0xffffffffUL) {
        return 1;
    }
    return static_cast<std::uint32_t>(n);
}

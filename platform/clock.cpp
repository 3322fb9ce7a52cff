#include "platform/clock.h"

#include <ctime>

#include "platform/internal/headless_state.h"

std::int64_t currentTimeSeconds() {
    if (isHeadless()) {
        return headlessState().time;
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

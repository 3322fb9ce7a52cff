/*
 * Passes test settings on to the game; a tick line is dropped when no log path is set.
 */
#include "platform/test_mode.h"

#include "platform/internal/devices.h"
#include "platform/internal/log_line.h"

std::uint32_t startLevel() { return devices().startLevel(); }

bool tickLogWanted() { return tickLogSetting() != nullptr; }

void noteTick(const std::string& line) {
    if (const char* path = tickLogSetting()) {
        appendLogLine(path, line);
    }
}

// The start level a test of the whole program asks for: each case in a fresh process, since
// the setting is read once, at start.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>

#include "platform/test_mode.h"
#include "tests/support/environment.h"
#include "tests/support/fresh_process.h"

namespace {

struct StartLevel {
    const char* setting;  // nullptr: not set
    std::uint32_t level;
};

TEST(StartLevel, AWholeNumberFromOneToAThousandIsTheStartLevelAnythingElseIsOne) {
    const StartLevel cases[] = {{nullptr, 1},      {"6", 6},           {"12", 12},
                                {"1000", 1000},    {"1001", 1},        {"0", 1},
                                {"-3", 1},         {"6x", 1},          {"", 1},
                                {" 6", 1},         {"4294967295", 1},  {"4294967296", 1},
                                {"99999999999", 1}, {"33554433", 1}};
    for (const StartLevel& c : cases) {
        const ScopedEnvironment setting("GRUBZ_START_LEVEL", c.setting != nullptr ? c.setting : "");
        EXPECT_TRUE(inFreshProcess([&c] {
            if (c.setting == nullptr) {
                unsetenv("GRUBZ_START_LEVEL");
            }
            return startLevel() == c.level;
        })) << (c.setting ? c.setting : "unset");
    }
}

TEST(StartLevel, TheSettingIsReadOnceAtStart) {
    const ScopedEnvironment setting("GRUBZ_START_LEVEL", "6");
    EXPECT_TRUE(inFreshProcess([] {
        const bool first = startLevel() == 6;
        setenv("GRUBZ_START_LEVEL", "9", 1);
        return first && startLevel() == 6;
    }));
}

}  // namespace

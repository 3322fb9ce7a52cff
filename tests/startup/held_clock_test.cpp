// A held wall clock for tests of the whole program: each case in a fresh process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <ctime>

#include "platform/clock.h"
#include "tests/support/environment.h"
#include "tests/support/fresh_process.h"

namespace {

// The clock may tick between the two reads, so a lead of up to five seconds passes; a clock held
// at 1234567 lies far behind and fails.
bool clockRuns() {
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t seen = currentTimeSeconds();
    return seen >= now && seen <= now + 5;
}

TEST(HeldClock, AWholeNumberOfSecondsHoldsTheWallClock) {
    const ScopedEnvironment held("GRUBZ_TEST_TIME", "1234567");
    EXPECT_TRUE(inFreshProcess([] {
        const bool first = currentTimeSeconds() == 1234567;
        // The wait separates a held clock from a running one, which would now read at least a
        // second more.
        sleep(1);
        return first && currentTimeSeconds() == 1234567;
    }));
}

TEST(HeldClock, AnythingElseLeavesTheClockRunning) {
    // In turn: empty, digits with letters after them, no digits, and a number too large for 64
    // bits.
    for (const char* value : {"", "12abc", "soon", "99999999999999999999999"}) {
        const ScopedEnvironment held("GRUBZ_TEST_TIME", value);
        EXPECT_TRUE(inFreshProcess(clockRuns)) << "GRUBZ_TEST_TIME=\"" << value << "\"";
    }
}

TEST(HeldClock, WithoutTheSettingTheClockRuns) {
    EXPECT_TRUE(inFreshProcess([] {
        // Removes a value the test run may have inherited, in the child only.
        unsetenv("GRUBZ_TEST_TIME");
        return clockRuns();
    }));
}

}  // namespace

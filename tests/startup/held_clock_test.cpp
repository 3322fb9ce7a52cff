// The devices are chosen once, at the first use of one, and the environment is read then:
// each case runs in a child process of its own, so that its choice is the first.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <functional>

#include "platform/clock.h"
#include "tests/support/environment.h"

namespace {

// Runs `check` in a child process; true when it held there.
bool inFreshProcess(const std::function<bool()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool clockRuns() {
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t seen = currentTimeSeconds();
    return seen >= now && seen <= now + 5;
}

TEST(HeldClock, AWholeNumberOfSecondsHoldsTheWallClock) {
    const ScopedEnvironment held("GRUBZ_TEST_TIME", "1234567");
    EXPECT_TRUE(inFreshProcess([] {
        const bool first = currentTimeSeconds() == 1234567;
        sleep(1);
        return first && currentTimeSeconds() == 1234567;
    }));
}

TEST(HeldClock, AnythingElseLeavesTheClockRunning) {
    for (const char* value : {"", "12abc", "soon", "99999999999999999999999"}) {
        const ScopedEnvironment held("GRUBZ_TEST_TIME", value);
        EXPECT_TRUE(inFreshProcess(clockRuns)) << "GRUBZ_TEST_TIME=\"" << value << "\"";
    }
}

TEST(HeldClock, WithoutTheSettingTheClockRuns) {
    EXPECT_TRUE(inFreshProcess([] {
        unsetenv("GRUBZ_TEST_TIME");
        return clockRuns();
    }));
}

}  // namespace

// Window timers. Each timer has one due time; when it comes out of the queue its next due
// time is counted on from the one it had, skipping every whole period that has already
// passed, so a program busy for several periods gets one event and then keeps its rhythm.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/internal/devices.h"
#include "platform/internal/window_internal.h"

namespace {

// The shortest period, as on the classic desktop: a zero period would fire endlessly.
constexpr std::uint64_t minimumPeriodMs = 10;

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    std::uint64_t periodMs;
    std::uint64_t dueMs;
    std::uint64_t order;  // which was set first, for timers due at the same moment
};

std::vector<Timer> timers;
std::uint64_t nextOrder = 0;

}  // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds, void* callback) {
    if (!isLiveWindow(hwnd) || callback || id == 0) {
        return 0;
    }
    std::uint64_t period = std::max<std::uint64_t>(milliseconds, minimumPeriodMs);
    std::uint64_t now = devices().nowMs();
    for (Timer& t : timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.periodMs = period;
            t.dueMs = now + period;
            return id;
        }
    }
    timers.push_back(Timer{hwnd, id, period, now + period, nextOrder++});
    return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end()) {
        return FALSE;
    }
    timers.erase(it);
    return TRUE;
}

void killTimersOf(HWND hwnd) {
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                 timers.end());
}

void clearTimers() { timers.clear(); }

bool takeDueTimer(std::uint64_t nowMs, MSG* msg) {
    Timer* due = nullptr;
    for (Timer& t : timers) {
        if (t.dueMs <= nowMs &&
            (!due || t.dueMs < due->dueMs || (t.dueMs == due->dueMs && t.order < due->order))) {
            due = &t;
        }
    }
    if (!due) {
        return false;
    }
    std::uint64_t missed = (nowMs - due->dueMs) / due->periodMs;
    due->dueMs += (missed + 1) * due->periodMs;
    *msg = MSG{due->hwnd, WM_TIMER, due->id, 0};
    return true;
}

std::uint64_t earliestTimerDueMs() {
    std::uint64_t next = UINT64_MAX;
    for (const Timer& t : timers) {
        next = std::min(next, t.dueMs);
    }
    return next;
}

long long millisecondsToNextTimer(std::uint64_t nowMs) {
    if (timers.empty()) {
        return -1;
    }
    const std::uint64_t next = earliestTimerDueMs();
    return next <= nowMs ? 0 : static_cast<long long>(next - nowMs);
}

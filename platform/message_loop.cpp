// The one message queue and the order in which messages come out of it: posted messages
// and input first (in the order they arrived), then the quit request, then a repaint, then
// the timers that have fallen due. Input is read from the devices before a timer that fell
// due after input was last read, and while waiting for the next message when no timer falls
// due within a tick: a program that ticks reads the display's connection once a tick, so
// that a held key's repeats or a moving mouse (hundreds of events a second) do not wake it
// between its ticks, and its input is at most a tick old when it is handled, in the order
// it came.
#include <algorithm>
#include <deque>

#include "platform/internal/devices.h"
#include "platform/internal/window_internal.h"

namespace {

std::deque<MSG> posted;
bool quitPosted = false;
int quitCode = 0;
int depth = 0;  // window procedures running (dispatched or sent)
HWND capture = nullptr;
// When input was last read from the devices, on the timers' clock.
std::uint64_t inputReadMs = 0;
// A timer due within this is waited for without reading input: the game's tick.
constexpr long long INPUT_WAITS_FOR_TIMER_MS = 50;

void readInput() {
    devices().pumpEvents();
    inputReadMs = devices().nowMs();
}

struct DepthGuard {
    DepthGuard() { ++depth; }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

}  // namespace

void postInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (isLiveWindow(hwnd)) {
        posted.push_back(MSG{hwnd, message, wParam, lParam});
    }
}

void dropMessagesFor(HWND hwnd) {
    posted.erase(std::remove_if(posted.begin(), posted.end(),
                                [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                 posted.end());
}

bool takeMessage(MSG* msg) {
    const std::uint64_t now = devices().nowMs();
    if (posted.empty() && !quitPosted && !windowNeedingPaint() && earliestTimerDueMs() <= now &&
        inputReadMs < earliestTimerDueMs()) {
        readInput();
    }
    if (!posted.empty()) {
        *msg = posted.front();
        posted.pop_front();
        return true;
    }
    if (quitPosted) {
        quitPosted = false;
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0};
        return true;
    }
    if (HWND hwnd = windowNeedingPaint()) {
        *msg = MSG{hwnd, WM_PAINT, 0, 0};
        return true;
    }
    return takeDueTimer(now, msg);
}

bool waitForInput(long long limitMs) {
    long long wait = millisecondsToNextTimer(devices().nowMs());
    if (wait >= 0 && wait <= INPUT_WAITS_FOR_TIMER_MS && (limitMs < 0 || wait <= limitMs)) {
        // Input is left to be read before that timer (takeMessage).
        return devices().sleepMs(wait);
    }
    if (limitMs >= 0 && (wait < 0 || limitMs < wait)) {
        wait = limitMs;
    }
    const bool waited = devices().waitForEvents(wait);
    inputReadMs = devices().nowMs();
    return waited;
}

int dispatchDepth() { return depth; }

void setCapture(HWND hwnd) { capture = hwnd; }

void releaseCapture(HWND hwnd) {
    if (capture == hwnd) {
        capture = nullptr;
    }
}

HWND captureWindow() { return isLiveWindow(capture) ? capture : nullptr; }

void clearMessageQueue() {
    inputReadMs = 0;
    posted.clear();
    quitPosted = false;
    quitCode = 0;
    capture = nullptr;
}

BOOL GetMessageA(MSG* msg, HWND /*hwnd*/, UINT /*filterMin*/, UINT /*filterMax*/) {
    collectDestroyedWindows();
    for (;;) {
        presentIfChanged();
        if (takeMessage(msg)) {
            return msg->message == WM_QUIT ? FALSE : TRUE;
        }
        if (!waitForInput()) {
            *msg = MSG{nullptr, WM_NULL, 0, 0};
            return FALSE;
        }
    }
}

BOOL TranslateMessage(const MSG* /*msg*/) { return FALSE; }

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || !isLiveWindow(msg->hwnd)) {
        return 0;
    }
    HWND hwnd = msg->hwnd;
    DepthGuard guard;
    if (msg->message != WM_PAINT) {
        return hwnd->proc(hwnd, msg->message, msg->wParam, msg->lParam);
    }
    // A repaint handler that never calls BeginPaint would be asked again and again; the
    // window counts as painted once its handler has run.
    unsigned paintsBefore = hwnd->paintCount;
    LRESULT result = hwnd->proc(hwnd, WM_PAINT, msg->wParam, msg->lParam);
    if (isLiveWindow(hwnd) && hwnd->paintCount == paintsBefore) {
        validateWindow(hwnd);
    }
    return result;
}

void PostQuitMessage(int exitCode) {
    quitPosted = true;
    quitCode = exitCode;
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !isLiveWindow(hwnd)) {
        return FALSE;
    }
    posted.push_back(MSG{hwnd, message, wParam, lParam});
    return TRUE;
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!isLiveWindow(hwnd)) {
        return 0;
    }
    DepthGuard guard;
    return hwnd->proc(hwnd, message, wParam, lParam);
}

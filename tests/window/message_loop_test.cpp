// The order in which messages come out of the queue, and window creation and destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/controls.h"
#include "recorder.h"

namespace {

constexpr UINT WM_USER_TEST = 0x0400;

std::vector<UINT> messagesFrom(HWND) {
    MSG msg;
    std::vector<UINT> order;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        order.push_back(msg.message);
        DispatchMessageA(&msg);
    }
    if (msg.message == WM_QUIT) {
        order.push_back(WM_QUIT);
    }
    return order;
}

TEST(MessageLoop, PostedFirstThenRepaintThenDueTimers) {
    HWND hwnd = openTestWindow();
    pumpMessages();  // the first repaint
    SetTimer(hwnd, 2, 50, nullptr);
    advanceHeadlessMilliseconds(50);
    InvalidateRect(hwnd, nullptr, FALSE);
    PostMessageA(hwnd, WM_USER_TEST, 0, 0);
    EXPECT_EQ(messagesFrom(hwnd), (std::vector<UINT>{WM_USER_TEST, WM_PAINT, WM_TIMER}));
}

TEST(MessageLoop, RepaintWaitsUntilTimerHandlerHasRun) {
    // A tick that requests a repaint gets it before the next tick, even when that is due too.
    HWND hwnd = openTestWindow();
    pumpMessages();
    takeReceived();
    SetTimer(hwnd, 2, 50, nullptr);
    onMessage = [](HWND h, UINT m, WPARAM, LPARAM) {
        if (m == WM_TIMER) {
            InvalidateRect(h, nullptr, FALSE);
        }
    };
    advanceHeadlessMilliseconds(50);
    pumpMessages();
    advanceHeadlessMilliseconds(50);
    pumpMessages();
    EXPECT_EQ(takeReceived(), (std::vector<UINT>{WM_TIMER, WM_PAINT, WM_TIMER, WM_PAINT}));
}

// How often a stretch of the loop reads input: a timer that fell due after the last read
// reads it, once; the repaint and the timers due with it read nothing more. The wait for the
// next timer reads it too when that timer is more than a tick away, and not when it is the
// next tick: what comes meanwhile is read just before that tick.
struct InputReadCase {
    const char* name;
    UINT period;        // of the timer that ticks
    bool menuTimerToo;  // a 100 ms timer runs beside it
    bool repaint;       // the tick asks for a repaint
    int reads;
};

const InputReadCase kInputReadCases[] = {
    {"TickWithRepaint", 50, false, true, 1},
    {"TickAlone", 50, false, false, 1},
    {"TwoTimersDueTogether", 50, true, true, 1},
    {"SlowTimerWaitsWatchingInput", 100, false, true, 2},
};

class InputReads : public ::testing::TestWithParam<InputReadCase> {};

TEST_P(InputReads, BeforeTheTimersAndInTheWaitUnlessATickIsNext) {
    const InputReadCase& c = GetParam();
    HWND hwnd = openTestWindow();
    pumpMessages();
    SetTimer(hwnd, 2, c.period, nullptr);
    if (c.menuTimerToo) {
        SetTimer(hwnd, 1, 100, nullptr);
    }
    onMessage = [&c](HWND h, UINT m, WPARAM, LPARAM) {
        if (m == WM_TIMER && c.repaint) {
            InvalidateRect(h, nullptr, FALSE);
        }
    };
    advanceHeadlessMilliseconds(100);
    takeReceived();
    const std::uint64_t before = headlessInputReads();
    pumpMessages();  // ends in the wait that finds nothing left to do
    onMessage = nullptr;
    EXPECT_EQ(headlessInputReads() - before, static_cast<std::uint64_t>(c.reads));
    const std::vector<UINT> received = takeReceived();
    EXPECT_EQ(std::count(received.begin(), received.end(), WM_TIMER), c.menuTimerToo ? 2 : 1);
    KillTimer(hwnd, 1);
    KillTimer(hwnd, 2);
}

INSTANTIATE_TEST_SUITE_P(Ticks, InputReads, ::testing::ValuesIn(kInputReadCases),
                         [](const ::testing::TestParamInfo<InputReadCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(MessageLoop, QuitComesAfterPostedMessagesWithItsCode) {
    HWND hwnd = openTestWindow();
    pumpMessages();
    PostQuitMessage(7);
    PostMessageA(hwnd, WM_USER_TEST, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER_TEST);
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
}

TEST(MessageLoop, IdleQueueReturnsNullMessageWithoutWaiting) {
    openTestWindow();
    pumpMessages();
    MSG msg;
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, 0u);
}

TEST(MessageLoop, SendMessageCallsTheProcedureAtOnce) {
    HWND hwnd = openTestWindow();
    pumpMessages();
    takeReceived();
    SendMessageA(hwnd, WM_USER_TEST, 3, 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].wParam, 3u);
}

TEST(MessageLoop, RepaintHandlerWithoutBeginPaintIsNotRepeated) {
    startHeadless(640, 480);
    WNDCLASSA wc{};
    static int paints = 0;
    paints = 0;
    wc.lpfnWndProc = [](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
        if (m == WM_PAINT) {
            ++paints;
        }
        return 0;
    };
    wc.lpszClassName = "Lazy";
    RegisterClassA(&wc);
    CreateWindowExA(0, "Lazy", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, 0, nullptr,
                    nullptr);
    pumpMessages();
    EXPECT_EQ(paints, 1);
}

TEST(Timers, PeriodsMissedWhileBusyGiveOneEventAndKeepTheRhythm) {
    HWND hwnd = openTestWindow();
    pumpMessages();
    SetTimer(hwnd, 2, 50, nullptr);
    takeReceived();
    struct Step {
        std::uint32_t advance;
        int ticks;
    };
    // Due at 50; busy until 500: one event, the next due at 550, then 600.
    const Step steps[] = {{49, 0}, {451, 1}, {49, 0}, {1, 1}, {50, 1}, {10, 0}};
    for (const Step& s : steps) {
        advanceHeadlessMilliseconds(s.advance);
        pumpMessages();
        int ticks = 0;
        for (UINT m : takeReceived()) {
            ticks += m == WM_TIMER;
        }
        EXPECT_EQ(ticks, s.ticks) << "after advancing " << s.advance;
    }
}

TEST(Timers, EarlierDueComesFirstAndEachTimerKeepsItsId) {
    HWND hwnd = openTestWindow();
    pumpMessages();
    SetTimer(hwnd, 1, 100, nullptr);
    SetTimer(hwnd, 2, 50, nullptr);
    takeReceived();
    advanceHeadlessMilliseconds(100);
    pumpMessages();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].wParam, 2u);
    EXPECT_EQ(received[1].wParam, 1u);
}

TEST(Timers, KillStopsAndSettingAgainRestarts) {
    HWND hwnd = openTestWindow();
    pumpMessages();
    takeReceived();
    SetTimer(hwnd, 1, 100, nullptr);
    advanceHeadlessMilliseconds(60);
    SetTimer(hwnd, 1, 100, nullptr);  // restarted: due at 160
    advanceHeadlessMilliseconds(60);
    pumpMessages();
    EXPECT_TRUE(takeReceived().empty());
    advanceHeadlessMilliseconds(40);
    pumpMessages();
    EXPECT_EQ(takeReceived(), std::vector<UINT>{WM_TIMER});
    EXPECT_TRUE(KillTimer(hwnd, 1));
    advanceHeadlessMilliseconds(1000);
    pumpMessages();
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_FALSE(KillTimer(hwnd, 1));
}

TEST(Windows, CreationHandlerRunsFirstAndMayStartTimersAndButtons) {
    startHeadless(800, 600);
    static std::vector<UINT> order;
    order.clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        order.push_back(m);
        if (m == WM_CREATE) {
            SetTimer(h, 2, 50, nullptr);
            CreateWindowExA(
                0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 50, 20, h, 111,
                reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(h, GWLP_HINSTANCE)), nullptr);
        }
        if (m == WM_DESTROY) {
            PostQuitMessage(0);
        }
        return DefWindowProcA(h, m, w, l);
    };
    wc.lpszClassName = "Game";
    ASSERT_TRUE(RegisterClassA(&wc));
    HWND hwnd =
        CreateWindowExA(0, "Game", "GrubzMites", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                        GetSystemMetrics(SM_CYSCREEN), nullptr, 0, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(order, std::vector<UINT>{WM_CREATE});
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
    // Hidden until shown: no repaint.
    MSG msg;
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    EXPECT_EQ(order.back(), WM_DRAWITEM);  // the button is painted with its parent
    // Closing from the desktop: WM_CLOSE, destroyed, the quit request.
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
    order.clear();
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(order, (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(ShowWindow(hwnd, SW_SHOWNORMAL));  // the handle is no longer valid
    advanceHeadlessMilliseconds(100);
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));  // its timer went with it
}

TEST(Windows, OnlyOneTopLevelWindowAndUnknownClassesFail) {
    openTestWindow();
    EXPECT_EQ(
        CreateWindowExA(0, "TestWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, 0, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(
        CreateWindowExA(0, "Nothing", "", WS_POPUP, 0, 0, 10, 10, nullptr, 0, nullptr, nullptr),
        nullptr);
}

}  // namespace

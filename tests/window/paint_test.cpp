// Repaint requests: the invalid area as one bounding rectangle, and drawing on the window.
#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "recorder.h"

namespace {

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(Invalidation, UpdateRectIsTheBoundingRectangleClippedToTheWindow) {
    struct Case {
        const char* name;
        std::vector<RECT> requests;  // empty rectangle list entry {0,0,0,0} means "whole"
        RECT expected;
    };
    const Case cases[] = {
        {"one rectangle", {{192, 96, 1024, 480}}, {192, 96, 1024, 480}},
        {"two grow into their bounds", {{10, 20, 30, 40}, {100, 5, 110, 25}}, {10, 5, 110, 40}},
        {"clipped", {{-5, -5, 2000, 50}}, {0, 0, 1024, 50}},
        {"null is the whole window", {{0, 0, 0, 0}}, {0, 0, 1024, 768}},
    };
    for (const Case& c : cases) {
        HWND hwnd = openTestWindow(1024, 768);
        pumpMessages();
        for (const RECT& r : c.requests) {
            bool whole = r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
            InvalidateRect(hwnd, whole ? nullptr : &r, FALSE);
        }
        RECT update;
        EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE)) << c.name;
        EXPECT_TRUE(sameRect(update, c.expected)) << c.name;
    }
}

TEST(Invalidation, BeginPaintReportsAndValidatesTheArea) {
    HWND hwnd = openTestWindow(1024, 768);
    pumpMessages();
    RECT none;
    EXPECT_FALSE(GetUpdateRect(hwnd, &none, FALSE));
    EXPECT_TRUE(sameRect(none, RECT{0, 0, 0, 0}));

    RECT animation{192, 96, 1024, 480};
    InvalidateRect(hwnd, &animation, FALSE);
    static RECT seenInHandler;
    static RECT painted;
    onMessage = [](HWND h, UINT m, WPARAM, LPARAM) {
        if (m == WM_PAINT) {
            GetUpdateRect(h, &seenInHandler, FALSE);
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            painted = ps.rcPaint;
            EndPaint(h, &ps);
        }
    };
    EXPECT_EQ(pumpMessages(), 1);
    EXPECT_TRUE(sameRect(seenInHandler, animation));
    EXPECT_TRUE(sameRect(painted, animation));
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
}

TEST(Drawing, WindowContextDrawsIntoTheWindowSurface) {
    HWND hwnd = openTestWindow(320, 200);
    pumpMessages();
    HDC dc = GetDC(hwnd);
    HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    RECT r{0, 0, 10, 10};
    FillRect(dc, &r, red);
    ReleaseDC(hwnd, dc);
    DeleteObject(red);

    HDC check = GetDC(hwnd);
    EXPECT_EQ(GetPixel(check, 5, 5), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(check, 15, 5), RGB(0, 0, 0));
    // Two holders at once share the one surface.
    HDC second = GetDC(hwnd);
    EXPECT_EQ(GetPixel(second, 5, 5), RGB(200, 0, 0));
    ReleaseDC(hwnd, second);
    ReleaseDC(hwnd, check);

    HDC screen = GetDC(nullptr);
    EXPECT_NE(screen, nullptr);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

}  // namespace

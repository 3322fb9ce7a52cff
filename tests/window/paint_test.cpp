// Repaint requests: the invalid area as one bounding rectangle, and drawing on the window.
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/text.h"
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

// The screen shows again what the window's contexts drew, wherever the repaint request
// reached: a whole-window repaint that draws only the middle shows only the middle.
TEST(Showing, OnlyWhatWasDrawnIsShownAgain) {
    struct Case {
        const char* name;
        RECT requested;  // {0,0,0,0}: the whole window
        void (*draw)(HDC window);
        RECT shown;   // {0,0,0,0}: nothing
        bool within;  // text covers part of its rectangle: what is shown lies inside `shown`
    };
    const Case cases[] = {
        {"the hidden screen copied to the middle",
         {0, 0, 0, 0},
         [](HDC window) {
             HDC hidden = CreateCompatibleDC(nullptr);
             HBITMAP picture = CreateCompatibleBitmap(nullptr, 640, 480);
             HGDIOBJ old = SelectObject(hidden, picture);
             BitBlt(window, 192, 144, 640, 480, hidden, 0, 0, SRCCOPY);
             SelectObject(hidden, old);
             DeleteObject(picture);
             DeleteDC(hidden);
         },
         {192, 144, 832, 624},
         false},
        {"a fill and a line, cut at the window's edge",
         {0, 0, 0, 0},
         [](HDC window) {
             HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
             RECT r{1000, 700, 1100, 800};
             FillRect(window, &r, brush);
             DeleteObject(brush);
             const POINT line[] = {{5, 9}, {40, 9}};
             Polyline(window, line, 2);
         },
         {5, 9, 1024, 768},
         false},
        {"text in a small repaint",
         {100, 50, 300, 80},
         [](HDC window) {
             RECT r{100, 50, 300, 80};
             DrawTextA(window, "Lifes", -1, &r, 0);
         },
         {100, 50, 300, 80},
         true},
        {"a repaint that draws nothing", {0, 0, 0, 0}, [](HDC) {}, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hwnd = openTestWindow(1024, 768);
        pumpMessages();
        const std::uint64_t before = headlessShownPixels();
        const RECT& r = c.requested;
        const bool whole = r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
        InvalidateRect(hwnd, whole ? nullptr : &r, FALSE);
        auto draw = c.draw;
        onMessage = [draw](HWND h, UINT m, WPARAM, LPARAM) {
            if (m == WM_PAINT) {
                PAINTSTRUCT ps;
                draw(BeginPaint(h, &ps));
                EndPaint(h, &ps);
            }
        };
        pumpMessages();
        const RECT& e = c.shown;
        const std::uint64_t pixels = static_cast<std::uint64_t>(e.right - e.left) *
                                     static_cast<std::uint64_t>(e.bottom - e.top);
        if (pixels == 0) {
            EXPECT_EQ(headlessShownPixels(), before);
            continue;
        }
        const RECT last = headlessLastShown();
        if (c.within) {
            EXPECT_TRUE(last.left >= e.left && last.top >= e.top && last.right <= e.right &&
                        last.bottom <= e.bottom && last.left < last.right);
            continue;
        }
        EXPECT_TRUE(sameRect(last, e))
            << last.left << "," << last.top << "," << last.right << "," << last.bottom;
        EXPECT_EQ(headlessShownPixels() - before, pixels);
    }
}

// A button's drawing is shown where the button stands.
TEST(Showing, DrawingInAChildWindowIsShownAtItsPlace) {
    HWND hwnd = openTestWindow(1024, 768);
    HWND button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 176, 536,
                                  160, 40, hwnd, 7, nullptr, nullptr);
    pumpMessages();
    HDC dc = GetDC(button);
    HBRUSH brush = CreateSolidBrush(RGB(200, 0, 0));
    RECT r{3, 4, 10, 12};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(button, dc);
    pumpMessages();
    EXPECT_TRUE(sameRect(headlessLastShown(), RECT{179, 540, 186, 548}));
}

}  // namespace

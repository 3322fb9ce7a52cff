// Repaint requests: the invalid area as one bounding rectangle, drawing on the window and
// the repaint's clip to its update area.
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "recorder.h"

namespace {

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void fillWith(HDC dc, RECT r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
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
    fillWith(dc, RECT{0, 0, 10, 10}, RGB(200, 0, 0));
    ReleaseDC(hwnd, dc);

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
// reached: a whole-window repaint that draws only the middle shows only the middle, and
// drawings apart from each other are shown apart, not as the bounds of them all.
TEST(Showing, OnlyWhatWasDrawnIsShownAgain) {
    struct Case {
        const char* name;
        RECT requested;  // {0,0,0,0}: the whole window
        void (*draw)(HDC window);
        RECT shown;   // the bounds of what is shown; {0,0,0,0}: nothing
        bool within;  // text covers part of its rectangle: what is shown lies inside `shown`
        std::uint64_t pixels;  // how many are shown; 0: all of `shown`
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
         false,
         0},
        {"a fill and a line, cut at the window's edge",
         {0, 0, 0, 0},
         [](HDC window) {
             fillWith(window, RECT{1000, 700, 1100, 800}, RGB(1, 2, 3));
             const POINT line[] = {{5, 9}, {40, 9}};
             Polyline(window, line, 2);
         },
         {5, 9, 1024, 768},
         false,
         24 * 68 + 35},
        {"text in a small repaint",
         {100, 50, 300, 80},
         [](HDC window) {
             RECT r{100, 50, 300, 80};
             DrawTextA(window, "Lifes", -1, &r, 0);
         },
         {100, 50, 300, 80},
         true,
         0},
        {"a repaint that draws nothing", {0, 0, 0, 0}, [](HDC) {}, {0, 0, 0, 0}, false, 0},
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
        EXPECT_EQ(headlessShownPixels() - before, c.pixels != 0 ? c.pixels : pixels);
    }
}

// Within a repaint, every kind of drawing keeps to the update area, as on the classic
// desktop; a context held through GetDC at the same time, or a repaint nobody asked for
// (WM_PAINT sent by hand), draws everywhere.
TEST(PaintClip, DrawingKeepsToTheUpdateAreaOfTheRepaint) {
    struct Case {
        const char* name;
        void (*draw)(HDC window);  // draws over the whole 200 by 100 window
        bool covers;               // every pixel it may draw is drawn
    };
    const Case cases[] = {
        {"fill",
         [](HDC window) {
             fillWith(window, RECT{-10, -10, 300, 300}, RGB(200, 10, 10));
         },
         true},
        {"copy, stretch and mirrored stretch",
         [](HDC window) {
             HDC dc = CreateCompatibleDC(nullptr);
             HBITMAP picture = CreateCompatibleBitmap(nullptr, 200, 100);
             HGDIOBJ old = SelectObject(dc, picture);
             fillWith(dc, RECT{0, 0, 200, 100}, RGB(10, 200, 10));
             BitBlt(window, 0, 0, 200, 100, dc, 0, 0, SRCCOPY);
             StretchBlt(window, 0, 0, 200, 100, dc, 0, 0, 7, 3, SRCPAINT);
             StretchBlt(window, 199, 0, -200, 100, dc, 0, 0, 13, 50, SRCCOPY);
             SelectObject(dc, old);
             DeleteObject(picture);
             DeleteDC(dc);
         },
         true},
        {"line",
         [](HDC window) {
             HPEN pen = CreatePen(PS_SOLID, 1, RGB(250, 250, 0));
             HGDIOBJ old = SelectObject(window, pen);
             const POINT line[] = {{0, 40}, {200, 40}};
             Polyline(window, line, 2);
             SelectObject(window, old);
             DeleteObject(pen);
         },
         false},
        {"text",
         [](HDC window) {
             SetTextColor(window, RGB(255, 255, 255));
             for (int y = 0; y < 100; y += 10) {
                 TextOutA(window, 0, y, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 36);
             }
         },
         false},
        {"pixels",
         [](HDC window) {
             for (int y = 0; y < 100; ++y) {
                 for (int x = 0; x < 200; ++x) {
                     SetPixel(window, x, y, RGB(1, 2, 3));
                 }
             }
         },
         true},
    };
    enum class Way { Repaint, RepaintWithGetDcHeld, UnaskedRepaint };
    const RECT update{50, 20, 120, 60};
    for (const Case& c : cases) {
        for (Way way : {Way::Repaint, Way::RepaintWithGetDcHeld, Way::UnaskedRepaint}) {
            SCOPED_TRACE(testing::Message() << c.name << ", way " << static_cast<int>(way));
            HWND hwnd = openTestWindow(200, 100);
            pumpMessages();
            static void (*draw)(HDC);
            static bool withGetDc;
            draw = c.draw;
            withGetDc = way == Way::RepaintWithGetDcHeld;
            onMessage = [](HWND h, UINT m, WPARAM, LPARAM) {
                if (m == WM_PAINT) {
                    PAINTSTRUCT ps;
                    HDC dc = BeginPaint(h, &ps);
                    HDC other = withGetDc ? GetDC(h) : nullptr;
                    draw(dc);
                    if (other != nullptr) {
                        ReleaseDC(h, other);
                    }
                    EndPaint(h, &ps);
                }
            };
            if (way == Way::UnaskedRepaint) {
                SendMessageA(hwnd, WM_PAINT, 0, 0);
            } else {
                InvalidateRect(hwnd, &update, FALSE);
                pumpMessages();
            }
            const bool clipped = way == Way::Repaint;
            HDC check = GetDC(hwnd);
            int drawnInside = 0;
            int drawnOutside = 0;
            int insidePixels = 0;
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < 200; ++x) {
                    const bool inside = x >= update.left && x < update.right && y >= update.top &&
                                        y < update.bottom;
                    const bool drawn = GetPixel(check, x, y) != RGB(0, 0, 0);
                    insidePixels += inside ? 1 : 0;
                    (inside ? drawnInside : drawnOutside) += drawn ? 1 : 0;
                }
            }
            ReleaseDC(hwnd, check);
            EXPECT_GT(drawnInside, 0);
            if (c.covers) {
                EXPECT_EQ(drawnInside, insidePixels);
            }
            if (clipped) {
                EXPECT_EQ(drawnOutside, 0);
            } else {
                EXPECT_GT(drawnOutside, 0);
            }
        }
    }
}

// As on the classic desktop, a pixel outside the repaint's update area reads as invalid.
TEST(PaintClip, PixelsOutsideTheUpdateAreaCannotBeReadOrSet) {
    HWND hwnd = openTestWindow(200, 100);
    pumpMessages();
    const RECT update{50, 20, 120, 60};
    InvalidateRect(hwnd, &update, FALSE);
    onMessage = [](HWND h, UINT m, WPARAM, LPARAM) {
        if (m == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            EXPECT_EQ(SetPixel(dc, 10, 10, RGB(9, 9, 9)), CLR_INVALID);
            EXPECT_EQ(GetPixel(dc, 10, 10), CLR_INVALID);
            EXPECT_EQ(SetPixel(dc, 50, 20, RGB(9, 9, 9)), RGB(9, 9, 9));
            EXPECT_EQ(GetPixel(dc, 119, 59), RGB(0, 0, 0));
            EndPaint(h, &ps);
        }
    };
    pumpMessages();
}

// The menu's way: every repaint stretches a small picture over the window. Once it is
// there, a repaint shows only the pixels that come from source pixels that changed.
TEST(Showing, AStretchMadeAgainShowsOnlyWhatItsSourceChanged) {
    HWND hwnd = openTestWindow(640, 480);
    pumpMessages();
    static HDC picture = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 64, 48);
    HGDIOBJ old = SelectObject(picture, bitmap);
    onMessage = [](HWND h, UINT m, WPARAM, LPARAM) {
        if (m == WM_PAINT) {
            PAINTSTRUCT ps;
            StretchBlt(BeginPaint(h, &ps), 0, 0, 640, 480, picture, 0, 0, 64, 48, SRCCOPY);
            EndPaint(h, &ps);
        }
    };
    // Asks for a repaint of `area` (null: the whole window); returns the pixels shown.
    const auto repaint = [hwnd](const RECT* area = nullptr) {
        const std::uint64_t before = headlessShownPixels();
        InvalidateRect(hwnd, area, FALSE);
        pumpMessages();
        return headlessShownPixels() - before;
    };
    EXPECT_EQ(repaint(), 640u * 480u);
    EXPECT_EQ(repaint(), 0u);
    SetPixel(picture, 3, 4, RGB(255, 0, 0));
    EXPECT_EQ(repaint(), 100u);
    EXPECT_TRUE(sameRect(headlessLastShown(), RECT{30, 40, 40, 50}));
    HDC window = GetDC(hwnd);
    EXPECT_EQ(GetPixel(window, 35, 45), RGB(255, 0, 0));
    // Back to what it was before: that is a change too.
    SetPixel(picture, 3, 4, RGB(0, 0, 0));
    EXPECT_EQ(repaint(), 100u);
    EXPECT_EQ(GetPixel(window, 35, 45), RGB(0, 0, 0));
    // Drawn over by something else: the next repaint draws and shows the whole stretch.
    fillWith(window, RECT{600, 0, 640, 10}, RGB(0, 0, 255));
    ReleaseDC(hwnd, window);
    pumpMessages();
    EXPECT_EQ(repaint(), 640u * 480u);

    // Where the window draws straight into its picture on the screen, a button is shown by
    // painting it over that picture: a repaint the button stands in is made whole again,
    // one beside the button is made again only in what changed.
    HWND button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 100, 400,
                                  160, 40, hwnd, 7, nullptr, nullptr);
    HDC face = GetDC(button);
    fillWith(face, RECT{0, 0, 160, 40}, RGB(90, 90, 90));
    ReleaseDC(button, face);
    pumpMessages();
    EXPECT_EQ(repaint(), 640u * 480u);
    EXPECT_EQ(repaint(), 640u * 480u);
    const RECT top{0, 0, 640, 300};
    EXPECT_EQ(repaint(&top), 640u * 300u);
    EXPECT_EQ(repaint(&top), 0u);
    DestroyWindow(button);
    SelectObject(picture, old);
    DeleteObject(bitmap);
}

// A button's drawing is shown where the button stands.
TEST(Showing, DrawingInAChildWindowIsShownAtItsPlace) {
    HWND hwnd = openTestWindow(1024, 768);
    HWND button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 176, 536,
                                  160, 40, hwnd, 7, nullptr, nullptr);
    pumpMessages();
    HDC dc = GetDC(button);
    fillWith(dc, RECT{3, 4, 10, 12}, RGB(200, 0, 0));
    ReleaseDC(button, dc);
    pumpMessages();
    EXPECT_TRUE(sameRect(headlessLastShown(), RECT{179, 540, 186, 548}));
}

}  // namespace

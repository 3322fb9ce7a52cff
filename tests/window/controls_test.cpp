// Owner-drawn buttons: drawing requests to the parent and the command of a click.
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "recorder.h"

namespace {

// Checks that an owner-drawn button has its parent paint it and turns a click into a command. The
// fixture opens a parent window, installs parentHandler and creates the button; the tests then
// change the pointer, the mouse key or the invalid area and pump the queue so that the handler
// gets its messages. The handler appends to draws and commands, which SetUp empties before the
// button exists, so draw counts include the one made at creation.
struct DrawRequest {
    UINT id;
    UINT state;
    RECT item;
    COLORREF pixelAfter;
};
std::vector<DrawRequest> draws;
std::vector<UINT> commands;

// The parent's handler: paints the button green, or red while held down.
void parentHandler(HWND, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_DRAWITEM) {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(l);
        HBRUSH b =
            CreateSolidBrush((item->itemState & ODS_SELECTED) ? RGB(255, 0, 0) : RGB(0, 255, 0));
        FillRect(item->hDC, &item->rcItem, b);
        DeleteObject(b);
        // Read back through the item's own context after the fill, so it holds the colour that
        // arrived there: green for state 0, red with ODS_SELECTED.
        draws.push_back(DrawRequest{static_cast<UINT>(w), item->itemState, item->rcItem,
                                    GetPixel(item->hDC, 1, 1)});
    } else if (m == WM_COMMAND) {
        commands.push_back(LOWORD(w));
    }
}

class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        parent = openTestWindow(1024, 768);
        onMessage = parentHandler;
        draws.clear();
        commands.clear();
        button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 176, 536,
                                 160, 80, parent, 111, nullptr, nullptr);
        pumpMessages();
    }
    // Pumps between press and release so that the button sees both states. The pointer moves
    // before the key goes up, so the release counts at the second point.
    void click(int x, int y, int releaseX, int releaseY) {
        setHeadlessCursor(x, y);
        setHeadlessKey(VK_LBUTTON, true);
        pumpMessages();
        setHeadlessCursor(releaseX, releaseY);
        setHeadlessKey(VK_LBUTTON, false);
        pumpMessages();
    }
    HWND parent = nullptr;
    HWND button = nullptr;
};

TEST_F(Buttons, DrawnWhenCreatedIntoTheirOwnSurface) {
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].id, 111u);
    EXPECT_EQ(draws[0].state, 0u);
    EXPECT_EQ(draws[0].item.right, 160);
    EXPECT_EQ(draws[0].item.bottom, 80);
    EXPECT_EQ(draws[0].pixelAfter, RGB(0, 255, 0));
    // The parent's own surface is untouched: the button lies over it.
    HDC dc = GetDC(parent);
    // The button stands at (176, 536), so this is its own pixel (1, 1), which draws[0] found
    // green.
    EXPECT_EQ(GetPixel(dc, 177, 537), RGB(0, 0, 0));
    ReleaseDC(parent, dc);
}

TEST_F(Buttons, InvalidatingRedrawsOnceAtTheNextRepaint) {
    InvalidateRect(button, nullptr, FALSE);
    InvalidateRect(button, nullptr, FALSE);
    pumpMessages();
    EXPECT_EQ(draws.size(), 2u);
}

TEST_F(Buttons, ClickShowsHeldDownThenSendsTheCommand) {
    click(200, 550, 210, 560);
    // One drawing from creation, one held down and one after the release.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[1].state, ODS_SELECTED);
    EXPECT_EQ(draws[1].pixelAfter, RGB(255, 0, 0));
    EXPECT_EQ(draws[2].state, 0u);
    EXPECT_EQ(commands, std::vector<UINT>{111});
}

TEST_F(Buttons, ReleasedElsewhereIsNoClick) {
    click(200, 550, 20, 20);
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(draws.back().state, 0u);
    click(20, 20, 200, 550);  // pressed outside, released over it
    EXPECT_TRUE(commands.empty());
}

TEST_F(Buttons, CommandHandlerMayDestroyTheButton) {
    onMessage = [this](HWND h, UINT m, WPARAM w, LPARAM l) {
        parentHandler(h, m, w, l);
        if (m == WM_COMMAND) {
            DestroyWindow(button);
        }
    };
    click(200, 550, 200, 550);
    EXPECT_EQ(commands, std::vector<UINT>{111});
    // The handler already destroyed the button, so its handle is refused here.
    EXPECT_FALSE(DestroyWindow(button));
    InvalidateRect(parent, nullptr, FALSE);
    pumpMessages();  // nothing of the button is left to draw
    EXPECT_EQ(draws.size(), 3u);
}

}  // namespace

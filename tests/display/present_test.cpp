// The enlarging present that writes only what changed: what the screen gets, the rectangles
// it is told to show again, and nothing at all for a frame like the last.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/internal/scaled_present.h"

namespace {

struct Pixels {
    int width, height;
    std::vector<std::uint32_t> data;
    Pixels(int w, int h, std::uint32_t colour = 0)
        : width(w), height(h), data(static_cast<std::size_t>(w * h), colour) {}
    std::uint32_t& at(int x, int y) { return data[static_cast<std::size_t>(y * width + x)]; }
    PixelView view() { return PixelView{data.data(), width, height, width}; }
};

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Real pixels that differ from the layers' picture enlarged into the placement.
int wrongPixels(Pixels& screen, Pixels& window, Pixels* button, POINT buttonAt,
                const Placement& p) {
    int wrong = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const POINT l = logicalFromReal(p, POINT{x, y});
            std::uint32_t expected = 0;
            if (l.x >= 0 && l.y >= 0 && l.x < window.width && l.y < window.height) {
                expected = window.at(l.x, l.y);
                if (button && l.x >= buttonAt.x && l.y >= buttonAt.y &&
                    l.x < buttonAt.x + button->width && l.y < buttonAt.y + button->height) {
                    expected = button->at(l.x - buttonAt.x, l.y - buttonAt.y);
                }
            }
            wrong += screen.at(x, y) != expected ? 1 : 0;
        }
    }
    return wrong;
}

TEST(PresentChanged, WritesAndReportsOnlyTheBlocksThatChanged) {
    struct Case {
        const char* name;
        int screenWidth, screenHeight;
        int zoom;
    };
    const Case cases[] = {
        {"as it is", 40, 30, 1},
        {"doubled with bars", 100, 60, 2},
        {"tripled", 120, 90, 3},
    };
    for (const Case& c : cases) {
        Pixels window(40, 30, 0x102030);
        for (int y = 0; y < window.height; ++y) {
            for (int x = 0; x < window.width; ++x) {
                window.at(x, y) = static_cast<std::uint32_t>(x * 7 + y * 1000);
            }
        }
        Pixels button(6, 4, 0xff0000);
        const POINT buttonAt{30, 20};
        Pixels screen(c.screenWidth, c.screenHeight, 0);
        const Placement p = placementFor(c.screenWidth, c.screenHeight, 40, 30);
        ASSERT_EQ(p.zoom, c.zoom) << c.name;
        const RECT whole{0, 0, 40, 30};
        ShownPicture shown;
        auto present = [&](RECT area) {
            const DisplayLayer layers[] = {{window.view(), 0, 0},
                                           {button.view(), buttonAt.x, buttonAt.y}};
            return presentChanged(layers, 2, area, 40, 30, p, screen.view(), shown);
        };

        // The first present writes everything.
        std::vector<RECT> bands = present(whole);
        ASSERT_EQ(bands.size(), 1u) << c.name;
        EXPECT_TRUE(sameRect(bands[0], realFromLogical(p, whole))) << c.name;
        EXPECT_EQ(wrongPixels(screen, window, &button, buttonAt, p), 0) << c.name;

        // The same frame again: nothing.
        EXPECT_TRUE(present(whole).empty()) << c.name;

        // Two pixels changed far apart: two bands of one block each, and the rest untouched
        // (marked, so that a write would show).
        window.at(3, 2) = 0xabcdef;
        window.at(35, 12) = 0x123456;
        const std::uint32_t mark = 0x777777;
        const RECT untouched = realFromLogical(p, RECT{20, 2, 21, 3});
        screen.at(untouched.left, untouched.top) = mark;
        bands = present(whole);
        ASSERT_EQ(bands.size(), 2u) << c.name;
        EXPECT_TRUE(sameRect(bands[0], realFromLogical(p, RECT{3, 2, 4, 3}))) << c.name;
        EXPECT_TRUE(sameRect(bands[1], realFromLogical(p, RECT{35, 12, 36, 13}))) << c.name;
        EXPECT_EQ(screen.at(untouched.left, untouched.top), mark) << c.name;
        screen.at(untouched.left, untouched.top) = window.at(20, 2);
        EXPECT_EQ(wrongPixels(screen, window, &button, buttonAt, p), 0) << c.name;

        // Under the button a change of the window shows nothing; the button's own shows.
        window.at(31, 21) = 0x00ff00;
        EXPECT_TRUE(present(whole).empty()) << c.name;
        button.at(1, 1) = 0x0000ff;
        bands = present(RECT{30, 20, 36, 24});
        ASSERT_EQ(bands.size(), 1u) << c.name;
        EXPECT_TRUE(sameRect(bands[0], realFromLogical(p, RECT{31, 21, 32, 22}))) << c.name;
        EXPECT_EQ(wrongPixels(screen, window, &button, buttonAt, p), 0) << c.name;

        // A screen that shows something else (new, cleared) gets everything again.
        clearToBlack(screen.view());
        shown.known = false;
        bands = present(whole);
        ASSERT_EQ(bands.size(), 1u) << c.name;
        EXPECT_EQ(wrongPixels(screen, window, &button, buttonAt, p), 0) << c.name;
    }
}

}  // namespace

// The game enlarged: full screen with --zoom on a 3840 x 2160 screen, every pixel a square
// block with black bars beside the picture, the buttons and the mouse steering where they
// are shown; and --window on a 1920 x 1080 desktop, a framed window that Alt+Enter and F11
// make full screen, as the window manager knows it, and back, and that shows its picture again
// where another window lay over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_on_screen.h"
#include "harness.h"

using namespace e2e;
using namespace gameonscreen;

namespace {

constexpr Rgb black{0, 0, 0};
constexpr Rgb statusLine{100, 100, 100};
const std::string DESKTOP_ID = "io.github.grubzmites.GrubzMites";

// The logical display on the screen: its size, and where and how large its pixels are.
struct Shown {
    int logicalWidth, logicalHeight;
    int zoom, left, top;
    double stretch() const { return logicalWidth * 0.0015625; }
    // A place of the 640 x 480 menu design, in logical pixels as the game scales it.
    Area menuPlace(int x, int y, int w, int h) const {
        const double s = stretch();
        const double t = logicalHeight * (1.0 / 480);
        return Area{static_cast<int>(s * x), static_cast<int>(t * y), static_cast<int>(s * w),
                    static_cast<int>(t * h)};
    }
    // The real pixel in the middle of a logical pixel.
    int realX(int x) const { return left + x * zoom + zoom / 2; }
    int realY(int y) const { return top + y * zoom + zoom / 2; }
};

// Pixels of a logical area whose zoom x zoom block is not one colour.
int unevenBlocks(const Screenshot& shot, const Shown& s, Area logical) {
    int uneven = 0;
    for (int y = logical.y; y < logical.y + logical.h; ++y) {
        for (int x = logical.x; x < logical.x + logical.w; ++x) {
            const int rx = s.left + x * s.zoom;
            const int ry = s.top + y * s.zoom;
            const Rgb corner = shot.at(rx, ry);
            bool even = true;
            for (int dy = 0; dy < s.zoom && even; ++dy) {
                for (int dx = 0; dx < s.zoom && even; ++dx) {
                    even = shot.at(rx + dx, ry + dy) == corner;
                }
            }
            uneven += even ? 0 : 1;
        }
    }
    return uneven;
}

// Logical pixels of the picture, at a logical place, that the screen does not show.
int differencesEnlarged(const Screenshot& shot, const Shown& s, const Picture& picture, int atX,
                        int atY) {
    int n = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            n += !near(shot.at(s.realX(atX + x), s.realY(atY + y)), picture.at(x, y), 2);
        }
    }
    return n;
}

bool startLit(const Screenshot& shot, const Shown& s) {
    const Area start = s.menuPlace(110, 335, 100, 50);
    const Picture lit("Button1Inside", start.w, start.h);
    return differencesEnlarged(shot, s, lit, start.x, start.y) == 0;
}

// Waits until START lights up under the mouse, moved there (again, a pixel aside, should a
// move be lost) in real pixels.
bool hoverLightsStart(const VirtualDisplay& display, const Shown& s) {
    const Area start = s.menuPlace(110, 335, 100, 50);
    int nudge = 0;
    return waitFor([&] {
        nudge = 1 - nudge;
        display.moveMouse(s.realX(start.cx()) + nudge, s.realY(start.cy()));
        return startLit(display.screenshot(), s);
    });
}

// Clicks START until its button is gone from the screen, up to three times.
void pressStartEnlarged(const VirtualDisplay& display, const Shown& s) {
    const Area start = s.menuPlace(110, 335, 100, 50);
    const Picture lit("Button1Inside", start.w, start.h);
    const Picture unlit("Button1Outside", start.w, start.h);
    for (int i = 0; i < 3; ++i) {
        display.moveMouse(s.realX(start.cx()), s.realY(start.cy()));
        display.mouseDown();
        display.mouseUp();
        if (waitFor(
                [&] {
                    const Screenshot shot = display.screenshot();
                    return differencesEnlarged(shot, s, lit, start.x, start.y) > 0 &&
                           differencesEnlarged(shot, s, unlit, start.x, start.y) > 0;
                },
                std::chrono::seconds(10))) {
            return;
        }
    }
}

struct ZoomCase {
    const char* name;
    const char* zoom;
    Shown shown;
    // An X server without RENDER, which cannot enlarge the picture itself.
    bool withoutRender = false;
};

void PrintTo(const ZoomCase& c, std::ostream* out) { *out << c.name; }

class Zoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(Zoom, FullScreenEveryPixelASquareBlockWithBarsBesideAndTheMouseMapped) {
    const Shown s = GetParam().shown;
    VirtualDisplay display(3840, 2160, true,
                           GetParam().withoutRender
                               ? std::vector<std::string>{"-extension", "RENDER"}
                               : std::vector<std::string>{});
    GameFolder folder;
    Program game(display, GRUBZ_GAME, folder.path().string(), {"--zoom", GetParam().zoom});
    ASSERT_TRUE(waitFor(
        [&] { return display.windowOf(game.pid()).hasState("_NET_WM_STATE_FULLSCREEN"); }, 60s))
        << game.errors();
    const VirtualDisplay::WindowInfo window = display.windowOf(game.pid());
    EXPECT_EQ(window.className, DESKTOP_ID);
    EXPECT_EQ(window.width, 3840);
    EXPECT_EQ(window.height, 2160);

    // The menu: its buttons where their enlarged pictures are shown, lit under the mouse.
    ASSERT_TRUE(hoverLightsStart(display, s)) << game.errors();
    Screenshot shot = display.screenshot();
    EXPECT_TRUE(shot.regionIs(0, 0, s.left, 2160, black));
    EXPECT_TRUE(shot.regionIs(s.left + s.logicalWidth * s.zoom, 0, s.left, 2160, black));
    EXPECT_EQ(unevenBlocks(shot, s, Area{0, 0, s.logicalWidth, s.logicalHeight}), 0);

    // Steered by the mouse: the game puts the pointer back to its home, logical (320, 240),
    // in the middle of that pixel's block.
    const Area mouse = s.menuPlace(360, 432, 80, 20);
    display.moveMouse(s.realX(mouse.cx()), s.realY(mouse.cy()));
    display.mouseDown();
    display.mouseUp();
    pressStartEnlarged(display, s);
    const VirtualDisplay::Position home{s.realX(320), s.realY(240)};
    EXPECT_TRUE(waitFor([&] { return display.pointer() == home; }, 30s))
        << display.pointer().x << "," << display.pointer().y;

    // The playfield in the middle of the logical display, its status line at its bottom
    // left, every pixel a block.
    const int fieldX = s.left + (s.logicalWidth - 640) / 2 * s.zoom;
    const int fieldY = s.top + (s.logicalHeight - 480) / 2 * s.zoom;
    const int statusTop = fieldY + 460 * s.zoom;
    ASSERT_TRUE(waitFor([&] {
        shot = display.screenshot();
        return shot.count(fieldX, statusTop, 640 * s.zoom, 20 * s.zoom, statusLine, 10) > 200;
    })) << game.errors();
    EXPECT_GT(shot.count(fieldX, statusTop, 30 * s.zoom, 20 * s.zoom, statusLine, 10), 10);
    EXPECT_EQ(shot.count(fieldX - 30 * s.zoom, statusTop, 30 * s.zoom, 20 * s.zoom, statusLine, 10),
              0);
    EXPECT_EQ(unevenBlocks(shot, s, Area{0, 0, s.logicalWidth, s.logicalHeight}), 0);
    EXPECT_TRUE(shot.regionIs(0, 0, s.left, 2160, black));
    EXPECT_TRUE(game.running());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Zoom,
    ::testing::Values(
        // The largest whole number whose logical display is at least 640 x 480: 720 x 540.
        ZoomCase{"auto", "auto", Shown{720, 540, 4, 480, 0}},
        // The play field 1920 x 1440 at (960, 360), the menu stretched 1.5 and tripled.
        ZoomCase{"three", "3", Shown{960, 720, 3, 480, 0}},
        ZoomCase{"threeWithoutRender", "3", Shown{960, 720, 3, 480, 0}, true}),
    [](const auto& p) { return std::string(p.param.name); });

// Waits for the program's window to be shown framed by the window manager.
bool framedWindowOf(const VirtualDisplay& display, const Program& game,
                    VirtualDisplay::WindowInfo* window) {
    return waitFor(
        [&] {
            *window = display.windowOf(game.pid());
            return window->found && window->framed;
        },
        60s);
}

// The framed window on a 1920 x 1080 desktop: 640 x 480 shown doubled.
TEST(Window, FramedThenFullScreenByAltEnterAndF11AndBack) {
    VirtualDisplay display(1920, 1080, true);
    GameFolder folder;
    Program game(display, GRUBZ_GAME, folder.path().string(), {"--window"});
    VirtualDisplay::WindowInfo window;
    ASSERT_TRUE(framedWindowOf(display, game, &window)) << game.errors();
    EXPECT_EQ(window.width, 1280);
    EXPECT_EQ(window.height, 960);
    EXPECT_EQ(window.title, "GrubzMites");
    EXPECT_EQ(window.className, DESKTOP_ID);
    EXPECT_FALSE(window.hasState("_NET_WM_STATE_FULLSCREEN"));
    ASSERT_TRUE(hoverLightsStart(display, Shown{640, 480, 2, window.x, window.y})) << game.errors();

    const char* const switches[] = {"alt+Return", "F11"};
    for (const char* key : switches) {
        display.key(key);
        ASSERT_TRUE(waitFor([&] {
            window = display.windowOf(game.pid());
            return window.hasState("_NET_WM_STATE_FULLSCREEN") && window.width == 1920 &&
                   window.height == 1080;
        })) << key;
        // The same logical display, enlarged as far as it fits, in the middle.
        const Shown full{640, 480, 2, 320, 60};
        ASSERT_TRUE(hoverLightsStart(display, full)) << key;
        Screenshot shot = display.screenshot();
        EXPECT_TRUE(shot.regionIs(0, 0, 320, 1080, black)) << key;
        EXPECT_TRUE(shot.regionIs(1600, 0, 320, 1080, black)) << key;
        EXPECT_TRUE(shot.regionIs(320, 0, 1280, 60, black)) << key;

        display.key(key);
        ASSERT_TRUE(waitFor([&] {
            window = display.windowOf(game.pid());
            return !window.hasState("_NET_WM_STATE_FULLSCREEN") && window.width == 1280 &&
                   window.height == 960;
        })) << key;
        EXPECT_TRUE(hoverLightsStart(display, Shown{640, 480, 2, window.x, window.y})) << key;
    }
    EXPECT_TRUE(game.running());
}

// The left frog of the menu, which stands still, covered by another window and uncovered
// again: the window shows it again as it was.
TEST(Window, ShowsAgainWhatAnotherWindowCovered) {
    VirtualDisplay display(1920, 1080, true);
    GameFolder folder;
    Program game(display, GRUBZ_GAME, folder.path().string(), {"--window"});
    VirtualDisplay::WindowInfo window;
    ASSERT_TRUE(framedWindowOf(display, game, &window)) << game.errors();
    const Shown s{640, 480, 2, window.x, window.y};
    ASSERT_TRUE(hoverLightsStart(display, s)) << game.errors();
    const Area frog = s.menuPlace(10, 80, 90, 80);
    const int x = s.left + frog.x * s.zoom;
    const int y = s.top + frog.y * s.zoom;
    const int w = frog.w * s.zoom;
    const int h = frog.h * s.zoom;
    const Screenshot before = display.screenshot();
    const auto sameAsBefore = [&] {
        const Screenshot now = display.screenshot();
        for (int row = y; row < y + h; ++row) {
            for (int column = x; column < x + w; ++column) {
                if (now.at(column, row) != before.at(column, row)) {
                    return false;
                }
            }
        }
        return true;
    };
    {
        CoveringWindow cover(display, x, y, w, h);
        ASSERT_TRUE(cover.opened());
        ASSERT_TRUE(waitFor(
            [&] {
                return display.screenshot().regionIs(x, y, w, h, {255, 0, 0});
            },
            60s))
            << "the other window never showed";
    }
    EXPECT_TRUE(waitFor(sameAsBefore, 60s))
        << "the frog was not shown again where the other window lay; " << game.errors();
    EXPECT_TRUE(game.running());
}

}  // namespace

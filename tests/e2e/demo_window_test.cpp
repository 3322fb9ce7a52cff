// The window layer on a real X display: the demonstration program's window covers the
// screen, its timers tick on, its button and modal dialog work with mouse and keys, and it
// closes from the desktop. Run bare and under a window manager, at two screen sizes.
#include <gtest/gtest.h>

#include <tuple>

#include "harness.h"

using namespace e2e;

namespace {

constexpr Rgb yellow{255, 255, 0};
constexpr Rgb outside{0, 0, 160};
constexpr Rgb buttonUp{0, 200, 0};
constexpr Rgb buttonDown{200, 0, 0};
constexpr Rgb dialogFace{192, 192, 192};

struct ScreenSetup {
    int width, height;
    bool windowManager;
};

class DemoWindow : public ::testing::TestWithParam<ScreenSetup> {
protected:
    Rgb counterColour(const Screenshot& s) const { return s.at(ox + 70, oy + 40); }
    // Waits until the tick counter's colour differs from its colour now.
    bool counterMoves() {
        Rgb before = counterColour(display.screenshot());
        return waitFor([&] { return !(counterColour(display.screenshot()) == before); });
    }
    bool screenShows(int x, int y, Rgb colour) {
        return waitFor([&] { return near(display.screenshot().at(x, y), colour); });
    }
    // Much of the screen's middle shows the grey of a dialog.
    bool dialogShown(const Screenshot& s) const {
        return s.count(setup.width / 2 - 100, setup.height / 2 - 30, 200, 60, dialogFace) > 2000;
    }

    ScreenSetup setup = GetParam();
    VirtualDisplay display{setup.width, setup.height, setup.windowManager};
    int ox = (setup.width - 640) / 2, oy = (setup.height - 480) / 2;
};

TEST_P(DemoWindow, CoversTheScreenTicksAndRunsButtonAndDialog) {
    Program demo(display, DEMO_WINDOW, GRUBZ_GAME_DIR);
    ASSERT_TRUE(demo.waitForOutput("ready " + std::to_string(setup.width) + " " +
                                   std::to_string(setup.height)))
        << demo.errors();

    // The hidden screen centred, with its yellow border; the rest of the window blue.
    ASSERT_TRUE(screenShows(ox + 1, oy + 1, yellow)) << demo.errors();
    Screenshot shot = display.screenshot();
    EXPECT_TRUE(shot.regionIs(ox, oy + 100, 4, 100, yellow));
    if (ox > 0) {
        EXPECT_TRUE(near(shot.at(ox / 2, setup.height / 2), outside));
    }
    EXPECT_TRUE(counterMoves());

    // The button, held down and released over it, opens the dialog.
    int bx = setup.width - 70, by = 30;
    ASSERT_TRUE(screenShows(bx, by, buttonUp));
    display.moveMouse(bx, by);
    display.mouseDown();
    EXPECT_TRUE(screenShows(bx, by, buttonDown));
    display.mouseUp();
    ASSERT_TRUE(demo.waitForOutput("dialog open"));
    EXPECT_TRUE(waitFor([&] { return dialogShown(display.screenshot()); }));
    EXPECT_TRUE(screenShows(bx, by, buttonUp));

    // Behind the modal dialog the timers go on.
    EXPECT_TRUE(counterMoves());

    // Escape is offered to the dialog, which ignores it; Enter ends it with the typed name.
    display.key("Escape");
    EXPECT_TRUE(demo.waitForOutput("cancel ignored"));
    display.type("abc");
    display.key("Return");
    EXPECT_TRUE(demo.waitForOutput("name abc"));
    EXPECT_TRUE(demo.waitForOutput("dialog closed"));
    EXPECT_TRUE(waitFor([&] { return !dialogShown(display.screenshot()); }));

    // Space: the hidden screen stretched over the whole window.
    display.keyDown("space");
    EXPECT_TRUE(demo.waitForOutput("stretched"));
    display.keyUp("space");
    EXPECT_TRUE(screenShows(1, 1, yellow));
    EXPECT_TRUE(screenShows(1, setup.height / 2, yellow));

    // Closing from the desktop: Alt+F4 (the window manager's close, or the program's own
    // without one).
    display.key("alt+F4");
    EXPECT_EQ(demo.waitForExit(), 0) << demo.errors();
    EXPECT_NE(demo.output().find("bye"), std::string::npos);
}

TEST_P(DemoWindow, EndsWhenTheDesktopAsksItsWindowToClose) {
    Program demo(display, DEMO_WINDOW, GRUBZ_GAME_DIR);
    ASSERT_TRUE(demo.waitForOutput("ready")) << demo.errors();
    ASSERT_TRUE(waitFor([&] { return display.hasWindowOf(demo.pid()); }));
    ASSERT_TRUE(display.requestClose(demo.pid()));
    EXPECT_EQ(demo.waitForExit(), 0) << demo.errors();
}

std::string name(const ::testing::TestParamInfo<ScreenSetup>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
           (info.param.windowManager ? "_openbox" : "_bare");
}

INSTANTIATE_TEST_SUITE_P(Screens, DemoWindow,
                         ::testing::Values(ScreenSetup{640, 480, false},
                                           ScreenSetup{1024, 768, false},
                                           ScreenSetup{640, 480, true},
                                           ScreenSetup{1024, 768, true}),
                         name);

}  // namespace

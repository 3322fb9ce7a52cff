// The keys on a real X display: Return on the menu starts a game, Escape ends it and the
// menu comes back (a game without points earns no place), and Escape on the menu ends the
// program, which keeps the game's recording.
#include <gtest/gtest.h>

#include <filesystem>

#include "game_on_screen.h"
#include "harness.h"

using namespace e2e;
using namespace gameonscreen;

namespace {

constexpr Rgb statusLine{100, 100, 100};

TEST(Keys, ReturnStartsAGameEscapeEndsItAndEscapeOnTheMenuQuits) {
    const ScreenSetup setup{1024, 768, false};
    GameFolder folder;
    VirtualDisplay display{setup.width, setup.height, setup.windowManager};
    Program game{display, GRUBZ_GAME, folder.path().string()};
    ASSERT_TRUE(followsTheMouse(display, setup)) << game.errors();

    const Area start = setup.scaled(110, 335, 100, 50);
    const Picture lit{"Button1Inside", start.w, start.h};
    const Picture unlit{"Button1Outside", start.w, start.h};
    auto menuShown = [&] {
        const Screenshot shot = display.screenshot();
        return lit.shownAt(shot, start.x, start.y) || unlit.shownAt(shot, start.x, start.y);
    };
    // Play: the status line in grey along the bottom of the field.
    auto playing = [&] {
        return display.screenshot().count(setup.originX(), setup.originY() + 460, 640, 20,
                                          statusLine, 10) > 200;
    };

    display.key("Return");
    ASSERT_TRUE(waitFor(playing, 60s)) << game.errors();
    display.key("Escape");
    ASSERT_TRUE(waitFor(menuShown, 60s)) << "the menu did not come back; " << game.errors();
    display.key("Escape");
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "last.rec"));
}

}  // namespace

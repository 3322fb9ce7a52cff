// The pause on a real X display with a window manager: P holds the game's picture still
// with the small "Paused" sign in the middle, and P again lets it move on. Another window
// taking the focus pauses the game, and so does minimising it; coming back to the game
// leaves it paused until P.
#include <gtest/gtest.h>

#include <string>

#include "game_on_screen.h"
#include "harness.h"

using namespace e2e;
using namespace gameonscreen;

namespace {

constexpr Rgb statusLine{100, 100, 100};
constexpr Rgb signGround{0, 0, 96};
// The sign: 120 x 40 pixels in the middle of the window.
constexpr int SIGN_WIDTH = 120, SIGN_HEIGHT = 40;

class Pause : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(followsTheMouse(display, setup)) << game.errors();
        startFromTheMenu(display, setup, setup.scaled(200, 432, 80, 20));  // Keyboard
        // Play: the status line in grey along the bottom of the field.
        ASSERT_TRUE(waitFor([&] { return playing(display.screenshot()); }, 60s)) << game.errors();
    }

    bool playing(const Screenshot& shot) const {
        return shot.count(ox, oy + 460, 640, 20, statusLine, 10) > 200;
    }
    bool signShown(const Screenshot& shot) const {
        return shot.count((setup.width - SIGN_WIDTH) / 2, (setup.height - SIGN_HEIGHT) / 2,
                          SIGN_WIDTH, SIGN_HEIGHT, signGround, 4) > SIGN_WIDTH * SIGN_HEIGHT / 2;
    }
    // The field's picture, for telling whether it has moved.
    std::vector<std::uint8_t> field(const Screenshot& shot) const {
        std::vector<std::uint8_t> pixels;
        for (int y = oy; y < oy + 480; ++y) {
            const std::size_t row = (static_cast<std::size_t>(y) * shot.width + ox) * 3;
            pixels.insert(pixels.end(), shot.rgb.begin() + static_cast<std::ptrdiff_t>(row),
                          shot.rgb.begin() + static_cast<std::ptrdiff_t>(row + 640 * 3));
        }
        return pixels;
    }
    // Waits for the sign, shown on a field that two screenshots in a row agree on; that
    // field then stays as it is over several more.
    void expectHeldStill(const char* why) {
        std::vector<std::uint8_t> held, previous;
        const bool paused = waitFor([&] {
            const Screenshot shot = display.screenshot();
            held = field(shot);
            const bool steady = signShown(shot) && held == previous;
            previous = held;
            return steady;
        });
        ASSERT_TRUE(paused) << why << ": no sign on a still picture; " << game.errors();
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(field(display.screenshot()) == held) << why << ": the picture moved";
        }
        stillField = held;
    }
    // P goes on: the sign goes and the field moves on.
    void expectGoingOnAfterP() {
        display.key("p");
        EXPECT_TRUE(waitFor([&] {
            const Screenshot shot = display.screenshot();
            return !signShown(shot) && field(shot) != stillField;
        })) << "the game did not go on; "
            << game.errors();
    }
    bool activate(const std::string& search) const {
        return display.xdotool("search --sync " + search + " windowactivate --sync");
    }

    ScreenSetup setup{1024, 768, true};
    int ox = setup.originX(), oy = setup.originY();
    GameFolder folder;
    VirtualDisplay display{setup.width, setup.height, setup.windowManager};
    Program game{display, GRUBZ_GAME, folder.path().string()};
    std::vector<std::uint8_t> stillField;
};

TEST_F(Pause, PHoldsThePictureStillUntilPAgain) {
    display.key("p");
    expectHeldStill("after P");
    expectGoingOnAfterP();
    EXPECT_TRUE(game.running());
}

TEST_F(Pause, AnotherWindowTakingTheFocusPausesUntilP) {
    // The game's one window, also while it is minimised.
    const std::string gameWindow = "--pid " + std::to_string(game.pid()) + " --name GrubzMites";
    // A small window in the corner, away from the sign.
    Program other{display, "xmessage", folder.path().string(), {"-geometry", "+0+0", "elsewhere"}};
    ASSERT_TRUE(waitFor([&] { return activate("--class Xmessage"); }));
    expectHeldStill("with the focus elsewhere");

    // Back in the game it stays paused.
    ASSERT_TRUE(activate(gameWindow));
    expectHeldStill("with the focus back");
    expectGoingOnAfterP();

    // Minimised and brought back, the same.
    ASSERT_TRUE(display.xdotool("search --sync " + gameWindow + " windowminimize --sync"));
    ASSERT_TRUE(activate(gameWindow));
    expectHeldStill("after being minimised");
    expectGoingOnAfterP();
    EXPECT_TRUE(game.running());
}

}  // namespace

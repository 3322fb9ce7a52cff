// The game's menu on a real X display, bare and under a window manager, at 640 x 480 (the
// design's own size) and 1024 x 768 (every place scaled by 1.6): About opens and closes
// only with Enter while the animation goes on behind it, every button shows its picture at
// its scaled place, START and EXIT light up under the mouse, a steering button shows the
// choice, and EXIT ends the program with the high-score table written. One run of the game
// goes through all of it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_on_screen.h"
#include "harness.h"

using namespace e2e;
using namespace gameonscreen;

namespace {

constexpr Rgb dialogFace{192, 192, 192};

// The pixels of an area of the screen, to tell whether it has changed.
std::vector<Rgb> pixelsOf(const Screenshot& s, const Area& a) {
    std::vector<Rgb> pixels;
    for (int y = a.y; y < a.y + a.h; ++y) {
        for (int x = a.x; x < a.x + a.w; ++x) {
            pixels.push_back(s.at(x, y));
        }
    }
    return pixels;
}

// A menu button: its place on this screen and the pictures it may show there.
struct Button {
    Area place;
    std::string name;
    Picture outside, inside, pressed;
};

class Menu : public ::testing::TestWithParam<ScreenSetup> {
protected:
    Button large(int id, int left) {
        const std::string name = "Button" + std::to_string(id);
        const Area a = setup.scaled(left, 335, 100, 50);
        return Button{a, name, Picture((name + "Outside").c_str(), a.w, a.h),
                      Picture((name + "Inside").c_str(), a.w, a.h),
                      Picture((name + "Pressed").c_str(), a.w, a.h)};
    }
    Button small(int id, int left) {
        const std::string name = "Button" + std::to_string(id);
        const Area a = setup.scaled(left, 432, 80, 20);
        return Button{a, name, Picture((name + "Outside").c_str(), a.w, a.h),
                      Picture((name + "Inside").c_str(), a.w, a.h),
                      Picture((name + "Pressed").c_str(), a.w, a.h)};
    }

    // Waits until every button shows the given picture (a null one is not looked at).
    ::testing::AssertionResult showing(
        const std::vector<std::pair<const Button*, const Picture*>>& wanted) {
        Screenshot shot;
        bool all = waitFor([&] {
            shot = display.screenshot();
            for (const auto& [button, picture] : wanted) {
                if (!picture->shownAt(shot, button->place.x, button->place.y)) {
                    return false;
                }
            }
            return true;
        });
        if (all) {
            return ::testing::AssertionSuccess();
        }
        auto failure = ::testing::AssertionFailure();
        for (const auto& [button, picture] : wanted) {
            failure << button->name << " at " << button->place.x << "," << button->place.y << ": "
                    << picture->differences(shot, button->place.x, button->place.y)
                    << " pixels differ; ";
        }
        return failure << game.errors();
    }

    bool dialogShown() {
        return near(display.screenshot().at(setup.width / 2, setup.height / 2), dialogFace);
    }
    bool areaChanges(const Area& a) {
        const auto before = pixelsOf(display.screenshot(), a);
        return waitFor([&] { return pixelsOf(display.screenshot(), a) != before; });
    }

    ScreenSetup setup = GetParam();
    GameFolder folder;
    VirtualDisplay display{setup.width, setup.height, setup.windowManager};
    Program game{display, GRUBZ_GAME, folder.path().string()};
    Button start = large(1, 110);
    Button exit = large(2, 430);
    Button joystick = small(3, 40);
    Button keyboard = small(4, 200);
    Button mouse = small(5, 360);
    Area about = setup.scaled(520, 432, 80, 20);
    Picture aboutPicture{"Button6", about.w, about.h};
};

TEST_P(Menu, AboutButtonsHoverSteeringChoiceAndExit) {
    // At the start every button shows its first picture, the joystick being chosen.
    const Button aboutButton{about, "Button6", aboutPicture, aboutPicture, aboutPicture};
    ASSERT_TRUE(showing({{&start, &start.outside},
                         {&exit, &exit.outside},
                         {&joystick, &joystick.pressed},
                         {&keyboard, &keyboard.outside},
                         {&mouse, &mouse.outside},
                         {&aboutButton, &aboutPicture}}));
    ASSERT_TRUE(followsTheMouse(display, setup)) << game.errors();

    // About: Escape leaves it open while the menu's picture goes on moving behind it (by
    // then Escape would long have closed it); Enter closes it.
    click(display, about);
    ASSERT_TRUE(waitFor([&] { return dialogShown(); })) << game.errors();
    display.key("Escape");
    EXPECT_TRUE(areaChanges(setup.scaled(160, 60, 320, 38)));
    EXPECT_TRUE(dialogShown());
    display.key("Return");
    EXPECT_TRUE(waitFor([&] { return !dialogShown(); }));

    // START and EXIT light up while the mouse is over them, and only then.
    display.moveMouse(start.place.cx(), start.place.cy());
    EXPECT_TRUE(showing({{&start, &start.inside}, {&exit, &exit.outside}}));
    display.moveMouse(exit.place.cx(), exit.place.cy());
    EXPECT_TRUE(showing({{&start, &start.outside}, {&exit, &exit.inside}}));
    display.moveMouse(setup.width / 2, setup.height - 2);
    EXPECT_TRUE(showing({{&start, &start.outside}, {&exit, &exit.outside}}));

    // Held down, Keyboard shows its lit picture; clicked, it is the choice and the joystick
    // is not. Clicking Joystick chooses it again.
    display.moveMouse(keyboard.place.cx(), keyboard.place.cy());
    display.mouseDown();
    EXPECT_TRUE(showing({{&keyboard, &keyboard.inside}, {&joystick, &joystick.pressed}}));
    display.mouseUp();
    EXPECT_TRUE(showing({{&keyboard, &keyboard.pressed},
                         {&joystick, &joystick.outside},
                         {&mouse, &mouse.outside}}));
    click(display, joystick.place);
    EXPECT_TRUE(showing({{&joystick, &joystick.pressed},
                         {&keyboard, &keyboard.outside},
                         {&mouse, &mouse.outside}}));

    // EXIT ends the program with the table written: ten records of 54 bytes.
    click(display, exit.place);
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    std::ifstream in(folder.path() / "hs.dat", std::ios::binary);
    const std::vector<char> table{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    ASSERT_EQ(table.size(), 540u);
    EXPECT_EQ(std::string(table.data()), "Nobody");
    EXPECT_EQ(std::string(table.data() + 9 * 54), "Nobody");
}

INSTANTIATE_TEST_SUITE_P(Screens, Menu,
                         ::testing::Values(ScreenSetup{640, 480, false},
                                           ScreenSetup{1024, 768, false},
                                           ScreenSetup{1024, 768, true}),
                         [](const auto& p) { return setupName(p.param); });

}  // namespace

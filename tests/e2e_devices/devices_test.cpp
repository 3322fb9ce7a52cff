// Play on a real X display at 1024 x 768 with each steering device chosen on the menu. A
// player watches the screenshots: it finds the weapon by its blue, the worms' heads by their
// eyes and the bullets by their white-hot tips, steers under the lowest worm and fires until
// a worm is split in two, then steers into the worms until a crash brings up "Crashed &
// Burned", after which play goes on with a new weapon at its start.
//
// No controller is plugged into this machine's virtual display, so with the joystick chosen
// the test shows that play goes on with no input at all: the weapon neither moves nor fires,
// until a worm runs into it. The Gamepad tests then play with a software controller that the
// game attaches itself at start when its test setting GRUBZ_TEST_PAD names a script, and that
// follows the lines the test writes to that script.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game_on_screen.h"
#include "harness.h"
#include "tests/support/environment.h"

using namespace e2e;
using namespace gameonscreen;

namespace {

constexpr ScreenSetup SCREEN{1024, 768, false};
constexpr int OX = (1024 - 640) / 2;
constexpr int OY = (768 - 480) / 2;
constexpr int CELL = 25;
constexpr int WEAPON_SIZE = 39;
// The weapon starts at cell (12, 16).
constexpr int WEAPON_START_X = 12 * CELL;

constexpr Rgb black{0, 0, 0};
constexpr Rgb weaponBlue{79, 140, 184};
constexpr Rgb eyeWhite{255, 251, 232};
constexpr Rgb bulletTip{255, 253, 236};
constexpr Rgb bulletTrail{255, 201, 85};
constexpr Rgb bannerLetters{0, 0, 150};
// Worms are green: their bodies' highlights and shadows alike.
bool wormGreen(Rgb c) { return c.g > 60 && c.g > c.r + 25 && c.g > c.b + 40; }

enum class Device { Keyboard, Mouse, Joystick };
std::string nameOf(Device d) {
    return d == Device::Keyboard ? "Keyboard" : d == Device::Mouse ? "Mouse" : "Joystick";
}

void PrintTo(Device d, std::ostream* out) { *out << nameOf(d); }

struct Thing {
    int x, y;  // in the hidden screen's pixels
};

// The weapon's left edge and top: the bounding box of its blue; x -1 when none is shown.
Thing weaponOf(const Screenshot& s) {
    int left = 10000, top = 10000;
    for (int y = OY; y < OY + 480; ++y) {
        for (int x = OX; x < OX + 640; ++x) {
            if (near(s.at(x, y), weaponBlue, 12)) {
                left = std::min(left, x - OX);
                top = std::min(top, y - OY);
            }
        }
    }
    // Its blue lies inside the sprite: the sprite's corner is a few pixels up and left.
    if (left == 10000) {
        return Thing{-1, -1};
    }
    return Thing{left, top};
}

int blueLeftOf(const Picture& p) {
    for (int x = 0; x < p.width(); ++x) {
        for (int y = 0; y < p.height(); ++y) {
            if (near(p.at(x, y), weaponBlue, 12)) {
                return x;
            }
        }
    }
    return 0;
}

// The worms' heads: groups of eye-white pixels (a bullet's tip has one such pixel, an eye
// a dozen).
std::vector<Thing> headsOf(const Screenshot& s) {
    struct Group {
        long sx = 0, sy = 0;
        int n = 0;
        int cx() const { return static_cast<int>(sx / n); }
        int cy() const { return static_cast<int>(sy / n); }
    };
    std::vector<Group> groups;
    for (int y = OY; y < OY + 450; ++y) {
        for (int x = OX; x < OX + 640; ++x) {
            if (!near(s.at(x, y), eyeWhite, 6)) {
                continue;
            }
            Group* mine = nullptr;
            for (Group& g : groups) {
                if (std::abs(g.cx() - (x - OX)) <= 14 && std::abs(g.cy() - (y - OY)) <= 14) {
                    mine = &g;
                    break;
                }
            }
            if (!mine) {
                groups.emplace_back();
                mine = &groups.back();
            }
            mine->sx += x - OX;
            mine->sy += y - OY;
            mine->n += 1;
        }
    }
    std::vector<Thing> heads;
    for (const Group& g : groups) {
        if (g.n >= 5) {
            heads.push_back(Thing{g.cx(), g.cy()});
        }
    }
    return heads;
}

// Bullets in flight: a one-pixel white-hot tip over black on both sides, its trail below.
int bulletsOf(const Screenshot& s) {
    int n = 0;
    for (int y = OY; y < OY + 440; ++y) {
        for (int x = OX + 1; x < OX + 639; ++x) {
            n += near(s.at(x, y), bulletTip, 6) && near(s.at(x - 1, y), black, 6) &&
                 near(s.at(x + 1, y), black, 6) && near(s.at(x, y + 4), bulletTrail, 30);
        }
    }
    return n;
}

// The lowest worm segment's middle, in the hidden screen's pixels; x -1 when no worm shows.
Thing lowestWorm(const Screenshot& s) {
    for (int y = OY + 449; y >= OY; --y) {
        long sum = 0, n = 0;
        for (int x = OX; x < OX + 640; ++x) {
            if (wormGreen(s.at(x, y))) {
                sum += x - OX;
                ++n;
            }
        }
        if (n >= 4) {
            return Thing{static_cast<int>(sum / n), y - OY};
        }
    }
    return Thing{-1, -1};
}

// For a failure's message: the screen as it was, kept as a picture file.
std::string kept(const Screenshot& s, const std::string& what) {
    const std::string path = "/tmp/grubz-e2e-devices-" + what + ".ppm";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fprintf(f, "P6\n%d %d\n255\n", s.width, s.height);
        std::fwrite(s.rgb.data(), 1, s.rgb.size(), f);
        std::fclose(f);
    }
    return " (screen kept in " + path + ")";
}

int bannerPixels(const Screenshot& s) { return s.count(OX, OY, 640, 480, bannerLetters, 8); }

// One step of the weapon, in pixels.
constexpr int STEP = 10;

// Whether the weapon's blue at `x` stands where its start puts it. Steered by the mouse, each
// tick that reads the pointer before the game's own placing of it has come through takes a
// step towards where the pointer was: one step on an idle machine, more on a stalled one, so
// the weapon may stand any whole number of steps away, on one side (`side` -1 or +1) or
// either (0). Keyboard and joystick take no step without input.
bool atStart(int x, int home, Device device, int side) {
    if (device != Device::Mouse) {
        return x == home;
    }
    const int off = x - home;
    if ((side > 0 && off < 0) || (side < 0 && off > 0)) {
        return false;
    }
    const int steps = (std::abs(off) + STEP / 2) / STEP;
    return std::abs(std::abs(off) - steps * STEP) <= 1;
}

// Play shows: the gradient around the playfield and the weapon.
bool playShows(const Screenshot& s) {
    return near(s.at(5, 0), Rgb{0, 0, 127}, 3) && weaponOf(s).x >= 0;
}

// Waits until the menu shows its START button.
bool menuShows(const VirtualDisplay& display) {
    const Area start = SCREEN.scaled(110, 335, 100, 50);
    return waitFor(
        [&] { return !display.screenshot().regionIs(start.x, start.y, start.w, start.h, black); },
        60s);
}

class Devices : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        ASSERT_TRUE(menuShows(display)) << "the menu never showed: " << game.errors();
        const int buttonX = device == Device::Joystick   ? 40
                            : device == Device::Keyboard ? 200
                                                         : 360;
        startFromTheMenu(display, SCREEN, SCREEN.scaled(buttonX, 432, 80, 20));
        // Play: the gradient around the playfield and the weapon at its start.
        ASSERT_TRUE(waitFor([&] { return playShows(display.screenshot()); }, 60s))
            << game.errors() << kept(display.screenshot(), nameOf(device) + "-play");
    }
    void TearDown() override { release(); }

    // Steers left (-1) or right (+1) for about the given time.
    void push(int direction, std::chrono::milliseconds time) {
        if (device == Device::Keyboard) {
            const std::string key = direction < 0 ? "Left" : "Right";
            display.keyDown(key);
            std::this_thread::sleep_for(time);
            display.keyUp(key);
            return;
        }
        // The mouse is read relative to where the game puts it back every tick: a move
        // before each tick is a step in that tick.
        const auto until = std::chrono::steady_clock::now() + time;
        do {
            display.xdotool("mousemove_relative -- " + std::to_string(40 * direction) + " 0");
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < until);
    }
    // Steers left (-1) or right (+1) until the condition holds, however few ticks a busy
    // machine plays in a given time; whether it came to hold.
    bool pushUntil(int direction, const std::function<bool()>& condition) {
        if (device == Device::Keyboard) {
            const std::string key = direction < 0 ? "Left" : "Right";
            display.keyDown(key);
            const bool held = waitFor(condition);
            display.keyUp(key);
            return held;
        }
        return waitFor([&] {
            display.xdotool("mousemove_relative -- " + std::to_string(40 * direction) + " 0");
            return condition();
        });
    }
    void fire(bool held) {
        if (firing == held) {
            return;
        }
        firing = held;
        if (device == Device::Keyboard) {
            held ? display.keyDown("space") : display.keyUp("space");
        } else {
            held ? display.mouseDown() : display.mouseUp();
        }
    }
    void release() {
        fire(false);
        display.keyUp("Left");
        display.keyUp("Right");
    }
    // One step of the watching player: under the lowest worm, the weapon's middle under the
    // worm's middle.
    void steerUnderLowestWorm(const Screenshot& s) {
        const Thing weapon = weaponOf(s);
        const Thing worm = lowestWorm(s);
        if (weapon.x < 0 || worm.x < 0) {
            return;
        }
        const int gap = worm.x - (weapon.x + WEAPON_SIZE / 2 - 3);
        if (std::abs(gap) > 8) {
            // 10 pixels a tick of 50 ms; a little short, since the screenshot is old.
            push(gap < 0 ? -1 : 1, std::chrono::milliseconds(std::min(600, std::abs(gap) * 4)));
        }
    }

    Device device = GetParam();
    GameFolder folder;
    VirtualDisplay display{SCREEN.width, SCREEN.height, false};
    Program game{display, GRUBZ_GAME, folder.path().string()};
    bool firing = false;
};

TEST_P(Devices, TheWeaponMovesFiresSplitsAWormAndCrashes) {
    // Where the weapon's blue shows when it stands at its start: a few pixels into its
    // picture (either barrel's picture alike).
    const int home =
        WEAPON_START_X + blueLeftOf(Picture{"GameWeaponLeft", WEAPON_SIZE, WEAPON_SIZE});
    const Thing start = weaponOf(display.screenshot());
    // The game places the pointer in the middle of the screen when a game starts, but steers
    // from (320, 240): on this screen the mouse's first ticks take steps to the right.
    EXPECT_TRUE(atStart(start.x, home, device, 1)) << start.x << ", its start at " << home;

    if (device == Device::Joystick) {
        // Nothing plugged in: no step and no shot, however long the game runs.
        for (int i = 0; i < 20; ++i) {
            const Screenshot s = display.screenshot();
            EXPECT_EQ(weaponOf(s).x, start.x) << "the weapon moved with nothing plugged in";
            EXPECT_EQ(bulletsOf(s), 0);
        }
    } else {
        // Moves: to the left, and back to the right.
        EXPECT_TRUE(
            pushUntil(-1, [&] { return weaponOf(display.screenshot()).x < start.x - 2 * CELL; }))
            << "the weapon stayed at " << weaponOf(display.screenshot()).x;
        push(1, 300ms);
        // Fires: bullets fly up from its barrels.
        fire(true);
        EXPECT_TRUE(waitFor([&] { return bulletsOf(display.screenshot()) >= 2; }));

        // Splits: with the one worm of the level shot in its middle, two heads show, neither
        // of them where a new worm comes in at the top.
        bool split = false;
        const auto deadline = std::chrono::steady_clock::now() + 90s;
        while (!split && std::chrono::steady_clock::now() < deadline) {
            const Screenshot s = display.screenshot();
            const std::vector<Thing> heads = headsOf(s);
            if (heads.size() >= 2) {
                split = heads[0].y > CELL && heads[1].y > CELL;
                ASSERT_TRUE(split) << "a second worm came in before the first was split";
            }
            steerUnderLowestWorm(s);
        }
        EXPECT_TRUE(split) << "no worm was split within 90 s; " << game.errors();
        fire(false);
    }

    // Crashes: into the lowest worm (with the joystick, the worms come to the still weapon).
    bool crashed = false;
    const auto deadline = std::chrono::steady_clock::now() + 100s;
    while (!crashed && std::chrono::steady_clock::now() < deadline) {
        const Screenshot s = display.screenshot();
        crashed = bannerPixels(s) > 3000;
        if (!crashed && device != Device::Joystick) {
            steerUnderLowestWorm(s);
        }
    }
    ASSERT_TRUE(crashed) << "no crash within 100 s; " << game.errors();
    // Back to play, the weapon at its start again.
    Screenshot after;
    EXPECT_TRUE(waitFor([&] {
        after = display.screenshot();
        // With the mouse the first ticks of the new life may still take steps from where
        // the platform last saw the pointer.
        return bannerPixels(after) == 0 && atStart(weaponOf(after).x, home, device, 0);
    })) << "the weapon is at "
        << weaponOf(after).x << ", its start at " << home << kept(after, nameOf(device) + "-again");
    EXPECT_TRUE(game.running());
}

// The game with its software controller, on the menu with the joystick chosen (as at every
// start).
class Gamepad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(menuShows(display)) << "the menu never showed: " << game.errors();
    }

    // The controller's buttons held from now on, by the controller layer's names.
    void hold(const std::string& buttons) {
        std::ofstream(script, std::ios::app) << buttons << "\n";
    }
    // Start held until the game has begun, then let go.
    void startWithStart() {
        hold("start");
        ASSERT_TRUE(waitFor([&] { return playShows(display.screenshot()); }, 60s))
            << "Start did not start a game; " << game.errors()
            << kept(display.screenshot(), "gamepad-menu");
        hold("");
    }

    GameFolder folder;
    const std::string script = (folder.path() / "pad-script").string();
    ScopedEnvironment padSetting{"GRUBZ_TEST_PAD", script.c_str()};
    VirtualDisplay display{SCREEN.width, SCREEN.height, false};
    Program game{display, GRUBZ_GAME, folder.path().string()};
};

TEST_F(Gamepad, StartStartsAGameFromTheMenu) {
    startWithStart();
    EXPECT_TRUE(game.running());
}

TEST_F(Gamepad, BackQuitsFromTheMenu) {
    hold("back");
    EXPECT_EQ(game.waitForExit(60s), 0) << game.errors();
}

TEST_F(Gamepad, TheDpadSteersTheWeaponLeftAndRightAndTheSouthButtonFires) {
    startWithStart();
    const int home = weaponOf(display.screenshot()).x;

    hold("dpleft");
    EXPECT_TRUE(waitFor([&] { return weaponOf(display.screenshot()).x < home - 2 * CELL; }))
        << "the weapon stayed at " << weaponOf(display.screenshot()).x << ", from " << home;
    hold("");
    const int left = weaponOf(display.screenshot()).x;

    hold("dpright");
    EXPECT_TRUE(waitFor([&] { return weaponOf(display.screenshot()).x > left + 2 * CELL; }))
        << "the weapon stayed at " << weaponOf(display.screenshot()).x << ", from " << left;
    hold("");

    EXPECT_EQ(bulletsOf(display.screenshot()), 0) << "nothing fired yet";
    hold("a");
    EXPECT_TRUE(waitFor([&] { return bulletsOf(display.screenshot()) >= 2; }))
        << kept(display.screenshot(), "gamepad-fire");
    hold("");
    EXPECT_TRUE(game.running());
}

INSTANTIATE_TEST_SUITE_P(Steering, Devices,
                         ::testing::Values(Device::Keyboard, Device::Mouse, Device::Joystick),
                         [](const auto& p) { return nameOf(p.param); });

}  // namespace

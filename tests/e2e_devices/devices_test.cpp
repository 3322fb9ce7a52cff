// Play on a real X display at 1024 x 768 with each steering device chosen on the menu. The
// menu is worked through the screen; in play the player reads what the game writes down
// after every tick (GRUBZ_TICK_LOG: the weapon, the shots in flight, every worm's segments),
// so that no tick goes by unseen however busy the machine is: it steers under the lowest
// worm and fires until a worm is split in two, then steers into the worms until the weapon
// crashes, after which play goes on with a new weapon at its start.
//
// No controller is plugged into this machine's virtual display, so with the joystick chosen
// the test shows that play goes on with no input at all: the weapon neither moves nor fires,
// until a worm runs into it. The Gamepad tests then play with a software controller that the
// game attaches itself at start when its test setting GRUBZ_TEST_PAD names a script, and that
// follows the lines the test writes to that script.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game_on_screen.h"
#include "harness.h"
#include "tests/support/environment.h"

using namespace e2e;
using namespace gameonscreen;

namespace {

constexpr ScreenSetup SCREEN{1024, 768, false};
constexpr int CELL = 25;
constexpr int WEAPON_SIZE = 39;
// The weapon's corner at its start, cell (12, 16), in the hidden screen's pixels.
constexpr int WEAPON_HOME = 12 * CELL;
// One step of the weapon, in pixels.
constexpr int STEP = 10;

constexpr int STATE_PLAYING = 2;
constexpr int STATE_LIFE_LOST = 3;
constexpr int STATE_GAME_OVER = 5;

constexpr Rgb black{0, 0, 0};

enum class Device { Keyboard, Mouse, Joystick };
std::string nameOf(Device d) {
    return d == Device::Keyboard ? "Keyboard" : d == Device::Mouse ? "Mouse" : "Joystick";
}

void PrintTo(Device d, std::ostream* out) { *out << nameOf(d); }

struct Thing {
    int x, y;  // in the hidden screen's pixels
};

// One tick of a game as the game wrote it down.
struct Tick {
    int number = 0, state = 0, lives = 0, control = 0;
    Thing weapon{};
    int shots = 0;
    std::vector<std::vector<Thing>> worms;  // the live worms' segments, head first
    std::string line;

    bool playing() const { return state == STATE_PLAYING; }
    int segments() const {
        int n = 0;
        for (const auto& w : worms) {
            n += static_cast<int>(w.size());
        }
        return n;
    }
};

// "tick 57 state 2 lives 3 control 1 weapon 300 400 shots 1 worm 125,25 100,25 worm ..."
bool parseTick(const std::string& line, Tick* tick) {
    std::istringstream words(line);
    std::string tickWord, stateWord, livesWord, controlWord, weaponWord, shotsWord;
    if (!(words >> tickWord >> tick->number >> stateWord >> tick->state >> livesWord >>
          tick->lives >> controlWord >> tick->control >> weaponWord >> tick->weapon.x >>
          tick->weapon.y >> shotsWord >> tick->shots) ||
        tickWord != "tick" || stateWord != "state" || livesWord != "lives" ||
        controlWord != "control" || weaponWord != "weapon" || shotsWord != "shots") {
        return false;
    }
    std::string word;
    while (words >> word) {
        Thing segment{};
        if (word == "worm") {
            tick->worms.emplace_back();
        } else if (!tick->worms.empty() &&
                   std::sscanf(word.c_str(), "%d,%d", &segment.x, &segment.y) == 2) {
            tick->worms.back().push_back(segment);
        } else {
            return false;
        }
    }
    tick->line = line;
    return true;
}

// The game's ticks written down so far, read on as the file grows (whole lines only).
class TickLog {
public:
    explicit TickLog(std::string path) : path_(std::move(path)) {}

    // Takes up what the game has written since the last look; the ticks so far.
    const std::vector<Tick>& look() {
        std::ifstream file(path_, std::ios::binary);
        file.seekg(static_cast<std::streamoff>(readUpTo_));
        std::string line;
        while (std::getline(file, line) && !file.eof()) {
            readUpTo_ += line.size() + 1;
            Tick tick;
            EXPECT_TRUE(parseTick(line, &tick)) << "not a tick: " << line;
            ticks_.push_back(tick);
        }
        return ticks_;
    }
    const std::vector<Tick>& ticks() const { return ticks_; }
    // The last tick written down, or an empty one before the first.
    Tick latest() const { return ticks_.empty() ? Tick{} : ticks_.back(); }
    int playTicks() const {
        return static_cast<int>(
            std::count_if(ticks_.begin(), ticks_.end(), [](const Tick& t) { return t.playing(); }));
    }

private:
    std::string path_;
    std::size_t readUpTo_ = 0;
    std::vector<Tick> ticks_;
};

// Whether a worm was split between these two ticks of play: there are more worms and fewer
// segments (the struck one is a stone), where a worm coming in would bring segments.
bool splitBetween(const Tick& before, const Tick& after) {
    return before.playing() && after.playing() && after.number == before.number + 1 &&
           after.worms.size() > before.worms.size() && after.segments() < before.segments();
}

// The first tick of the weapon's crash (the life-lost banner), or -1.
int crashIn(const std::vector<Tick>& ticks) {
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (ticks[i].state == STATE_LIFE_LOST) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The middle of the lowest worm segments, across; -1 when no worm is there.
int lowestWormMiddle(const Tick& tick) {
    int lowest = -1;
    for (const auto& w : tick.worms) {
        for (const Thing& s : w) {
            lowest = std::max(lowest, s.y);
        }
    }
    long sum = 0;
    int n = 0;
    for (const auto& w : tick.worms) {
        for (const Thing& s : w) {
            if (s.y > lowest - CELL / 2) {
                sum += s.x + CELL / 2;
                ++n;
            }
        }
    }
    return n == 0 ? -1 : static_cast<int>(sum / n);
}

// Whether the weapon's corner at `x` stands where its start puts it. Steered by the mouse,
// each tick that reads the pointer before the game's own placing of it has come through
// takes a step towards where the pointer was: one step on an idle machine, more on a
// stalled one, so the weapon may stand any whole number of steps away, on one side (`side`
// -1 or +1) or either (0). Keyboard and joystick take no step without input.
bool atStart(int x, Device device, int side) {
    const int off = x - WEAPON_HOME;
    if (device != Device::Mouse) {
        return off == 0;
    }
    if ((side > 0 && off < 0) || (side < 0 && off > 0)) {
        return false;
    }
    return std::abs(off) % STEP == 0;
}

// Waits until the menu shows its START button.
bool menuShows(const VirtualDisplay& display) {
    const Area start = SCREEN.scaled(110, 335, 100, 50);
    return waitFor(
        [&] { return !display.screenshot().regionIs(start.x, start.y, start.w, start.h, black); },
        60s);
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

// However slowly a busy machine plays: the game's ticks are the measure, and the clock only
// keeps a stuck test from waiting for ever.
constexpr auto stuck = 6min;

// The game in its own folder, writing its ticks down.
class WatchedGame {
protected:
    // Waits until a tick of play has been written down; whether one was.
    bool playBegins() {
        return waitFor([&] { return !log.look().empty() && log.latest().playing(); }, 60s);
    }
    // Whether a shot has flown in any tick so far.
    bool shotFlew() const {
        return std::any_of(log.ticks().begin(), log.ticks().end(),
                           [](const Tick& t) { return t.shots > 0; });
    }
    // For a failure's message: the last tick written down.
    std::string lastTick() const { return " (last tick: " + log.latest().line + ")"; }

    GameFolder folder;
    const std::string logPath = (folder.path() / "ticks").string();
    ScopedEnvironment tickLogSetting{"GRUBZ_TICK_LOG", logPath.c_str()};
    TickLog log{logPath};
};

class Devices : public WatchedGame, public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        ASSERT_TRUE(menuShows(display)) << "the menu never showed: " << game.errors();
        const int id = device == Device::Joystick ? 3 : device == Device::Keyboard ? 4 : 5;
        const Area button = SCREEN.scaled(40 + 160 * (id - 3), 432, 80, 20);
        const Picture chosen{("Button" + std::to_string(id) + "Pressed").c_str(), button.w,
                             button.h};
        // The choice shows as the button held down; a click that a busy machine lost is made
        // again.
        ASSERT_TRUE(waitFor(
            [&] {
                if (chosen.shownAt(display.screenshot(), button.x, button.y)) {
                    return true;
                }
                click(display, button);
                return false;
            },
            60s))
            << nameOf(device) << " was not chosen" << kept(display.screenshot(), nameOf(device));
        pressStart(display, SCREEN);
        ASSERT_TRUE(playBegins()) << game.errors() << kept(display.screenshot(), nameOf(device));
        // The game's own numbers of the devices: 1 keyboard, 2 mouse, 3 joystick.
        ASSERT_EQ(log.latest().control, id == 3 ? 3 : id - 3) << "steered by another device";
    }
    void TearDown() override { release(); }

    // Steers left (-1) or right (+1) until the condition holds, however few ticks a busy
    // machine plays in a given time; whether it came to hold.
    bool pushUntil(int direction, const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = defaultTimeout) {
        if (device == Device::Keyboard) {
            const std::string key = direction < 0 ? "Left" : "Right";
            display.keyDown(key);
            const bool held = waitFor(condition, timeout);
            display.keyUp(key);
            return held;
        }
        // The mouse is read relative to where the game puts it back every tick: a move
        // before a tick is a step in that tick.
        return waitFor(
            [&] {
                display.xdotool("mousemove_relative -- " + std::to_string(40 * direction) + " 0");
                return condition();
            },
            timeout);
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
    // How far the weapon's middle stands from the middle of the lowest worm segments, across.
    static int gapOf(const Tick& tick) {
        const int worm = lowestWormMiddle(tick);
        return worm < 0 ? 0 : worm - (tick.weapon.x + WEAPON_SIZE / 2);
    }
    // One step of the watching player: the weapon under the lowest worm, steering until it
    // is there, the game leaves play or `done` holds.
    void steerUnderLowestWorm(const std::function<bool()>& done) {
        const int gap = gapOf(log.latest());
        if (std::abs(gap) <= STEP) {
            return;
        }
        const int direction = gap < 0 ? -1 : 1;
        pushUntil(
            direction,
            [&] {
                log.look();
                const Tick now = log.latest();
                return done() || !now.playing() || gapOf(now) * direction <= STEP;
            },
            5s);
    }
    // Plays on, the player steering under the lowest worm, until `done` holds; false when
    // it did not within `ticks` ticks of play, or before the game was over.
    bool steerUntil(const std::function<bool()>& done, int ticks) {
        const int limit = log.playTicks() + ticks;
        const auto givenUp = [&] {
            return log.playTicks() >= limit || log.latest().state == STATE_GAME_OVER;
        };
        return waitFor(
                   [&] {
                       log.look();
                       if (!done() && !givenUp()) {
                           steerUnderLowestWorm(done);
                       }
                       return done() || givenUp();
                   },
                   stuck) &&
               done();
    }

    Device device = GetParam();
    VirtualDisplay display{SCREEN.width, SCREEN.height, false};
    Program game{display, GRUBZ_GAME, folder.path().string()};
    bool firing = false;
};

TEST_P(Devices, TheWeaponMovesFiresSplitsAWormAndCrashes) {
    const Tick first = log.latest();
    // The game places the pointer in the middle of the screen when a game starts, but steers
    // from (320, 240): on this screen the mouse's first ticks take steps to the right.
    EXPECT_TRUE(atStart(first.weapon.x, device, 1)) << first.line;

    if (device == Device::Joystick) {
        // Nothing plugged in: no step and no shot, however long the game runs.
        ASSERT_TRUE(waitFor([&] { return log.look(), log.playTicks() >= 100; }, stuck));
    } else {
        // Moves: to the left, and back to the right.
        EXPECT_TRUE(pushUntil(
            -1, [&] { return log.look(), log.latest().weapon.x < first.weapon.x - 2 * CELL; }))
            << "the weapon did not go left" << lastTick();
        const int left = log.latest().weapon.x;
        EXPECT_TRUE(pushUntil(1, [&] { return log.look(), log.latest().weapon.x > left + CELL; }))
            << "the weapon did not go right from " << left << lastTick();
        // Fires: no shot flew before.
        EXPECT_FALSE(shotFlew());
        fire(true);
        EXPECT_TRUE(waitFor([&] { return log.look(), shotFlew(); }))
            << "no shot flew" << lastTick();

        // Splits: a tick after which there are more worms and fewer segments.
        const auto split = [&] {
            const std::vector<Tick>& t = log.ticks();
            for (std::size_t i = 1; i < t.size(); ++i) {
                if (splitBetween(t[i - 1], t[i])) {
                    return true;
                }
            }
            return false;
        };
        EXPECT_TRUE(steerUntil(split, 1800))
            << "no worm was split in 1800 ticks; " << game.errors() << lastTick();
        fire(false);
    }

    // Crashes: into the lowest worm (with the joystick, the worms come to the still weapon).
    const auto crashed = [&] { return crashIn(log.ticks()) >= 0; };
    if (device == Device::Joystick) {
        ASSERT_TRUE(waitFor([&] { return log.look(), crashed(); }, stuck));
    } else {
        ASSERT_TRUE(steerUntil(crashed, 2000))
            << "no crash in 2000 ticks; " << game.errors() << lastTick();
    }
    release();
    if (device == Device::Joystick) {
        const std::vector<Tick>& t = log.ticks();
        for (auto it = t.begin(); it != t.begin() + crashIn(t); ++it) {
            EXPECT_TRUE(atStart(it->weapon.x, device, 0) && it->shots == 0)
                << "the weapon moved or fired with nothing plugged in: " << it->line;
        }
    }
    // Back to play, the weapon at its start again.
    const auto playAgain = [&] {
        const std::vector<Tick>& t = log.ticks();
        return std::find_if(t.begin() + crashIn(t), t.end(),
                            [](const Tick& tick) { return tick.playing(); });
    };
    ASSERT_TRUE(waitFor([&] { return log.look(), playAgain() != log.ticks().end(); }, stuck))
        << "play did not go on after the crash" << lastTick();
    // With the mouse the first ticks of the new life may still take steps from where the
    // platform last saw the pointer.
    EXPECT_TRUE(atStart(playAgain()->weapon.x, device, 0)) << playAgain()->line;
    EXPECT_TRUE(game.running());
}

// The game with its software controller, on the menu with the joystick chosen (as at every
// start).
class Gamepad : public WatchedGame, public ::testing::Test {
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
        ASSERT_TRUE(playBegins()) << "Start did not start a game; " << game.errors()
                                  << kept(display.screenshot(), "gamepad-menu");
        hold("");
    }
    int weaponX() { return log.look(), log.latest().weapon.x; }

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
    const int home = weaponX();

    hold("dpleft");
    EXPECT_TRUE(waitFor([&] { return weaponX() < home - 2 * CELL; }))
        << "the weapon did not go left from " << home << lastTick();
    hold("");
    const int left = weaponX();

    hold("dpright");
    EXPECT_TRUE(waitFor([&] { return weaponX() > left + 2 * CELL; }))
        << "the weapon did not go right from " << left << lastTick();
    hold("");

    EXPECT_FALSE(shotFlew()) << "nothing fired yet";
    hold("a");
    EXPECT_TRUE(waitFor([&] { return log.look(), shotFlew(); })) << "no shot flew" << lastTick();
    hold("");
    EXPECT_TRUE(game.running());
}

INSTANTIATE_TEST_SUITE_P(Steering, Devices,
                         ::testing::Values(Device::Keyboard, Device::Mouse, Device::Joystick),
                         [](const auto& p) { return nameOf(p.param); });

}  // namespace

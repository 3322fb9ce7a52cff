// The creatures of the ground on a real X display at 1024 x 768: a game started at level 6
// through the test mode, played by someone who holds fire and sweeps the weapon to and fro
// (a weapon standing still is soon caught by a bee), until fillers, beamers and dromedars
// have come.
// Each is looked for in the screenshots by its own picture, and where it is found must be
// a place its state can give: a filler 12 pixels left of a column's edge, a beamer on a
// column's edge no deeper than its deepest parking place, a dromedar at one of its 22
// start heights and on one of the places its steps of 0.15 cells from 26.0 lead to, in one
// of its six walking frames, walking through more than one of them; and its droppings
// between the heights where they leave a dromedar and where they land.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "game_on_screen.h"
#include "harness.h"
#include "tests/support/environment.h"

using namespace e2e;
using namespace gameonscreen;

namespace {

constexpr int CELL = 25;
const ScreenSetup SCREEN{1024, 768, false};

// A sprite's visible pixels: black is see-through.
class Sprite {
public:
    Sprite(const char* name, int width, int height) : picture_(name, width, height) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!near(picture_.at(x, y), Rgb{0, 0, 0}, 0)) {
                    opaque_.push_back({x, y});
                }
            }
        }
        // A few pixels spread over the sprite, to pass over most places at once.
        for (std::size_t i = 0; i < opaque_.size(); i += opaque_.size() / 7 + 1) {
            probes_.push_back(opaque_[i]);
        }
    }
    // Whether the sprite stands with its corner at (x, y) of the hidden screen: nearly all
    // of its pixels that fall on the screen show exactly (a shot or an explosion drawn later
    // may cover a few), and enough of it is on the screen to tell.
    bool at(const Screenshot& shot, int x, int y) const {
        for (const Point& p : probes_) {
            if (onScreen(x + p.x, y + p.y) && !same(shot, x, y, p)) {
                return false;
            }
        }
        int visible = 0, matching = 0;
        for (const Point& p : opaque_) {
            if (onScreen(x + p.x, y + p.y)) {
                ++visible;
                matching += same(shot, x, y, p);
            }
        }
        return visible * 3 >= static_cast<int>(opaque_.size()) && matching * 100 >= visible * 97;
    }

private:
    struct Point {
        int x, y;
    };
    static bool onScreen(int x, int y) { return x >= 0 && x < 640 && y >= 0 && y < 480; }
    bool same(const Screenshot& shot, int x, int y, const Point& p) const {
        return near(shot.at(SCREEN.originX() + x + p.x, SCREEN.originY() + y + p.y),
                    picture_.at(p.x, p.y), 2);
    }
    Picture picture_;
    std::vector<Point> opaque_;
    std::vector<Point> probes_;
};

struct Place {
    int x, y;
};

// Every place of the hidden screen allowed by `allowed` where the sprite stands.
std::vector<Place> find(const Screenshot& shot, const Sprite& sprite, int width, int height,
                        const std::function<bool(int, int)>& allowed) {
    std::vector<Place> found;
    for (int y = -height + 1; y < 480; ++y) {
        for (int x = -width + 1; x < 640; ++x) {
            if (allowed(x, y) && sprite.at(shot, x, y)) {
                found.push_back({x, y});
            }
        }
    }
    return found;
}

bool aFillersPlace(int x, int) {
    return (x + 12) % CELL == 0 && x + 12 >= 0 && x + 12 <= 24 * CELL;
}
// Sinking from -1.0 to at most 13.44 cells.
bool aBeamersPlace(int x, int y) { return x % CELL == 0 && x >= 0 && y >= -CELL && y <= 336; }
// Looked up rather than searched: every place of the hidden screen is asked about for
// each of the six frames of every screenshot, and a slow look misses droppings, which lie
// for only five seconds.
class PlaceTable {
public:
    void allow(int v) {
        const int i = v - LOWEST;
        if (i >= 0 && i < static_cast<int>(allowed_.size())) {
            allowed_[static_cast<std::size_t>(i)] = true;
        }
    }
    bool allows(int v) const {
        const int i = v - LOWEST;
        return i >= 0 && i < static_cast<int>(allowed_.size()) &&
               allowed_[static_cast<std::size_t>(i)];
    }

private:
    static constexpr int LOWEST = -300;
    std::vector<bool> allowed_ = std::vector<bool>(1000, false);
};

bool aDromedarsPlace(int x, int y) {
    static const PlaceTable heights = [] {
        PlaceTable h;
        for (int k = 0; k < 22; ++k) {
            h.allow(static_cast<int>((13.0 + k * 0.1) * CELL));
        }
        return h;
    }();
    // Its steps from 26.0 to beyond -10.0, summed as the game sums them.
    static const PlaceTable columns = [] {
        PlaceTable c;
        for (double cells = 26.0; cells >= -10.0; cells -= 0.15) {
            c.allow(static_cast<int>(cells * CELL));
        }
        return c;
    }();
    return heights.allows(y) && columns.allows(x);
}

// Dropped 1.0 cell below a dromedar's corner, landed a little beyond 3.0 below it.
bool aDroppingsPlace(int, int y) { return y >= 14 * CELL && y <= static_cast<int>(18.4 * CELL); }

class GroundCreatures : public ::testing::Test {
protected:
    // The test mode is read when the game starts a game; it is set before the game runs.
    ScopedEnvironment levelSix{"GRUBZ_START_LEVEL", "6"};
    GameFolder folder;
    VirtualDisplay display{SCREEN.width, SCREEN.height, false};
    Program game{display, GRUBZ_GAME, folder.path().string()};
};

TEST_F(GroundCreatures, FillersBeamersAndDromedarsAreDrawnWhereTheirStatesPutThem) {
    ASSERT_TRUE(followsTheMouse(display, SCREEN)) << game.errors();
    startFromTheMenu(display, SCREEN, SCREEN.scaled(200, 432, 80, 20));  // Keyboard

    const Sprite filler("GameFiller", 50, 50);
    const Sprite beamer("GameBeamer", 25, 15);
    std::vector<Sprite> dromedar;
    for (int frame = 1; frame <= 6; ++frame) {
        dromedar.emplace_back(("GameDD" + std::to_string(frame)).c_str(), 90, 80);
    }
    const Sprite dropping("GameDShit", 9, 9);
    const Sprite wholeStone("GameStone1", CELL, CELL);

    // A sweep to one side and back takes three seconds.
    const auto sweepStart = std::chrono::steady_clock::now();
    std::string heldKey;
    auto sweep = [&] {
        const auto elapsed = std::chrono::steady_clock::now() - sweepStart;
        const std::string key = (elapsed / 1500ms) % 2 == 0 ? "Left" : "Right";
        if (key != heldKey) {
            if (!heldKey.empty()) {
                display.keyUp(heldKey);
            }
            display.keyDown(key);
            heldKey = key;
        }
    };

    bool playing = false;
    std::vector<Place> fillers, beamers, dromedars, droppings;
    std::vector<int> framesSeen(6, 0);
    const bool allSeen = waitFor(
        [&] {
            const Screenshot shot = display.screenshot();
            // The level's stones are there before any creature.
            if (!playing) {
                int stones = 0;
                for (int row = 0; row < 16; ++row) {
                    for (int column = 0; column < 25; ++column) {
                        stones += wholeStone.at(shot, column * CELL, row * CELL);
                    }
                }
                playing = stones >= 10;
                if (playing) {
                    display.keyDown("space");
                }
                return false;
            }
            sweep();
            if (fillers.empty()) {
                fillers = find(shot, filler, 50, 50, aFillersPlace);
            }
            if (beamers.empty()) {
                beamers = find(shot, beamer, 25, 15, aBeamersPlace);
            }
            if (droppings.empty()) {
                droppings = find(shot, dropping, 9, 9, aDroppingsPlace);
            }
            for (int frame = 0; frame < 6; ++frame) {
                const std::vector<Place> here =
                    find(shot, dromedar[static_cast<std::size_t>(frame)], 90, 80, aDromedarsPlace);
                framesSeen[static_cast<std::size_t>(frame)] += static_cast<int>(here.size());
                dromedars.insert(dromedars.end(), here.begin(), here.end());
            }
            int frames = 0;
            for (int seen : framesSeen) {
                frames += seen > 0;
            }
            return !fillers.empty() && !beamers.empty() && frames >= 2 && !droppings.empty();
        },
        // All of them come within a minute or two of play; a machine whose every core is busy
        // plays far fewer ticks a second.
        420s);
    display.keyUp("space");
    if (!heldKey.empty()) {
        display.keyUp(heldKey);
    }
    EXPECT_TRUE(playing) << "the playfield never showed: " << game.errors();
    EXPECT_TRUE(allSeen) << fillers.size() << " fillers, " << beamers.size() << " beamers, "
                         << dromedars.size() << " dromedars, " << droppings.size()
                         << " droppings seen; " << game.errors();

    // Nowhere else: the same pictures at places no state gives are not there.
    const Screenshot shot = display.screenshot();
    EXPECT_TRUE(
        find(shot, filler, 50, 50, [](int x, int y) { return !aFillersPlace(x, y); }).empty());
    EXPECT_TRUE(
        find(shot, beamer, 25, 15, [](int x, int y) { return !aBeamersPlace(x, y); }).empty());
    EXPECT_TRUE(game.running());
}

}  // namespace

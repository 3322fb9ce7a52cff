// A game played with the keyboard on a real X display at 1024 x 768 and left by closing the
// window, then watched again with --replay of the "last.rec" it left: the replay reaches the
// same score in the status line as the live game showed, ends by itself when the recording
// does, and writes neither the table nor the recording. A second replay is ended early by a
// key.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "game_on_screen.h"
#include "gameplay/Game.h"
#include "harness.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "replay/recording.h"
#include "tests/support/files.h"

using namespace e2e;
using namespace gameonscreen;

namespace {

constexpr ScreenSetup SCREEN{1024, 768, false};

// The status line's lives and points, as the game writes them: the part of the line that
// stays the same while the bonus runs down.
Area livesAndPoints() {
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, CreateFontIndirectA(&lf1));
    const char* words = "Lifes: 000   Points: 00000000";
    SIZE s{};
    GetTextExtentPoint32A(dc, words, static_cast<int>(std::strlen(words)), &s);
    DeleteDC(dc);
    return Area{SCREEN.originX(), SCREEN.originY() + 480 - s.cy, s.cx, s.cy};
}

bool playShows(const Screenshot& s) {
    // The gradient around the playfield is painted when play begins.
    return near(s.at(5, 0), Rgb{0, 0, 127}, 3);
}

bool sameArea(const Screenshot& a, const Screenshot& b, Area area) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (!near(a.at(x, y), b.at(x, y), 2)) {
                return false;
            }
        }
    }
    return true;
}

// The rest of the status line: the bonus, which falls on every tick of play, and the level.
Area bonusAndLevel() {
    const Area points = livesAndPoints();
    return Area{points.x + points.w, points.y, SCREEN.originX() + 640 - (points.x + points.w),
                points.h};
}

// Waits until the lives and points have stood still for `ticks` ticks of play at least, as
// the falling bonus counts them: every screenshot whose bonus differs from the one before
// came at least one tick later. However slowly a busy machine plays, the game's last
// moments then show the same status line for long enough that a replay's are caught.
bool waitUntilThePointsStandStill(const VirtualDisplay& display, int ticks) {
    const Area points = livesAndPoints();
    const Area bonus = bonusAndLevel();
    Screenshot before = display.screenshot();
    int stillFor = 0;
    return waitFor(
        [&] {
            const Screenshot now = display.screenshot();
            if (!sameArea(now, before, points)) {
                stillFor = 0;
            } else if (!sameArea(now, before, bonus)) {
                ++stillFor;
            }
            before = now;
            return stillFor >= ticks;
        },
        120s);
}

class Replay : public ::testing::Test {
protected:
    // A game started with the keyboard chosen; true once play shows.
    bool startAGame(Program& game) {
        const Area start = SCREEN.scaled(110, 335, 100, 50);
        if (!waitFor(
                [&] {
                    return !display.screenshot().regionIs(start.x, start.y, start.w, start.h,
                                                          Rgb{0, 0, 0});
                },
                60s)) {
            return false;
        }
        followsTheMouse(display, SCREEN);
        startFromTheMenu(display, SCREEN, SCREEN.scaled(200, 432, 80, 20));
        return waitFor([&] { return playShows(display.screenshot()); }, 60s) && game.running();
    }

    GameFolder folder;
    VirtualDisplay display{SCREEN.width, SCREEN.height, false};
};

TEST_F(Replay, WatchingTheLastGameReachesItsScoreAndWritesNothing) {
    Screenshot live;
    {
        Program game{display, GRUBZ_GAME, folder.path().string()};
        ASSERT_TRUE(startAGame(game)) << game.errors();
        // Fire up through the stones above the start, a little to each side.
        display.keyDown("space");
        for (const char* key : {"Left", "Right", "Right", "Left"}) {
            display.keyDown(key);
            std::this_thread::sleep_for(300ms);
            display.keyUp(key);
            std::this_thread::sleep_for(1500ms);
        }
        display.keyUp("space");
        // Every shot leaves the field or strikes, and then the points stand still.
        ASSERT_TRUE(waitUntilThePointsStandStill(display, 20)) << "the points never stood still";
        live = display.screenshot();
        ASSERT_TRUE(playShows(live)) << "the game is no longer in play";
        ASSERT_TRUE(display.requestClose(game.pid()));
        ASSERT_EQ(game.waitForExit(), 0) << game.errors();
    }
    Recording recording;
    std::string message;
    ASSERT_TRUE(loadRecording((folder.path() / "last.rec").c_str(), &recording, &message))
        << message;
    ASSERT_GT(recording.finalScore, 0u) << "the shots broke no stone";
    const std::string table = readWholeFile(folder.path() / "hs.dat");
    const std::string recorded = readWholeFile(folder.path() / "last.rec");

    // The replay shows the game to its last tick and then ends; its last picture of play
    // is the live game's last.
    Program replay{display, GRUBZ_GAME, folder.path().string(), {"--replay", "last.rec"}};
    Screenshot last;
    bool played = false;
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (replay.running() && std::chrono::steady_clock::now() < deadline) {
        const Screenshot s = display.screenshot();
        if (playShows(s)) {
            last = s;
            played = true;
        }
    }
    ASSERT_EQ(replay.waitForExit(1s), 0) << replay.errors();
    ASSERT_TRUE(played) << "the replay never showed play";
    const Area status = livesAndPoints();
    EXPECT_TRUE(sameArea(last, live, status))
        << "the replay's last status line differs from the live game's";
    EXPECT_FALSE(last.regionIs(status.x, status.y, status.w, status.h, Rgb{0, 0, 0}))
        << "no status line";
    EXPECT_EQ(readWholeFile(folder.path() / "hs.dat"), table);
    EXPECT_EQ(readWholeFile(folder.path() / "last.rec"), recorded);

    // A key ends a replay long before its end: until the program has ended, the game's
    // last points, which a replay played to its end shows for its last twenty ticks and
    // more, never show. (How long the program takes to end after the key tells nothing: it
    // waits for its music's renderer, which a busy machine keeps waiting.)
    Program early{display, GRUBZ_GAME, folder.path().string(), {"--replay", "last.rec"}};
    ASSERT_TRUE(waitFor([&] { return playShows(display.screenshot()); }, 60s)) << early.errors();
    display.key("q");
    bool playedOn = false;
    const auto ending = std::chrono::steady_clock::now() + exitTimeout;
    while (early.running() && std::chrono::steady_clock::now() < ending) {
        const Screenshot s = display.screenshot();
        playedOn = playedOn || (playShows(s) && sameArea(s, live, status));
    }
    EXPECT_EQ(early.waitForExit(1s), 0) << early.errors();
    EXPECT_FALSE(playedOn) << "the replay played on after the key";
}

TEST_F(Replay, AFileThatIsNoRecordingIsRefusedWithAMessage) {
    std::ofstream(folder.path() / "noise.rec") << "not a game";
    Program replay{display, GRUBZ_GAME, folder.path().string(), {"--replay", "noise.rec"}};
    EXPECT_EQ(replay.waitForExit(), 2);
    // The sanitizer build may add its report of known leaks after the message.
    const std::string errors = replay.errors();
    EXPECT_EQ(errors.substr(0, errors.find('\n') + 1),
              "GrubzMites: noise.rec: not a GrubzMites recording\n");
    EXPECT_FALSE(display.hasWindowOf(replay.pid()));
}

}  // namespace

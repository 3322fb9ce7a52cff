// A whole game played headless through the main window's message handling, with a scripted
// player at the keyboard: the steering is chosen and START pressed on the menu, the first
// level's worms are shot apart until none is left and its bonus is counted into the score,
// then the player steers into the worms until every life is gone, and the result goes into
// the high-score table under the name typed into the name dialog.
//
// The clock stands still in seconds (so every playfield has the same stones) and advances
// 50 ms a frame, so the timers fire as they would in a real run and the game plays the same
// every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "gameplay/Game.h"
#include "highscore/highscore.h"
#include "input/Control.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "shell/mainwindow.h"
#include "tests/framesupport/frameworld.h"
#include "tests/framesupport/scriptedplayers.h"

namespace {

using namespace scriptedplayers;

constexpr int NAME_EDIT = 101;
constexpr const char* PLAYER_NAME = "Tester";

// Button places on the 1024 x 768 screen.
constexpr POINT KEYBOARD_BUTTON{384, 707};
constexpr POINT START_BUTTON{256, 576};

void typeNameAndEnter(HWND dialog, int /*dialogId*/) {
    typeHeadlessText(dialog, PLAYER_NAME);
    pressHeadlessKey(dialog, VK_RETURN);
}

void click(POINT at) {
    setHeadlessCursor(at.x, at.y);
    setHeadlessKey(VK_LBUTTON, true);
    setHeadlessKey(VK_LBUTTON, false);
}

// Pixels of the centred playfield area in the life-lost banner's colours, red outline or
// blue letters, every third pixel in both directions.
int bannerPixels() {
    HDC dc = GetDC(frameworld::window());
    const int left = (frameworld::SCREEN_WIDTH - 640) / 2;
    const int top = (frameworld::SCREEN_HEIGHT - 480) / 2;
    int n = 0;
    for (int y = top; y < top + 480; y += 3) {
        for (int x = left; x < left + 640; x += 3) {
            const COLORREF c = GetPixel(dc, x, y);
            n += c == RGB(150, 0, 0) || c == RGB(0, 0, 150);
        }
    }
    ReleaseDC(frameworld::window(), dc);
    return n;
}

int stonesOf(int value) {
    int n = 0;
    for (const auto& row : gameArea) {
        for (int cell : row) {
            n += cell == value;
        }
    }
    return n;
}

class Playthrough : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd = frameworld::window();
        setHeadlessDialogResponder(typeNameAndEnter);
        for (int i = 0; i < HIGH_PLACES; ++i) {
            std::snprintf(highName[i], HIGH_NAME_BYTES, "Nobody");
            highPoints[i] = 0;
        }
        // A first place out of reach, so that the new result takes the second.
        highPoints[0] = 1000000;
        std::snprintf(highName[0], HIGH_NAME_BYTES, "Champion");
    }
    void TearDown() override {
        setHeadlessDialogResponder(nullptr);
        Keys{}.apply();
    }

    // One frame of the real run: 50 ms pass, and the window handles what falls due (the
    // timers' ticks and the repaints they ask for).
    void frame(const std::function<Keys()>& player) {
        if (gameStatus == STATE_PLAYING) {
            player().apply();
        } else {
            Keys{}.apply();
        }
        const int before = gameStatus;
        advanceHeadlessMilliseconds(50);
        frameworld::pump();
        if (gameStatus != before) {
            states.push_back(gameStatus);
        }
        ++frames;
    }

    // Frames until the condition holds; false when it did not within the limit.
    bool playUntil(const std::function<bool()>& condition, const std::function<Keys()>& player,
                   int limit) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) {
                return true;
            }
            frame(player);
        }
        return condition();
    }

    HWND hwnd = nullptr;
    frameworld::TempFolder folder;
    std::vector<int> states;
    int frames = 0;
    const int limitFrames = 20 * 60 * 20;
};

TEST_F(Playthrough, AWholeGameFromTheMenuToTheHighScoreTable) {
    ASSERT_EQ(gameStatus, STATE_MENU);
    click(KEYBOARD_BUTTON);
    frameworld::pump();
    ASSERT_EQ(controlMethod, 1);
    click(START_BUTTON);
    frameworld::pump();
    ASSERT_EQ(gameStatus, STATE_GET_READY);
    EXPECT_EQ(lifes, 4u);
    EXPECT_EQ(level, 1u);
    EXPECT_EQ(score, 0u);

    // The get-ready banner, then the first level.
    ASSERT_TRUE(playUntil([] { return gameStatus == STATE_PLAYING; }, hunt, 200));
    EXPECT_EQ(liveSegments().size(), 5u);

    // Shot apart: the worm splits into several, each hit worth 100 points and a new stone.
    int mostWorms = 0;
    ASSERT_TRUE(playUntil(
        [&] {
            mostWorms = std::max(mostWorms, liveWorms());
            return bonusAdd == 1 || gameStatus != STATE_PLAYING;
        },
        hunt, 20 * 60 * 5))
        << "the first level was not completed in five minutes of play";
    ASSERT_EQ(gameStatus, STATE_PLAYING) << "the player crashed in the first level";
    EXPECT_EQ(lifes, 4u);
    EXPECT_GE(mostWorms, 2) << "a hit splits a worm in two";
    EXPECT_EQ(level, 1u);
    EXPECT_GE(score, 500u) << "five segments shot";

    // The level end: the bonus left is counted in at 111 a tick, 51 more at its end; shots
    // still flying may yet break a stone (50 points each).
    const std::uint32_t scoreBefore = score;
    const std::int32_t bonusLeft = bonus;
    const int brokenBefore = stonesOf(3);
    ASSERT_TRUE(playUntil([] { return gameStatus != STATE_PLAYING; }, hunt, 200));
    EXPECT_EQ(gameStatus, STATE_GET_READY);
    EXPECT_EQ(level, 2u);
    const std::uint32_t stonePoints =
        50u * static_cast<std::uint32_t>(std::max(0, brokenBefore - stonesOf(3)));
    EXPECT_EQ(score - scoreBefore - stonePoints,
              static_cast<std::uint32_t>((bonusLeft / 111) * 111 + 51));

    // Level 2: the player charges the worms, and every crash costs a life.
    ASSERT_TRUE(playUntil([] { return gameStatus == STATE_PLAYING; }, charge, 200));
    EXPECT_EQ(liveSegments().size(), 7u);
    const std::uint32_t finalScore = score;
    for (std::uint32_t lost = 1; lost <= 3; ++lost) {
        ASSERT_TRUE(playUntil([] { return ExplodingSelf != 0; }, charge, 20 * 60 * 3))
            << "no crash within three minutes";
        EXPECT_EQ(lifes, 4u - lost);
        ASSERT_TRUE(playUntil([] { return gameStatus == STATE_LIFE_LOST; }, charge, 100));
        // The banner grows from the middle of the screen to its full size.
        int firstSeen = 0;
        int largest = 0;
        while (gameStatus == STATE_LIFE_LOST && frames < limitFrames) {
            frame(charge);
            const int seen = bannerPixels();
            if (firstSeen == 0) {
                firstSeen = seen;
            }
            largest = std::max(largest, seen);
        }
        EXPECT_GT(largest, 20 * std::max(firstSeen, 1)) << "Crashed & Burned, grown";
        EXPECT_EQ(gameStatus, STATE_PLAYING);
        EXPECT_EQ(level, 2u);
        EXPECT_EQ(bonus, 9999);
    }
    ASSERT_TRUE(playUntil([] { return ExplodingSelf != 0; }, charge, 20 * 60 * 3));
    EXPECT_EQ(lifes, 0u);
    EXPECT_EQ(score, finalScore) << "charging fires no shot";

    // Game over, the high-score entry with the name typed in, and the menu.
    ASSERT_TRUE(playUntil([] { return gameStatus == STATE_GAME_OVER; }, charge, 100));
    ASSERT_TRUE(playUntil([] { return gameStatus == STATE_MENU; }, charge, 400));
    EXPECT_STREQ(highName[0], "Champion");
    EXPECT_STREQ(highName[1], PLAYER_NAME);
    EXPECT_EQ(highPoints[1], finalScore);
    EXPECT_STREQ(highName[2], "Nobody");
    EXPECT_EQ(states,
              (std::vector<int>{STATE_PLAYING, STATE_GET_READY, STATE_PLAYING, STATE_LIFE_LOST,
                                STATE_PLAYING, STATE_LIFE_LOST, STATE_PLAYING, STATE_LIFE_LOST,
                                STATE_PLAYING, STATE_LIFE_LOST, STATE_GAME_OVER, STATE_HIGH_SCORE,
                                STATE_MENU}));

    std::ifstream in(folder.path() / "hs.dat", std::ios::binary);
    const std::vector<char> table{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    ASSERT_EQ(table.size(), 540u);
    EXPECT_STREQ(table.data(), "Champion");
    EXPECT_STREQ(table.data() + 54, PLAYER_NAME);
    std::uint32_t filed = 0;
    std::memcpy(&filed, table.data() + 54 + 50, 4);
    EXPECT_EQ(filed, finalScore);
}

}  // namespace

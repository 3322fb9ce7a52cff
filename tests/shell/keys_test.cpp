// The keys a player tries first, through the main window and its message loop: on the
// menu Return starts a game as START does and Escape quits as EXIT does; in a game Escape
// ends it as if the last life were lost, through the game-over banner and, when the score
// earns a place, the high-score entry, and the recording keeps the ending.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gameplay/Game.h"
#include "gameplay/gamerandom.h"
#include "highscore/highscore.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "replay/recording.h"
#include "replay/replay.h"
#include "shell/MyButton.h"
#include "shell/gamepause.h"
#include "shell/mainwindow.h"
#include "tests/framesupport/frameworld.h"
#include "tests/framesupport/scriptedplayers.h"
#include "tests/support/verifier.h"

namespace {

using frameworld::press;
using frameworld::pump;
using frameworld::runFor;

constexpr int NAME_EDIT = 101;

void typeQuitter(HWND dialog, int /*dialogId*/) {
    SetDlgItemTextA(dialog, NAME_EDIT, "Quitter");
    pressHeadlessKey(dialog, VK_RETURN);
}

class Keys : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd = frameworld::window();
        setHeadlessDialogResponder(typeQuitter);
        gameStatus = STATE_MENU;
        pump();
    }
    void TearDown() override {
        setHeadlessDialogResponder(nullptr);
        scriptedplayers::Keys{}.apply();
        gameStatus = STATE_MENU;
    }

    HWND hwnd = nullptr;
    frameworld::TempFolder folder;
};

TEST_F(Keys, OnTheMenuReturnStartsAGameAndEscapeQuits) {
    score = 123;
    press(hwnd, VK_RETURN);
    EXPECT_EQ(gameStatus, STATE_GET_READY);
    EXPECT_EQ(score, 0u);
    EXPECT_EQ(lifes, 4u);

    gameStatus = STATE_MENU;
    PostMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(gameStatus, STATE_MENU);
}

TEST_F(Keys, AKeyHeldDownOnTheMenuStartsNothing) {
    for (int key : {VK_RETURN, VK_ESCAPE}) {
        PostMessageA(hwnd, WM_KEYDOWN, static_cast<WPARAM>(key), KEY_REPEATED);
        MSG msg{};
        while (GetMessageA(&msg, nullptr, 0, 0)) {
            DispatchMessageA(&msg);
        }
        EXPECT_NE(msg.message, WM_QUIT);
        EXPECT_EQ(gameStatus, STATE_MENU);
    }
}

struct Ending {
    const char* name;
    int state;   // where Escape is pressed
    bool score;  // with points, which earn a place in a fresh table
    bool paused;
};

TEST_F(Keys, EscapeInAGameEndsItThroughTheGameOverBannerAndTheEntryWhenItEarnsOne) {
    const Ending endings[] = {
        {"get ready, no points", STATE_GET_READY, false, false},
        {"play, no points", STATE_PLAYING, false, false},
        {"play, points", STATE_PLAYING, true, false},
        {"play paused, points", STATE_PLAYING, true, true},
        {"life lost, points", STATE_LIFE_LOST, true, false},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        loadHighScore(hwnd);  // no table file here: ten times nobody with no points
        WndProc(hwnd, WM_COMMAND, ID_KEYBOARD, 0);
        setHeadlessTime(frameworld::START_TIME);
        WndProc(hwnd, WM_COMMAND, ID_START, 0);
        // The hunter scores, the careless player then crashes into a worm.
        int ticks = 0;
        auto playUntil = [&](auto reached, bool hunting) {
            for (int i = 0; i < 20 * 60 && !reached(); ++i) {
                (gameStatus != STATE_PLAYING ? scriptedplayers::Keys{}
                 : hunting                   ? scriptedplayers::hunt()
                                             : scriptedplayers::charge())
                    .apply();
                setHeadlessTime(frameworld::START_TIME + ++ticks / 20);
                runFor(50);
            }
        };
        if (e.state != STATE_GET_READY) {
            playUntil([] { return gameStatus == STATE_PLAYING; }, true);
        }
        if (e.score) {
            playUntil([] { return score > 0; }, true);
        }
        if (e.state == STATE_LIFE_LOST) {
            playUntil([] { return gameStatus == STATE_LIFE_LOST; }, false);
        }
        scriptedplayers::Keys{}.apply();
        ASSERT_EQ(gameStatus, e.state);
        ASSERT_EQ(score > 0, e.score);
        ASSERT_GT(lifes, 1u) << "a life is left";
        if (e.paused) {
            press(hwnd, 'P');
            ASSERT_TRUE(gamePaused());
        }
        const std::uint32_t points = score;

        press(hwnd, VK_ESCAPE);
        EXPECT_FALSE(gamePaused());
        runFor(50);
        EXPECT_EQ(gameStatus, STATE_GAME_OVER);
        EXPECT_EQ(lifes, 0u);
        bool entered = false;
        for (int i = 0; i < 20 * 30 && gameStatus != STATE_MENU; ++i) {
            entered = entered || gameStatus == STATE_HIGH_SCORE;
            runFor(50);
        }
        ASSERT_EQ(gameStatus, STATE_MENU);
        EXPECT_EQ(entered, e.score);
        EXPECT_EQ(std::strcmp(highName[0], "Quitter") == 0, e.score) << highName[0];
        EXPECT_EQ(highPoints[0], e.score ? points : 0u);

        // The recording ends with the player's ending, and plays back to the same game.
        Recording recording;
        std::string message;
        ASSERT_TRUE(loadRecording(LAST_RECORDING, &recording, &message)) << message;
        ASSERT_FALSE(recording.ticks.empty());
        EXPECT_EQ(recording.ticks.back(), TICK_ENDS_GAME);
        EXPECT_EQ(recording.finalScore, points);
        const Verified run = verify(LAST_RECORDING);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("score " + std::to_string(points) + " "), std::string::npos)
            << run.output;
    }
}

}  // namespace

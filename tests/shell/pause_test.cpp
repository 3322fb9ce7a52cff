// The pause, through the main window and its message loop: in play and on every banner the
// P key, the Pause key and the loss of the keyboard focus hold the ticks, the picture and
// the sounds until P or Pause goes on; the focus coming back does not. A game played with
// pauses is the same game, recording and all, as one played without.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/Game.h"
#include "gameplay/gamerandom.h"
#include "media/waver.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "replay/recording.h"
#include "replay/replay.h"
#include "replay/statehash.h"
#include "shell/MyButton.h"
#include "shell/gamepause.h"
#include "shell/mainwindow.h"
#include "shell/menuscreen.h"
#include "tests/framesupport/frameworld.h"
#include "tests/framesupport/scriptedplayers.h"
#include "tests/support/verifier.h"

namespace {

using frameworld::press;
using frameworld::pump;
using frameworld::runFor;

constexpr COLORREF SIGN_GROUND = RGB(0, 0, 96);
constexpr COLORREF SIGN_LETTERS = RGB(255, 255, 255);
// The sign's place on the 1024 x 768 window: 120 x 40 in the middle.
constexpr RECT SIGN{452, 364, 572, 404};

void focus(HWND hwnd, bool active) {
    PostMessageA(hwnd, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
    pump();
}

// The game's state and its hidden screen, which every tick of play or of a banner changes.
std::uint64_t progress() {
    std::uint64_t h = gameStateHash();
    for (int y = 0; y < 480; y += 2) {
        for (int x = 0; x < 640; x += 2) {
            h = (h ^ GetPixel(hdcHiddenScreen, x, y)) * 0x100000001B3ull;
        }
    }
    return h;
}

bool inSign(int x, int y) {
    return x >= SIGN.left && x < SIGN.right && y >= SIGN.top && y < SIGN.bottom;
}

// What the window shows outside the sign, every third pixel.
std::vector<COLORREF> windowAroundSign(HWND hwnd) {
    std::vector<COLORREF> shown;
    HDC dc = GetDC(hwnd);
    for (int y = 0; y < frameworld::SCREEN_HEIGHT; y += 3) {
        for (int x = 0; x < frameworld::SCREEN_WIDTH; x += 3) {
            if (!inSign(x, y)) {
                shown.push_back(GetPixel(dc, x, y));
            }
        }
    }
    ReleaseDC(hwnd, dc);
    return shown;
}

int signPixels(HWND hwnd, COLORREF colour) {
    HDC dc = GetDC(hwnd);
    int n = 0;
    for (int y = SIGN.top; y < SIGN.bottom; ++y) {
        for (int x = SIGN.left; x < SIGN.right; ++x) {
            n += GetPixel(dc, x, y) == colour;
        }
    }
    ReleaseDC(hwnd, dc);
    return n;
}

enum class Way { PKey, PauseKey, FocusLost };

struct Case {
    const char* name;
    int state;
    Way way;
};

// A game started from the menu and brought into `state`, a few ticks into it.
void bringInto(HWND hwnd, int state) {
    gameStatus = STATE_MENU;
    WndProc(hwnd, WM_COMMAND, ID_START, 0);
    if (state == STATE_PLAYING) {
        for (int i = 0; i < 200 && gameStatus != STATE_PLAYING; ++i) {
            runFor(50);
        }
    } else if (state == STATE_LIFE_LOST) {
        lifes = 3;
        initLifeLost = 1;
        gameStatus = STATE_LIFE_LOST;
    } else if (state == STATE_GAME_OVER) {
        lifes = 0;
        initGameOver = 1;
        gameStatus = STATE_LIFE_LOST;
        runFor(50);
    }
    runFor(250);
}

class Pause : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd = frameworld::window();
        setHeadlessDialogResponder(nullptr);
    }
    void TearDown() override {
        if (gamePaused()) {
            press(hwnd, 'P');
        }
        for (WaveList& voice : waveList) {
            voice.played = 0;  // the samples belong to the test
        }
        gameStatus = STATE_MENU;
    }

    HWND hwnd = nullptr;
    frameworld::TempFolder folder;
};

TEST_F(Pause, PlayAndEveryBannerStandStillUntilTheGameGoesOn) {
    const Case cases[] = {
        {"play, P", STATE_PLAYING, Way::PKey},
        {"play, Pause", STATE_PLAYING, Way::PauseKey},
        {"play, focus lost", STATE_PLAYING, Way::FocusLost},
        {"life lost, P", STATE_LIFE_LOST, Way::PKey},
        {"life lost, focus lost", STATE_LIFE_LOST, Way::FocusLost},
        {"game over, Pause", STATE_GAME_OVER, Way::PauseKey},
        {"game over, focus lost", STATE_GAME_OVER, Way::FocusLost},
        {"get ready, P", STATE_GET_READY, Way::PKey},
        {"get ready, focus lost", STATE_GET_READY, Way::FocusLost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bringInto(hwnd, c.state);
        ASSERT_EQ(gameStatus, c.state);
        const int key = c.way == Way::PauseKey ? VK_PAUSE : 'P';
        if (c.way == Way::FocusLost) {
            focus(hwnd, false);
        } else {
            press(hwnd, key);
        }
        ASSERT_TRUE(gamePaused());

        const std::uint64_t held = progress();
        const std::vector<COLORREF> picture = windowAroundSign(hwnd);
        runFor(3000);
        if (c.way == Way::FocusLost) {
            // Coming back, and losing the focus again, leave the game paused.
            focus(hwnd, true);
            runFor(1000);
            focus(hwnd, false);
            runFor(1000);
        }
        EXPECT_TRUE(gamePaused());
        EXPECT_EQ(gameStatus, c.state);
        EXPECT_EQ(progress(), held) << "a tick ran while paused";
        EXPECT_TRUE(windowAroundSign(hwnd) == picture) << "the picture changed while paused";
        EXPECT_GT(signPixels(hwnd, SIGN_GROUND), 120 * 40 / 2);
        EXPECT_GT(signPixels(hwnd, SIGN_LETTERS), 50) << "the sign reads \"Paused\"";

        press(hwnd, key);
        EXPECT_FALSE(gamePaused());
        runFor(50);
        EXPECT_NE(progress(), held) << "the game goes on";
        EXPECT_LT(signPixels(hwnd, SIGN_GROUND), 120 * 40 / 10) << "the sign is gone";
    }
}

TEST_F(Pause, OnTheMenuAndTheHighScoreEntryNothingPauses) {
    for (int state : {STATE_MENU, STATE_HIGH_SCORE}) {
        SCOPED_TRACE(state);
        gameStatus = state;
        press(hwnd, 'P');
        EXPECT_FALSE(gamePaused());
        focus(hwnd, false);
        EXPECT_FALSE(gamePaused());
        press(hwnd, VK_PAUSE);
        EXPECT_FALSE(gamePaused());
    }
    gameStatus = STATE_MENU;
    const int before = cntI;
    runFor(500);
    EXPECT_NE(cntI, before) << "the menu ticks on";
}

TEST_F(Pause, SoundsPlayedOnceEndAndLoopingOnesGoOnWhereTheyWere) {
    bringInto(hwnd, STATE_PLAYING);
    std::vector<unsigned char> loopSample(40000, 0x21), onceSample(40000, 0x43);
    const std::uint32_t loop =
        addSound(WaveImage{loopSample.data(), static_cast<std::uint32_t>(loopSample.size())}, 1);
    const std::uint32_t once =
        addSound(WaveImage{onceSample.data(), static_cast<std::uint32_t>(onceSample.size())}, 0);
    WaveList& looping = waveList[loop & 0xFFFF];
    streamSound();
    press(hwnd, 'P');
    EXPECT_EQ(waveList[once & 0xFFFF].played, 0);
    ASSERT_NE(looping.played, 0);
    const unsigned char* heldAt = looping.currentPos;
    runFor(2000);
    EXPECT_EQ(looping.currentPos, heldAt) << "nothing is mixed while paused";

    press(hwnd, 'P');
    streamSound();
    EXPECT_NE(looping.played, 0);
    EXPECT_NE(looping.currentPos, heldAt) << "it goes on";
}

// A game steered by the careless player from START to the menu, the playfield's clock
// following the ticks so that its reseeds do not depend on how long it took; with
// `pauseEvery`, paused after every that many ticks for ten seconds of the clock (by P, or
// every other time by the focus going elsewhere) and then gone on with.
Recording playAGame(HWND hwnd, int pauseEvery) {
    WndProc(hwnd, WM_COMMAND, ID_KEYBOARD, 0);
    setGameRandomState(12345);
    setHeadlessTime(frameworld::START_TIME);
    WndProc(hwnd, WM_COMMAND, ID_START, 0);
    int ticks = 0, pauses = 0;
    for (int i = 0; i < 20 * 60 * 10 && gameStatus != STATE_MENU; ++i) {
        (gameStatus == STATE_PLAYING ? scriptedplayers::charge() : scriptedplayers::Keys{}).apply();
        setHeadlessTime(frameworld::START_TIME + ticks / 20);
        runFor(50);
        ++ticks;
        if (pauseEvery > 0 && ticks % pauseEvery == 0 && gameStatus != STATE_MENU &&
            gameStatus != STATE_HIGH_SCORE) {
            if (++pauses % 2 == 0) {
                focus(hwnd, false);
            } else {
                press(hwnd, 'P');
            }
            EXPECT_TRUE(gamePaused()) << "state " << gameStatus;
            runFor(10000);
            press(hwnd, 'P');
        }
    }
    scriptedplayers::Keys{}.apply();
    EXPECT_EQ(gameStatus, STATE_MENU);
    EXPECT_GE(pauses, pauseEvery > 0 ? 5 : 0);
    Recording recording;
    std::string message;
    EXPECT_TRUE(loadRecording(LAST_RECORDING, &recording, &message)) << message;
    return recording;
}

TEST_F(Pause, AGamePlayedWithPausesIsRecordedAsTheSameGameWithout) {
    const Recording without = playAGame(hwnd, 0);
    const Recording with = playAGame(hwnd, 37);
    ASSERT_GT(without.ticks.size(), 300u);
    EXPECT_EQ(with.ticks, without.ticks);
    EXPECT_EQ(with.seeds, without.seeds);
    EXPECT_EQ(with.checks, without.checks);
    EXPECT_EQ(with.finalScore, without.finalScore);
    EXPECT_EQ(with.finalHash, without.finalHash);

    const Verified run = verify(LAST_RECORDING);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("hash " + hex(without.finalHash)), std::string::npos) << run.output;
}

}  // namespace

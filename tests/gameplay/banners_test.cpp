// The banners between lives and levels, ticked through the main window: how long each
// lasts, what follows it, and the gong of the get-ready banner.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "creatures/EXPLOSION.h"
#include "creatures/Worm.h"
#include "gameplay/Game.h"
#include "highscore/highscore.h"
#include "media/waver.h"
#include "platform/gdi.h"
#include "shell/MyButton.h"
#include "shell/mainwindow.h"
#include "shell/menuscreen.h"
#include "tests/framesupport/frameworld.h"

namespace {

using frameworld::tick;
using frameworld::window;

constexpr int GONG = 8;

// Ticks until gameStatus leaves `state`; returns how many ticks that took.
int ticksIn(HWND hwnd, int state, int limit) {
    for (int n = 1; n <= limit; ++n) {
        tick(hwnd);
        if (gameStatus != state) {
            return n;
        }
    }
    return -1;
}

// A sample long enough to be still sounding when the banner ends, standing in for the gong
// so that every start of it can be seen among the mixer's voices.
class GongWatch {
public:
    GongWatch() : saved_(waveImage[GONG]), sample_(2'000'000, 0) {
        waveImage[GONG] = WaveImage{sample_.data(), static_cast<std::uint32_t>(sample_.size())};
    }
    ~GongWatch() {
        for (WaveList& voice : waveList) {
            if (voice.startPos == sample_.data()) {
                voice.played = 0;
            }
        }
        waveImage[GONG] = saved_;
    }
    GongWatch(const GongWatch&) = delete;
    GongWatch& operator=(const GongWatch&) = delete;

    void look() {
        for (const WaveList& voice : waveList) {
            if (voice.played != 0 && voice.startPos == sample_.data()) {
                starts_.insert(voice.soundId);
            }
        }
    }
    std::size_t starts() const { return starts_.size(); }

private:
    WaveImage saved_;
    std::vector<unsigned char> sample_;
    std::set<std::uint32_t> starts_;
};

TEST(GetReady, LastsEightyOneTicksAndSoundsTheGongOnceAtTickThirtyOne) {
    HWND hwnd = window();
    gameStatus = STATE_MENU;
    WndProc(hwnd, WM_COMMAND, ID_START, 0);
    ASSERT_EQ(gameStatus, STATE_GET_READY);

    GongWatch gong;
    int ended = -1;
    for (int n = 1; n <= 200 && ended < 0; ++n) {
        tick(hwnd);
        gong.look();
        if (n == 30) {
            EXPECT_EQ(gong.starts(), 0u);
        }
        if (n == 31) {
            EXPECT_EQ(gong.starts(), 1u);
        }
        if (gameStatus != STATE_GET_READY) {
            ended = n;
        }
    }
    EXPECT_EQ(ended, 81);
    EXPECT_EQ(gameStatus, STATE_PLAYING);
    EXPECT_EQ(gong.starts(), 1u);
    EXPECT_EQ(bonus, 9999);
    returnToMenu(hwnd);
}

TEST(GetReady, PaintsTheGradientAroundThePlayfieldWhenItEnds) {
    HWND hwnd = window();
    level = 1;
    initGetReady = 1;
    gameStatus = STATE_GET_READY;
    EXPECT_EQ(ticksIn(hwnd, STATE_GET_READY, 200), 81);

    HDC dc = GetDC(hwnd);
    EXPECT_EQ(GetPixel(dc, 5, 0), RGB(0, 0, 127)) << "dark blue at the top";
    const COLORREF bottom = GetPixel(dc, 5, frameworld::SCREEN_HEIGHT - 1);
    EXPECT_EQ(GetRValue(bottom), 0);
    EXPECT_EQ(GetBValue(bottom), 0);
    EXPECT_GE(GetGValue(bottom), 120) << "dark green at the bottom";
    ReleaseDC(hwnd, dc);
    returnToMenu(hwnd);
}

TEST(LifeLost, LastsFiftyOneTicksAndClearsItsFireworks) {
    HWND hwnd = window();
    level = 2;
    initGameArea(hwnd);
    initLifeLost = 1;
    initGameOver = 0;
    gameStatus = STATE_LIFE_LOST;
    EXPECT_EQ(ticksIn(hwnd, STATE_LIFE_LOST, 200), 51);
    EXPECT_EQ(gameStatus, STATE_PLAYING);
    EXPECT_EQ(level, 2u);
    for (const Exploding& e : exploding) {
        EXPECT_EQ(e.active, 1);
    }
    returnToMenu(hwnd);
}

// The game-over banner opens one row up and one down per tick from the middle of its
// picture: a picture h rows high takes h / 2 ticks after the entry tick.
int gameOverTicks() {
    BITMAP picture{};
    GetObjectA(textBmp1, sizeof picture, &picture);
    return picture.bmHeight / 2;
}

TEST(GameOver, LastsHalfItsPictureHeightAfterTheEntryThenBringsBackTheMenu) {
    HWND hwnd = window();
    ASSERT_NE(textBmp1, nullptr);
    ASSERT_GT(gameOverTicks(), 1);
    for (std::uint32_t& points : highPoints) {
        points = 1000;
    }
    score = 1000;  // an equal score earns no place
    initGameOver = 1;
    gameStatus = STATE_LIFE_LOST;

    tick(hwnd);
    EXPECT_EQ(gameStatus, STATE_GAME_OVER) << "the life-lost state passes straight on";
    tick(hwnd);  // the entry
    EXPECT_EQ(initGameOver, 0);
    EXPECT_EQ(ticksIn(hwnd, STATE_GAME_OVER, 1000), gameOverTicks());
    EXPECT_EQ(gameStatus, STATE_MENU);
    EXPECT_NE(hwndButton1, nullptr);
}

TEST(GameOver, AScoreThatEarnsAPlaceLeadsToTheHighScoreEntry) {
    HWND hwnd = window();
    for (std::uint32_t& points : highPoints) {
        points = 1000;
    }
    killButtons();
    score = 1001;
    initGameOver = 1;
    gameStatus = STATE_GAME_OVER;
    EXPECT_EQ(ticksIn(hwnd, STATE_GAME_OVER, 1000), gameOverTicks() + 1);
    EXPECT_EQ(gameStatus, STATE_HIGH_SCORE);
    EXPECT_EQ(initHighScore, 1);
    EXPECT_EQ(hwndButton1, nullptr) << "the menu comes only after the name";
    initHighScore = 0;
    returnToMenu(hwnd);
}

TEST(Banners, StatesZeroAndFourDoNothing) {
    HWND hwnd = window();
    for (int state : {0, 4}) {
        gameStatus = state;
        const int count = cntI;
        const std::int32_t b = bonus;
        tick(hwnd, 5);
        frameworld::paint(hwnd);
        EXPECT_EQ(gameStatus, state);
        EXPECT_EQ(cntI, count);
        EXPECT_EQ(bonus, b);
    }
    gameStatus = STATE_MENU;
}

}  // namespace

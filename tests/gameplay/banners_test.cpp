// The banners between lives and levels, ticked through the main window: how long each
// lasts, what follows it, and the gong of the get-ready banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "creatures/EXPLOSION.h"
#include "creatures/Worm.h"
#include "gameplay/Game.h"
#include "gameplay/banners.h"
#include "gameplay/sprites.h"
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

SIZE pictureSize(HBITMAP picture) {
    BITMAP b{};
    GetObjectA(picture, sizeof b, &b);
    return SIZE{b.bmWidth, b.bmHeight};
}

// Where a picture differs from the ground it was drawn on: the smallest rectangle around
// the ink, empty when there is none.
RECT inkBounds(HDC dc, int width, int height, const std::function<COLORREF(int, int)>& ground) {
    RECT ink{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (GetPixel(dc, x, y) != ground(x, y)) {
                ink = RECT{std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                           std::max<LONG>(ink.right, x + 1), std::max<LONG>(ink.bottom, y + 1)};
            }
        }
    }
    return ink;
}

// The menu backdrop with every row doubled, as the get-ready picture is laid on it.
class DoubledBackground {
public:
    DoubledBackground() : dc_(CreateCompatibleDC(nullptr)) {
        picture_ = CreateCompatibleBitmap(nullptr, 640, 480);
        SelectObject(dc_, picture_);
        HGDIOBJ old = SelectObject(hdcBmp, background);
        StretchBlt(dc_, 0, 0, 640, 480, hdcBmp, 0, 0, 640, 240, SRCCOPY);
        SelectObject(hdcBmp, old);
    }
    ~DoubledBackground() {
        DeleteDC(dc_);
        DeleteObject(picture_);
    }
    DoubledBackground(const DoubledBackground&) = delete;
    DoubledBackground& operator=(const DoubledBackground&) = delete;
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

private:
    HDC dc_;
    HBITMAP picture_ = nullptr;
};

// Every banner text with its outline lies inside its picture, a margin of ground all
// round, and the picture fits the screen; the get-ready lines stay off its side edges.
TEST(BannerPictures, HoldTheirWholeOutlinedTextAndFitTheScreen) {
    window();
    const DoubledBackground backdrop;
    const auto black = [](int, int) { return RGB(0, 0, 0); };
    struct Case {
        const char* name;
        HDC dc;
        HBITMAP picture;
        std::function<COLORREF(int, int)> ground;
    };
    const Case cases[] = {
        {"life lost", hdcText, textBmp, black},
        {"game over", hdcText1, textBmp1, black},
        {"get ready", hdcText2, textBmp2, [&](int x, int y) { return backdrop.at(x, y); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SIZE size = pictureSize(c.picture);
        EXPECT_LE(size.cx, 640);
        EXPECT_LE(size.cy, 480);
        const RECT ink = inkBounds(c.dc, size.cx, size.cy, c.ground);
        ASSERT_LT(ink.left, ink.right) << "the text is drawn";
        EXPECT_GT(ink.left, 0);
        EXPECT_LT(ink.right, size.cx);
        if (size.cy < 480) {
            EXPECT_GT(ink.top, 0);
            EXPECT_LT(ink.bottom, size.cy);
        }
    }
}

// Explosions drawn as nothing, so that a frame shows the banner alone.
class HiddenExplosions {
public:
    HiddenExplosions() : black_(CreateCompatibleBitmap(nullptr, 180, 125)) {
        std::copy(std::begin(ExBmp), std::end(ExBmp), std::begin(saved_));
        std::fill(std::begin(ExBmp), std::end(ExBmp), black_);
    }
    ~HiddenExplosions() {
        std::copy(std::begin(saved_), std::end(saved_), std::begin(ExBmp));
        DeleteObject(black_);
    }
    HiddenExplosions(const HiddenExplosions&) = delete;
    HiddenExplosions& operator=(const HiddenExplosions&) = delete;

private:
    HBITMAP black_;
    HBITMAP saved_[8] = {};
};

// Every frame of the growing life-lost banner shows its whole text centred on the screen:
// no letter reaches the screen's edge, and the last frame is nearly the picture's size.
TEST(LifeLost, EveryFrameShowsTheWholeTextCentred) {
    HWND hwnd = window();
    const HiddenExplosions quiet;
    level = 2;
    initGameArea(hwnd);
    initLifeLost = 1;
    initGameOver = 0;
    gameStatus = STATE_LIFE_LOST;
    tick(hwnd);  // the entry draws nothing
    const auto black = [](int, int) { return RGB(0, 0, 0); };
    LONG lastWidth = 0;
    int frames = 0;
    for (tick(hwnd); gameStatus == STATE_LIFE_LOST; tick(hwnd)) {
        ++frames;
        SCOPED_TRACE(frames);
        const RECT ink = inkBounds(hdcHiddenScreen, 640, 480, black);
        if (ink.left >= ink.right) {
            continue;  // the first frames are too small to show a letter
        }
        EXPECT_GT(ink.left, 0);
        EXPECT_LT(ink.right, 640);
        EXPECT_GT(ink.top, 0);
        EXPECT_LT(ink.bottom, 480);
        EXPECT_NEAR((ink.left + ink.right) / 2.0, 320, 3);
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 240, 12);
        EXPECT_GE(ink.right - ink.left, lastWidth);
        lastWidth = ink.right - ink.left;
    }
    EXPECT_EQ(frames, 49) << "the 50th tick after the entry ends the banner";
    EXPECT_GT(lastWidth, pictureSize(textBmp).cx * 0.9);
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

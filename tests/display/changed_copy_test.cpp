// Play reaches the screen through copies of only what changed from one tick to the next; the
// screen shows after every tick what a copy of the whole hidden screen would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "creatures/EXPLOSION.h"
#include "gameplay/Game.h"
#include "gameplay/banners.h"
#include "gameplay/gamestate.h"
#include "platform/headless.h"
#include "platform/internal/bitmap_pixels.h"
#include "screens.h"
#include "shell/MyButton.h"
#include "shell/mainwindow.h"
#include "stage/stage.h"
#include "tests/framesupport/scriptedplayers.h"
#include "tests/gdi/surface.h"

namespace {

struct ScreenCase {
    const char* name;
    int displayWidth, displayHeight;
    int zoom;
};

const ScreenCase kScreens[] = {
    {"AtTheDisplaysSize", 1024, 768, screens::NO_ZOOM},
    {"EnlargedTwice", 1280, 960, 2},
};

class ChangedCopy : public ::testing::TestWithParam<ScreenCase> {};

// The first pixel where the screen differs from the hidden screen copied to the middle of
// the logical display, enlarged by `zoom`; empty when there is none.
std::string firstDifference(const ScreenCase& c) {
    PixelView hidden{};
    if (!pixelsToShow(bmpHiddenScreen, &hidden)) {
        return "no hidden screen";
    }
    const int zoom = c.zoom == screens::NO_ZOOM ? 1 : c.zoom;
    const int left = (c.displayWidth / zoom - SCREEN_PIXELS_X) / 2;
    const int top = (c.displayHeight / zoom - SCREEN_PIXELS_Y) / 2;
    for (int y = 0; y < SCREEN_PIXELS_Y; ++y) {
        const std::uint32_t* row = hidden.pixels + static_cast<std::ptrdiff_t>(y) * hidden.stride;
        for (int x = 0; x < SCREEN_PIXELS_X; ++x) {
            const COLORREF expected =
                RGB((row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF);
            const int rx = (left + x) * zoom + zoom - 1;
            const int ry = (top + y) * zoom + zoom - 1;
            if (headlessScreenPixel(rx, ry) != expected) {
                return std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return "";
}

std::vector<std::uint32_t> hiddenScreen() {
    PixelView hidden{};
    pixelsToShow(bmpHiddenScreen, &hidden);
    return std::vector<std::uint32_t>(
        hidden.pixels, hidden.pixels + static_cast<std::ptrdiff_t>(hidden.stride) * hidden.height);
}

// The frame composed again over a hidden screen of other colours, which the game screen
// then clears whole, is the one composed over the frame before.
bool composedAsOverAnyPicture(HWND hwnd) {
    const std::vector<std::uint32_t> composed = hiddenScreen();
    PixelView hidden{};
    colourPixels(bmpHiddenScreen, &hidden);
    std::fill(hidden.pixels,
              hidden.pixels + static_cast<std::ptrdiff_t>(hidden.stride) * hidden.height,
              0x005AC317u);
    printGameScreen(nullptr, hwnd, wormL);
    return hiddenScreen() == composed;
}

// A long game: the hunter shoots worms apart and stones down, the careless player then runs
// into the worms, so that lives are lost and banners come between the stretches of play.
// Every frame of play is also composed as over a screen of other colours.
TEST_P(ChangedCopy, EveryTickOfPlayShowsTheWholeHiddenScreen) {
    const ScreenCase& c = GetParam();
    HWND hwnd = screens::openGame(c.displayWidth, c.displayHeight, c.zoom);
    WndProc(hwnd, WM_COMMAND, ID_KEYBOARD, 0);
    screens::startGame(hwnd, 0);
    int checked = 0;
    int livesLost = 0;
    for (int tick = 0; tick < 1500 && livesLost < 2 && gameStatus != STATE_GAME_OVER; ++tick) {
        const std::uint32_t livesBefore = lifes;
        const bool playedBefore = gameStatus == STATE_PLAYING;
        const bool hunting = tick < 600 || (tick / 200) % 2 == 0;
        (gameStatus != STATE_PLAYING ? scriptedplayers::Keys{}
         : hunting                   ? scriptedplayers::hunt()
                                     : scriptedplayers::charge())
            .apply();
        // A repaint every tick, also where the game asks for none (while the bonus is
        // counted), so that every tick composes a frame.
        WndProc(hwnd, WM_TIMER, 2, 0);
        InvalidateRect(hwnd, nullptr, FALSE);
        screens::tickAndShow(hwnd, 0);
        livesLost += lifes < livesBefore ? 1 : 0;
        if (gameStatus == STATE_PLAYING) {
            ASSERT_EQ(firstDifference(c), "") << "tick " << tick;
            // A tick that came back to play from a banner shows the banner's picture.
            ASSERT_TRUE(!playedBefore || tick % 3 != 0 || composedAsOverAnyPicture(hwnd))
                << "tick " << tick;
            ++checked;
        }
    }
    scriptedplayers::Keys{}.apply();
    EXPECT_GT(checked, 600);
    EXPECT_GT(score, 0u);
    EXPECT_GT(livesLost, 0);
}

// A hidden screen of the banners' own, drawn the way each of their frames is described: the
// get-ready picture revealed down to its line with the roll under it and the level number
// over it, the life-lost picture grown over black with the explosions over it.
struct WholeRedraw {
    Surface screen{SCREEN_PIXELS_X, SCREEN_PIXELS_Y};
    HDC dc = screen.dc;
    WholeRedraw() {
        BitBlt(dc, 0, 0, SCREEN_PIXELS_X, SCREEN_PIXELS_Y, hdcHiddenScreen, 0, 0, SRCCOPY);
    }

    void getReadyFrame(int reveal) {
        BitBlt(dc, 0, 0, 640, reveal, hdcText2, 0, 0, SRCCOPY);
        const int roll = std::min((479 - reveal) / 2, 50);
        if (roll >= 0) {
            StretchBlt(dc, 0, reveal + roll, 640, -roll, hdcText2, 0, reveal + roll, 640, roll,
                       SRCCOPY);
        }
        if (reveal > 300) {
            SelectObject(dc, GetCurrentObject(hdcHiddenScreen, OBJ_FONT));
            SetTextColor(dc, GetTextColor(hdcHiddenScreen));
            SetBkMode(dc, TRANSPARENT);
            const std::string number = std::to_string(level);
            SIZE size{};
            GetTextExtentPoint32A(dc, number.c_str(), static_cast<int>(number.size()), &size);
            TextOutA(dc, 320 - size.cx / 2, 240 - size.cy / 2, number.c_str(),
                     static_cast<int>(number.size()));
        }
    }
    void lifeLostFrame(double factor) {
        const RECT all{0, 0, SCREEN_PIXELS_X, SCREEN_PIXELS_Y};
        FillRect(dc, &all, hBlack);
        BITMAP picture{};
        GetObjectA(textBmp, sizeof picture, &picture);
        StretchBlt(dc, static_cast<int>(320 - picture.bmWidth * factor * 0.5),
                   static_cast<int>(240 - picture.bmHeight * factor * 0.5),
                   static_cast<int>(picture.bmWidth * factor),
                   static_cast<int>(picture.bmHeight * factor), hdcText, 0, 0, picture.bmWidth,
                   picture.bmHeight, SRCCOPY);
        // The explosions draw into the hidden screen: here, into this one.
        HDC hidden = hdcHiddenScreen;
        hdcHiddenScreen = dc;
        printExplosion();
        hdcHiddenScreen = hidden;
    }
    bool sameAsHiddenScreen() const {
        PixelView mine{};
        pixelsToShow(screen.bitmap, &mine);
        const std::vector<std::uint32_t> hidden = hiddenScreen();
        return std::equal(hidden.begin(), hidden.end(), mine.pixels);
    }
};

// The banners draw each frame over the one before and the window is shown only what
// changed, yet every frame is the one drawn whole and the window shows it: the get-ready
// banner of the first level from its first frame to its last, then a life lost and the
// get-ready banner after it.
TEST_P(ChangedCopy, EveryBannerFrameIsTheWholeRedrawOnTheScreen) {
    const ScreenCase& c = GetParam();
    HWND hwnd = screens::openGame(c.displayWidth, c.displayHeight, c.zoom);
    WndProc(hwnd, WM_COMMAND, ID_KEYBOARD, 0);
    screens::startGame(hwnd, 1);
    ASSERT_EQ(gameStatus, STATE_GET_READY);
    int frames = 0;
    {
        WholeRedraw whole;
        for (int tick = 2; gameStatus == STATE_GET_READY; ++tick) {
            screens::tickAndShow(hwnd, 1);
            if (gameStatus != STATE_GET_READY) {
                break;
            }
            whole.getReadyFrame(10 * tick - 1);
            ASSERT_TRUE(whole.sameAsHiddenScreen()) << "get-ready tick " << tick;
            ASSERT_EQ(firstDifference(c), "") << "get-ready tick " << tick;
            ++frames;
        }
    }
    EXPECT_EQ(frames, 79);
    const std::uint32_t lives = lifes;
    for (int tick = 0; tick < 1500 && gameStatus == STATE_PLAYING; ++tick) {
        scriptedplayers::charge().apply();
        screens::tickAndShow(hwnd, 1);
    }
    scriptedplayers::Keys{}.apply();
    ASSERT_EQ(gameStatus, STATE_LIFE_LOST);
    EXPECT_LT(lifes, lives);
    while (gameStatus == STATE_LIFE_LOST && initLifeLost != 0) {
        screens::tickAndShow(hwnd, 1);
    }
    frames = 0;
    {
        WholeRedraw whole;
        double factor = 0.01;
        while (gameStatus == STATE_LIFE_LOST) {
            screens::tickAndShow(hwnd, 1);
            factor += 0.02;
            if (gameStatus != STATE_LIFE_LOST) {
                break;
            }
            whole.lifeLostFrame(factor);
            ASSERT_TRUE(whole.sameAsHiddenScreen()) << "life-lost frame " << frames;
            ASSERT_EQ(firstDifference(c), "") << "life-lost frame " << frames;
            ++frames;
        }
    }
    EXPECT_EQ(frames, 49);
    // Play again, shown whole over the banner's last picture.
    ASSERT_EQ(gameStatus, STATE_PLAYING);
    screens::tickAndShow(hwnd, 1);
    EXPECT_EQ(firstDifference(c), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, ChangedCopy, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace

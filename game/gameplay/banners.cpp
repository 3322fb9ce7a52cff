#include "gameplay/banners.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "creatures/summse.h"
#include "gameplay/gamerandom.h"
#include "gameplay/gamescreen.h"
#include "gameplay/gamestate.h"
#include "highscore/highscore.h"
#include "media/waver.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/window.h"
#include "replay/replay.h"
#include "stage/stage.h"

HBITMAP textBmp = nullptr, textBmp1 = nullptr, textBmp2 = nullptr;
HDC hdcText = nullptr, hdcText1 = nullptr, hdcText2 = nullptr;

namespace {

const char* const LIFE_LOST_TEXT = "Crashed & Burned";
const char* const GAME_OVER_TEXT = "GAME OVER";

// Banner picture sizes: the measured text plus the outline.
int sx = 0, sy = 0;
int sx1 = 0, sy1 = 0;
int sx2 = 0, sy2 = 0;

double textFactor = 0.0;
double textX = 0.0, textY = 0.0;
int yReady = 0;
int mYText1 = 0, mYText2 = 0;
int tx = 0, ty = 0, gong = 0;

// What the banners drew into the hidden screen since the window last showed it, so that
// the repaint copies only that; all of it while that is not known (a banner has just begun,
// over whatever picture was there).
std::vector<RECT> changedSinceShown;
bool wholeScreenChanged = true;

// What the frame before drew over its ground: the life-lost banner's picture and
// explosions on black, the get-ready banner's level number over the revealed picture. The
// next frame puts the ground back there alone, since everywhere else the hidden screen
// already holds what a whole redraw would give. `framesDrawn` is false while the banner's
// first frame, drawn whole, is still to come.
std::vector<RECT> drawnOverGround;
bool framesDrawn = false;
int revealedTo = 0;  // the get-ready picture's rows that are in the hidden screen

void bannerBegins() {
    wholeScreenChanged = true;
    changedSinceShown.clear();
    drawnOverGround.clear();
    framesDrawn = false;
}

// Lists what is drawn into the hidden screen from here to endDrawnList, which then adds it
// to what the window is to be shown. The list is left off afterwards: the first frame of
// play after a banner then composes the field whole, as it must.
void startDrawnList() { StartDrawnList(hdcHiddenScreen); }
std::vector<RECT> endDrawnList() {
    std::vector<RECT> drawn;
    TakeDrawnList(hdcHiddenScreen, &drawn);
    changedSinceShown.insert(changedSinceShown.end(), drawn.begin(), drawn.end());
    return drawn;
}

int textLength() { return static_cast<int>(std::strlen(text)); }

// The text in `text`, drawn 49 times in the outline colour around its place and once in
// the letter colour in the middle: letters with an outline three pixels wide.
void drawOutlined(HDC dc, int x, int y, COLORREF outline, COLORREF letter) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, outline);
    for (int dy = 0; dy <= 6; ++dy) {
        for (int dx = 0; dx <= 6; ++dx) {
            TextOutA(dc, x + dx, y + dy, text, textLength());
        }
    }
    SetTextColor(dc, letter);
    TextOutA(dc, x + 3, y + 3, text, textLength());
}

// `text` measured in the hidden screen's font: the size of its picture, with room for the
// outline and for ink that reaches beyond the first or the last character's cell, and how
// far right of the picture's edge the text is drawn so that such ink stays inside.
struct Outlined {
    SIZE size;
    int inset;
};

int charOverhang(unsigned char code, bool before) {
    ABC widths{};
    GetCharABCWidthsA(hdcHiddenScreen, code, code, &widths);
    return std::max(0, -(before ? widths.abcA : widths.abcC));
}

Outlined measureOutlined() {
    SIZE measured{};
    const int length = textLength();
    GetTextExtentPoint32A(hdcHiddenScreen, text, length, &measured);
    if (length == 0) {
        return Outlined{SIZE{7, measured.cy + 7}, 0};
    }
    const int before = charOverhang(static_cast<unsigned char>(text[0]), true);
    const int after = charOverhang(static_cast<unsigned char>(text[length - 1]), false);
    return Outlined{SIZE{measured.cx + before + after + 7, measured.cy + 7}, before};
}

// The banner font for `words`, selected into the hidden screen with the words in `text`:
// the font of `description`, its letters made narrower where the words with their outline
// would be wider than the screen (our faces run wider than the ones the sizes were chosen
// for). The height stays, and so does every position computed from the measured size.
HFONT selectBannerFont(const LOGFONTA& description, const char* words) {
    std::snprintf(text, sizeof text, "%s", words);
    HFONT font = gameFont(description);
    SelectObject(hdcHiddenScreen, font);
    LOGFONTA narrower = description;
    while (measureOutlined().size.cx > SCREEN_PIXELS_X && narrower.lfWidth > 1) {
        --narrower.lfWidth;
        HFONT tried = CreateFontIndirectA(&narrower);
        SelectObject(hdcHiddenScreen, tried);
        if (font != gameFont(description)) {
            DeleteObject(font);
        }
        font = tried;
    }
    return font;
}

void fillBlack(HDC dc, int width, int height) {
    const RECT rect{0, 0, width, height};
    FillRect(dc, &rect, hBlack);
}

// A banner picture of one outlined text in the given font, on black.
void makeTextPicture(HWND hwnd, const LOGFONTA& description, const char* words, COLORREF outline,
                     COLORREF letter, HDC& dc, HBITMAP& picture, int& width, int& height) {
    HFONT f = selectBannerFont(description, words);
    const Outlined o = measureOutlined();
    width = o.size.cx;
    height = o.size.cy;
    dc = CreateCompatibleDC(nullptr);
    HDC windowDc = GetDC(hwnd);
    picture = CreateCompatibleBitmap(windowDc, width, height);
    ReleaseDC(hwnd, windowDc);
    SelectObject(dc, picture);
    SelectObject(dc, f);
    fillBlack(dc, width, height);
    drawOutlined(dc, o.inset, 0, outline, letter);
}

// One line of the get-ready picture, centred on (320, centreY).
void drawReadyLine(const char* words, int centreY) {
    SelectObject(hdcText2, selectBannerFont(lf2, words));
    const Outlined o = measureOutlined();
    sx2 = o.size.cx;
    sy2 = o.size.cy;
    drawOutlined(hdcText2, 320 - sx2 / 2 + o.inset, centreY - sy2 / 2, RGB(150, 150, 0),
                 RGB(150, 0, 0));
}

// The end of the get-ready banner: a gradient straight onto the window, dark blue at the
// top through black to dark green at the bottom; it stays around the playfield.
void paintGradient(HWND hwnd) {
    HDC windowDc = GetDC(hwnd);
    const double d = 254.0 / screenHeight;
    double blue = 127.0;
    double green = 0.0;
    for (int i = 0; i < screenHeight; ++i) {
        HBRUSH brush = CreateSolidBrush(RGB(0, static_cast<int>(green), static_cast<int>(blue)));
        const RECT row{0, i, screenWidth, i + 1};
        FillRect(windowDc, &row, brush);
        DeleteObject(brush);
        if (blue > 0) {
            blue -= d;
        } else {
            green += d;
        }
    }
    ReleaseDC(hwnd, windowDc);
}

void enterGetReady(HWND hwnd) {
    // The last picture of play stays as the backdrop.
    printGameScreen(nullptr, hwnd, wormL);
    initGameArea(hwnd);
    gameStatus = STATE_GET_READY;
    yReady = -1;
    initGetReady = 0;
    hFont = gameFont(lf3);
    SelectObject(hdcHiddenScreen, hFont);
    SetTextColor(hdcHiddenScreen, RGB(200, 200, 0));
    std::snprintf(text, sizeof text, "%d", static_cast<int>(level));
    SIZE measured{};
    GetTextExtentPoint32A(hdcHiddenScreen, text, textLength(), &measured);
    tx = 320 - measured.cx / 2;
    ty = 240 - measured.cy / 2;
    gong = 0;
    bannerBegins();
}

// The first `yReady` rows of the get-ready picture into the hidden screen. After the first
// frame the rows above the last frame's reveal line already hold it, but for where the
// level number was drawn over it: only those and the newly revealed rows are copied.
void revealPicture() {
    if (!framesDrawn) {
        BitBlt(hdcHiddenScreen, 0, 0, 640, yReady, hdcText2, 0, 0, SRCCOPY);
        return;
    }
    for (const RECT& r : drawnOverGround) {
        const LONG bottom = std::min<LONG>(r.bottom, revealedTo);
        if (r.top < bottom) {
            BitBlt(hdcHiddenScreen, r.left, r.top, r.right - r.left, bottom - r.top, hdcText2,
                   r.left, r.top, SRCCOPY);
        }
    }
    BitBlt(hdcHiddenScreen, 0, revealedTo, 640, yReady - revealedTo, hdcText2, 0, revealedTo,
           SRCCOPY);
}

// One frame: the picture unrolls downwards from a roll up to 50 rows thick.
void drawGetReadyFrame(HWND hwnd) {
    streamSound();
    startDrawnList();
    revealPicture();
    int yy = (479 - yReady) / 2;
    if (yy > 50) {
        yy = 50;
    }
    streamSound();
    if (yy >= 0) {
        StretchBlt(hdcHiddenScreen, 0, yReady + yy, 640, -yy, hdcText2, 0, yReady + yy, 640, yy,
                   SRCCOPY);
    }
    endDrawnList();
    drawnOverGround.clear();
    if (yReady > 300) {
        streamSound();
        SetBkMode(hdcHiddenScreen, TRANSPARENT);
        startDrawnList();
        TextOutA(hdcHiddenScreen, tx, ty, text, textLength());
        drawnOverGround = endDrawnList();
        if (gong == 0) {
            gong = 1;
            addSound(waveImage[SOUND_GONG], 0);
        }
    }
    revealedTo = std::min(yReady, SCREEN_PIXELS_Y);
    framesDrawn = true;
    InvalidateRect(hwnd, nullptr, FALSE);
}

// The banner growing over black, explosions over it. After the first frame the screen is
// black but where the frame before drew: only there is it filled again.
void drawLifeLostFrame(HWND hwnd) {
    startDrawnList();
    if (!framesDrawn) {
        fillBlack(hdcHiddenScreen, SCREEN_PIXELS_X, SCREEN_PIXELS_Y);
    }
    for (const RECT& r : drawnOverGround) {
        FillRect(hdcHiddenScreen, &r, hBlack);
    }
    endDrawnList();
    startDrawnList();
    StretchBlt(hdcHiddenScreen, static_cast<int>(textX), static_cast<int>(textY),
               static_cast<int>(sx * textFactor), static_cast<int>(sy * textFactor), hdcText, 0, 0,
               sx, sy, SRCCOPY);
    streamSound();
    printExplosion();
    drawnOverGround = endDrawnList();
    framesDrawn = true;
    InvalidateRect(hwnd, nullptr, FALSE);
}

void enterGameOver(HWND hwnd) {
    mYText1 = sy1 / 2;
    mYText2 = sy1 / 2;
    initGameOver = 0;
    killWorms(&wormL);
    initGameArea(hwnd);
    // The summses' projectiles are aimed at the weapon: now at the middle of the screen.
    weaponPosx = 12.8;
    weaponPosy = 9.6;
    newSummse(4);
}

// The game-over picture opens from its middle row; its outermost shown rows are smeared
// to the top and the bottom of the screen.
void drawGameOverFrame(HWND hwnd) {
    const int left = 320 - sx1 / 2;
    const int top = 240 - sy1 / 2;
    fillBlack(hdcHiddenScreen, SCREEN_PIXELS_X, SCREEN_PIXELS_Y);
    BitBlt(hdcHiddenScreen, left, top, sx1, sy1, hdcText1, 0, 0, SRCCOPY);
    StretchBlt(hdcHiddenScreen, left, 0, sx1, top + mYText1, hdcText1, 0, mYText1, sx1, 1, SRCCOPY);
    StretchBlt(hdcHiddenScreen, left, top + mYText2, sx1, 480 - (top + mYText2), hdcText1, 0,
               mYText2, sx1, 1, SRCCOPY);
    printSummse();
    InvalidateRect(hwnd, nullptr, FALSE);
}

}  // namespace

int initText(HWND hwnd) {
    makeTextPicture(hwnd, lf, LIFE_LOST_TEXT, RGB(150, 0, 0), RGB(0, 0, 150), hdcText, textBmp, sx,
                    sy);
    makeTextPicture(hwnd, lf2, GAME_OVER_TEXT, RGB(0, 0, 150), RGB(150, 0, 0), hdcText1, textBmp1,
                    sx1, sy1);

    hdcText2 = CreateCompatibleDC(nullptr);
    HDC windowDc = GetDC(hwnd);
    textBmp2 = CreateCompatibleBitmap(windowDc, SCREEN_PIXELS_X, SCREEN_PIXELS_Y);
    ReleaseDC(hwnd, windowDc);
    SelectObject(hdcText2, textBmp2);
    fillBlack(hdcText2, SCREEN_PIXELS_X, SCREEN_PIXELS_Y);
    if (background != nullptr) {
        HGDIOBJ old = SelectObject(hdcBmp, background);
        StretchBlt(hdcText2, 0, 0, SCREEN_PIXELS_X, SCREEN_PIXELS_Y, hdcBmp, 0, 0, 640, 240,
                   SRCCOPY);
        SelectObject(hdcBmp, old);
    }
    drawReadyLine("Get Ready For", 120);
    drawReadyLine("Level", 360);

    hFont = gameFont(lf1);
    SelectObject(hdcHiddenScreen, hFont);
    return 0;
}

int gGetReady(HWND hwnd) {
    if (initGetReady != 0) {
        enterGetReady(hwnd);
    }
    yReady += 10;
    if (yReady > 800) {
        // The playfield that is played is the one set up here.
        initGameArea(hwnd);
        paintGradient(hwnd);
        gameStatus = STATE_PLAYING;
        return 0;
    }
    drawGetReadyFrame(hwnd);
    return 0;
}

int gLifeLost(HWND hwnd) {
    if (initGameOver != 0) {
        gameStatus = STATE_GAME_OVER;
        return 0;
    }
    if (initLifeLost != 0) {
        textFactor = 0.01;
        initLifeLost = 0;
        initGameArea(hwnd);
        bannerBegins();
        return 0;
    }
    textFactor += 0.02;
    textX = 320 - sx * textFactor * 0.5;
    textY = 240 - sy * textFactor * 0.5;
    moveExplosion();
    const double x = (gameRand() % 260) * 0.1;
    const double y = (gameRand() % 192) * 0.1;
    addExplosion(x, y, 2, 1);
    if (textFactor > 1.0) {
        gameStatus = STATE_PLAYING;
        initExplosion();
        return 0;
    }
    drawLifeLostFrame(hwnd);
    return 0;
}

int gGameOver(HWND hwnd) {
    if (initGameOver != 0) {
        enterGameOver(hwnd);
        return 0;
    }
    mYText1 -= 1;
    mYText2 += 1;
    moveSummse();
    if (gameRand() % 10 == 1) {
        newSummse(1);
    }
    if (mYText1 == 0) {
        initSummse();
        if (watchingReplay()) {
            // A replay ends with its game: no entry in the table, no menu.
            PostQuitMessage(0);
        } else if (inHighScore(score) != 0) {
            initHighScore = 1;
            gameStatus = STATE_HIGH_SCORE;
        } else {
            gameStatus = STATE_MENU;
            initMenu = 1;
        }
        while (ShowCursor(TRUE) < 0) {
        }
        return 0;
    }
    drawGameOverFrame(hwnd);
    return 0;
}

int printLifeLost(HDC hdc, HWND /*hwnd*/) {
    streamSound();
    if (wholeScreenChanged) {
        changedSinceShown.assign(1, RECT{0, 0, SCREEN_PIXELS_X, SCREEN_PIXELS_Y});
    }
    copyHiddenScreenChangesCentred(hdc, changedSinceShown);
    wholeScreenChanged = false;
    changedSinceShown.clear();
    streamSound();
    return 0;
}

int printGameOver(HDC hdc, HWND /*hwnd*/) {
    streamSound();
    StretchBlt(hdc, 0, 0, screenWidth, screenHeight, hdcHiddenScreen, 0, 0, SCREEN_PIXELS_X,
               SCREEN_PIXELS_Y, SRCCOPY);
    return 0;
}

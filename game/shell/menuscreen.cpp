#include "shell/menuscreen.h"

#include "gameplay/gamerandom.h"
#include "highscore/highscore.h"
#include "media/bitmap.h"
#include "media/waver.h"
#include "shell/MyButton.h"
#include "shell/mainwindow.h"

int xxI = 160, yyI = 120, goI = 0, cntI = 0;
DWORD query = 0;

namespace {

// One cycle of the menu in ticks: the picture animation starts at 1, the table's at 251.
constexpr int CYCLE = 700;
constexpr int PICTURE_START = 1;
constexpr int TABLE_START = 251;

// The rectangle the animation repaints: the frame area and the frogs' upper part, rows 60
// to 299 of the menu screen, scaled to the window.
RECT animationRect() {
    return RECT{static_cast<LONG>(skX * 120), static_cast<LONG>(skY * 60),
                static_cast<LONG>(skX * 640), static_cast<LONG>(skY * 300)};
}

void copyPicture(HDC dst, int x, int y, int cx, int cy, HBITMAP picture, int sx, int sy) {
    if (picture == nullptr) {
        return;
    }
    HGDIOBJ old = SelectObject(hdcBmp, picture);
    BitBlt(dst, x, y, cx, cy, hdcBmp, sx, sy, SRCCOPY);
    SelectObject(hdcBmp, old);
}

void drawBackground() {
    if (background == nullptr) {
        return;
    }
    HGDIOBJ old = SelectObject(hdcBmp, background);
    StretchBlt(hdcHiddenScreen, 0, 0, SCREEN_PIXELS_X, SCREEN_PIXELS_Y, hdcBmp, 0, 0, 640, 240,
               SRCCOPY);
    SelectObject(hdcBmp, old);
}

// The intro picture in four quarters that slide from the opposite corners of the frame
// area to their places; later quarters cover earlier ones.
void drawQuarters() {
    copyPicture(hdcHiddenScreen, xxI, yyI - 60, 160, 120, introbmp, 160, 120);
    copyPicture(hdcHiddenScreen, 480 - xxI, yyI - 60, 160, 120, introbmp, 0, 120);
    copyPicture(hdcHiddenScreen, xxI, 300 - yyI, 160, 120, introbmp, 160, 0);
    copyPicture(hdcHiddenScreen, 480 - xxI, 300 - yyI, 160, 120, introbmp, 0, 0);
}

// The high-score table, anchored at the frame area's bottom-right corner, growing up and
// to the left.
void drawGrowingTable() {
    BitBlt(hdcHiddenScreen, 480 - xxI, 300 - yyI, xxI, yyI, hscoreHdc, 0, 0, SRCCOPY);
}

void drawFrogs() {
    if (frogbmp == nullptr) {
        return;
    }
    StretchBltT(hdcHiddenScreen, hdcBmp, frogbmp, frogbmpT, 0, 0, 160, 240, 159, 0, -160, 240);
    StretchBltT(hdcHiddenScreen, hdcBmp, frogbmp, frogbmpT, 480, 0, 160, 240, 0, 0, 160, 240);
}

void drawFrame() {
    const POINT corners[5] = {{159, 59}, {480, 59}, {480, 300}, {159, 300}, {159, 59}};
    HGDIOBJ old = SelectObject(hdcHiddenScreen, hpen);
    Polyline(hdcHiddenScreen, corners, 5);
    SelectObject(hdcHiddenScreen, old);
}

}  // namespace

void resetMenuAnimation() {
    xxI = 160;
    yyI = 120;
    cntI = 0;
    goI = 0;
}

int menuTick(HWND hwnd) {
    checkMouseOverButton();
    cntI = (cntI + 1) % CYCLE;
    if (cntI == PICTURE_START) {
        goI = 160;
    }
    if (cntI == TABLE_START) {
        goI = 320;
    }
    if (goI >= 0) {
        xxI = 320 - goI;
        yyI = 240 - (3 * goI) / 4;
        const RECT rect = animationRect();
        InvalidateRect(hwnd, &rect, FALSE);
        goI -= 2;
    }
    if (gameRand() % 100 == 0) {
        addSound(waveImage[SOUND_MENU], 0);
    }
    // The only place the music loops: while the menu is up.
    music().IsDone(query);
    if (query != 0) {
        music().Reset();
        music().Play();
    }
    return 0;
}

int printMenuScreen(HDC hdc, const RECT& update, bool pictureKept) {
    const RECT rect = animationRect();
    const bool animation = update.left == rect.left && update.top == rect.top;

    if (!animation) {
        drawBackground();
    }
    if (cntI < TABLE_START) {
        drawQuarters();
    } else {
        drawGrowingTable();
    }
    // The quarters and the table stay inside the frame, so over the picture of the repaint
    // before the frogs and the frame would come out as they are.
    if (!animation || !pictureKept) {
        drawFrogs();
        drawFrame();
    }

    if (animation) {
        StretchBlt(hdc, 0, 0, screenWidth, static_cast<int>(screenHeight * 0.625), hdcHiddenScreen,
                   0, 0, 640, 300, SRCCOPY);
    } else {
        StretchBlt(hdc, 0, 0, screenWidth, screenHeight, hdcHiddenScreen, 0, 0, SCREEN_PIXELS_X,
                   SCREEN_PIXELS_Y, SRCCOPY);
    }
    return 0;
}

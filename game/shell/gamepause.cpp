#include "shell/gamepause.h"

#include "media/waver.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "replay/replay.h"
#include "shell/mainwindow.h"
#include "stage/fontrecord.h"
#include "stage/stage.h"

namespace {

bool paused = false;

constexpr int SIGN_WIDTH = 120;
constexpr int SIGN_HEIGHT = 40;
constexpr COLORREF SIGN_LETTERS = RGB(255, 255, 255);
constexpr COLORREF SIGN_GROUND = RGB(0, 0, 96);
const LOGFONTA signFontRecord = fontRecord(24, 0, 600, 0, "Arial");
HBRUSH signGround = nullptr;
HPEN signFrame = nullptr;
HFONT signFont = nullptr;

// Play and the banners between lives and levels and after the last: the states whose
// picture moves by the tick.
bool pausable() {
    return !watchingReplay() && (gameStatus == STATE_PLAYING || gameStatus == STATE_LIFE_LOST ||
                                 gameStatus == STATE_GAME_OVER || gameStatus == STATE_GET_READY);
}

// In the middle of the window, and so within the centred picture of play and the banners,
// where every repaint draws.
RECT signArea() {
    const LONG left = (screenWidth - SIGN_WIDTH) / 2;
    const LONG top = (screenHeight - SIGN_HEIGHT) / 2;
    return RECT{left, top, left + SIGN_WIDTH, top + SIGN_HEIGHT};
}

void repaintSignArea(HWND hwnd) {
    const RECT area = signArea();
    InvalidateRect(hwnd, &area, FALSE);
}

void goOn(HWND hwnd) {
    paused = false;
    hidePointerForPlay();
    resumeSound();
    // The sign is drawn over by the picture of the moment; the ticks then move it on.
    repaintSignArea(hwnd);
    startTicks(hwnd);
}

}  // namespace

void pauseGame(HWND hwnd) {
    if (paused || !pausable()) {
        return;
    }
    paused = true;
    stopTicks(hwnd);
    pauseSound();
    // The pointer is the player's while the game stands still.
    while (ShowCursor(TRUE) < 0) {
    }
    repaintSignArea(hwnd);
}

void togglePause(HWND hwnd) {
    if (paused) {
        goOn(hwnd);
    } else {
        pauseGame(hwnd);
    }
}

bool gamePaused() { return paused; }

void drawPausedSign(HDC hdc) {
    if (signFont == nullptr) {
        signGround = CreateSolidBrush(SIGN_GROUND);
        signFrame = CreatePen(PS_SOLID, 1, SIGN_LETTERS);
        signFont = CreateFontIndirectA(&signFontRecord);
    }
    RECT area = signArea();
    FillRect(hdc, &area, signGround);
    const POINT frame[5] = {{area.left, area.top},
                            {area.right - 1, area.top},
                            {area.right - 1, area.bottom - 1},
                            {area.left, area.bottom - 1},
                            {area.left, area.top}};
    HGDIOBJ oldPen = SelectObject(hdc, signFrame);
    Polyline(hdc, frame, 5);
    SelectObject(hdc, oldPen);

    HGDIOBJ oldFont = SelectObject(hdc, signFont);
    const COLORREF oldColour = SetTextColor(hdc, SIGN_LETTERS);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    DrawTextA(hdc, "Paused", -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldColour);
    SelectObject(hdc, oldFont);
}

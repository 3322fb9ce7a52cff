/*
 * Defines the state the drawing modules share and copies the hidden screen, unscaled, to the
 * window's middle.
 */
#include "stage/stage.h"

int gameStatus = 0;
int initMenu = 0;
int screenWidth = 0, screenHeight = 0;
double skX = 1.0, skY = 1.0;
HINSTANCE hGlobalInstance = nullptr;
HDC hdcHiddenScreen = nullptr;
HBITMAP bmpHiddenScreen = nullptr;
HDC hdcBmp = nullptr;
HBRUSH hBlack = nullptr;
HPEN hpen = nullptr;
HBITMAP background = nullptr;

void copyHiddenScreenCentred(HDC hdc) {
    // On a 1920 x 1080 display the picture starts at 640, 300.
    BitBlt(hdc, (screenWidth - SCREEN_PIXELS_X) / 2, (screenHeight - SCREEN_PIXELS_Y) / 2,
           SCREEN_PIXELS_X, SCREEN_PIXELS_Y, hdcHiddenScreen, 0, 0, SRCCOPY);
}

void copyHiddenScreenChangesCentred(HDC hdc, const std::vector<RECT>& changes) {
    // The offsets must equal those of copyHiddenScreenCentred, or changes would land beside the
    // picture.
    BitBltChanged(hdc, (screenWidth - SCREEN_PIXELS_X) / 2, (screenHeight - SCREEN_PIXELS_Y) / 2,
                  SCREEN_PIXELS_X, SCREEN_PIXELS_Y, hdcHiddenScreen, 0, 0, changes.data(),
                  static_cast<int>(changes.size()));
}

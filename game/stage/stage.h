// The stage every drawing module works on: the hidden screen and the scratch context, the
// shared brush and pen, the display's size and scale, the program's instance, the
// background picture, and the game state with its numbers. A creature or a screen
// includes this, never the main window's header.
#pragma once

#include <vector>

#include "platform/gdi.h"
#include "platform/window.h"
#include "stage/numbers.h"

// Game states (gameStatus). 0 and 4 are unused: a tick and a repaint do nothing in them.
constexpr int STATE_MENU = 1;
constexpr int STATE_PLAYING = 2;
constexpr int STATE_LIFE_LOST = 3;
constexpr int STATE_GAME_OVER = 5;
constexpr int STATE_GET_READY = 6;
constexpr int STATE_HIGH_SCORE = 7;

extern int gameStatus;
// Set with gameStatus 1 by a screen that ends in the menu; the main window then brings
// back the buttons, timer 1, a full repaint and the music at the end of the same tick.
extern int initMenu;

// The display's size in pixels and its scale over the 640 x 480 hidden screen.
extern int screenWidth, screenHeight;
extern double skX, skY;

extern HINSTANCE hGlobalInstance;
// The 640 x 480 picture every frame is composed in, and a scratch context for selecting
// pictures to copy from.
extern HDC hdcHiddenScreen;
extern HBITMAP bmpHiddenScreen;
extern HDC hdcBmp;
// Black: the brush that clears, and the menu frame's pen.
extern HBRUSH hBlack;
extern HPEN hpen;
extern HBITMAP background;

// Who calls: the repaints of play and of the banners between lives and levels. The hidden
// screen copied unscaled into the middle of the window.
void copyHiddenScreenCentred(HDC hdc);
// Who calls: the repaint of play. The same copy made again: when the window still shows the
// picture the last such copy left, only the rectangles in `changes`, which hold every pixel
// that differs from it, are copied; otherwise the whole.
void copyHiddenScreenChangesCentred(HDC hdc, const std::vector<RECT>& changes);

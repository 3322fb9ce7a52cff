// The program's spine: the full-screen window, the game-state machine on its two timers,
// and the menu screen. Its globals are shared by the whole game.
#pragma once

#include "creatures/Worm.h"
#include "media/Midi.h"
#include "platform/gdi.h"
#include "platform/window.h"

// Game states (gameStatus). 0 and 4 are unused: a tick and a repaint do nothing in them.
constexpr int STATE_MENU = 1;
constexpr int STATE_PLAYING = 2;
constexpr int STATE_LIFE_LOST = 3;
constexpr int STATE_GAME_OVER = 5;
constexpr int STATE_GET_READY = 6;
constexpr int STATE_HIGH_SCORE = 7;

extern int screenWidth, screenHeight;
extern double skX, skY;
extern HBRUSH hBlack;
extern HPEN hpen;
extern HINSTANCE hGlobalInstance;
extern HDC hdcHiddenScreen;
extern HBITMAP bmpHiddenScreen;
extern HDC hdcBmp;
extern HBITMAP background, introbmp, frogbmp, frogbmpT;
extern int gameStatus;
extern int xxI, yyI, goI, cntI;
extern DWORD query;
extern MciMidi music;
extern WormList wormL;
extern Worm worm;

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char* lpszCmdParam, int nCmdShow);
// WinMain in its two halves, so that tests can drive the window between them: the start-up
// up to the shown window (returns the window), then the message loop and the shutdown
// (returns the quit code).
HWND openMainWindow(HINSTANCE hInstance, HINSTANCE hPrevInstance, int nCmdShow);
int runMainWindow(HWND hwnd);
LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Who calls: the repaints of play and of the banners between lives and levels. The hidden
// screen copied unscaled into the middle of the window.
void copyHiddenScreenCentred(HDC hdc);

// The way back to the menu after a game: state 1, the buttons and timer 1 again, a full
// repaint and the music resumed.
void returnToMenu(HWND hwnd);

// The pause: play and the banners between lives and levels and after the last one stand
// still until the player goes on. A pause lies outside the game: no tick runs while it
// lasts, so a game played with pauses is, tick for tick, the game played without them, and
// its recording plays back alike.
#pragma once

#include "platform/window.h"

// Who calls: the main window, for the P and Pause keys; also the button a controller
// pauses with. In play or on a banner (states 2, 3, 5 and 6) it pauses, and when paused it
// goes on; anywhere else, and while a replay is watched, it does nothing.
void togglePause(HWND hwnd);
// Who calls: the main window when it loses the keyboard focus or is minimised. Pauses as
// togglePause does, but never goes on: the player does that.
void pauseGame(HWND hwnd);
bool gamePaused();

// Who calls: the main window's repaint while paused, over the state's picture. The small
// "Paused" sign in the middle of the window.
void drawPausedSign(HDC hdc);

// The menu screen: its animation step on each tick and its repaint.
#pragma once

#include "platform/gdi.h"
#include "platform/window.h"

// The animation: the picture's (or the table's) offsets, the steps left of the current
// slide, the tick within the menu's cycle; and the music's done-query.
extern int xxI, yyI, goI, cntI;
extern DWORD query;

// Resets the animation to its starting offsets (window creation only: after a game the
// animation goes on where it was).
void resetMenuAnimation();
int menuTick(HWND hwnd);
// update: the window's update rectangle when the repaint began; pictureKept: the hidden
// screen still holds what the menu's repaint before drew there.
int printMenuScreen(HDC hdc, const RECT& update, bool pictureKept);

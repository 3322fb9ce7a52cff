// The game screen: the frame of play with its status line, and the gameplay's fonts.
#pragma once

#include "creatures/Worm.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/window.h"

// The text buffer of the status line and the banners, and the status line's place.
extern char text[200];
extern SIZE size;
extern RECT txtRect;
extern HFONT hFont;
// The gameplay's four font descriptions: life lost, status line, game over, level number.
extern LOGFONTA lf, lf1, lf2, lf3;

int printGameScreen(HDC hdc, HWND hwnd, const WormList& wL);
// The status line's font, colour and rectangle, set up with every playfield.
int initStatusLine();
// The gameplay module's font for one of its four descriptions, made on first use and kept:
// the screens switch fonts many times a game, and one font per description serves them all.
HFONT gameFont(const LOGFONTA& description);

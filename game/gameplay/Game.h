// One game: score, lives, bonus, level and the creatures' spawn schedule; the stone grid;
// the sprite set; the game step; the game screen with its status line; the banners
// between lives and levels.
#pragma once

#include <cstdint>

#include "creatures/Worm.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/window.h"

// Game state.
extern std::uint32_t score, lifeAdd, lifes, level, igameTimer;
extern std::int32_t bonus;
extern int bonusAdd;
extern std::uint32_t iTimeFiller, iTimeBeamer, iTimeBee, iTimeSummse, iTimeDromedar;
extern std::uint32_t ideltaFiller, ideltaBeamer, ideltaBee, ideltaSummse, ideltaDromedar;
extern std::uint32_t iAnzFiller, iAnzBeamer, iAnzSummse;
extern int initGetReady, initLifeLost, initGameOver;

// The stone grid, row first: 0 empty, 1 whole stone, 2 hit once, 3 hit twice.
constexpr int GRID_ROWS = 18;
constexpr int GRID_COLUMNS = 25;
extern int gameArea[GRID_ROWS][GRID_COLUMNS];

// The sprite set and its masks.
extern HBITMAP stone1, stone2, stone3, stone1M, stone2M, stone3M;
extern HBITMAP Worm1, Worm2, Worm3, Worm4, Worm1M, Worm2M, Worm3M, Worm4M;
extern HBITMAP weaponLeft, weaponRight, weaponLeftM, weaponRightM;
extern HBITMAP Bullet, BulletM;
extern HBITMAP FillerBmp, FillerBmpM;
extern HBITMAP BeamerBmp, BeamBmp, BeamerBmpM, BeamBmpM;
extern HBITMAP BeeBmpL1, BeeBmpL2, BeeBmpR1, BeeBmpR2, BeeBmpL1M, BeeBmpL2M, BeeBmpR1M, BeeBmpR2M;
extern HBITMAP SummseBmp1, SummseBmp2, SummseBmpShot, SummseBmp1M, SummseBmp2M, SummseBmpShotM;
extern HBITMAP DDBmp[6], DDBmpM[6];
extern HBITMAP DShitBmp, DShitBmpM;
extern HBITMAP ExBmp[8], ExBmpM[8];

// Game screen and banners.
extern char text[200];
extern SIZE size;
extern RECT txtRect;
extern HFONT hFont;
extern LOGFONTA lf, lf1, lf2, lf3;

int loadGameBitmaps();
int newGame(HWND hwnd);
int initGameArea(HWND hwnd);
int gameStep(HWND hwnd);
int printGameScreen(HDC hdc, HWND hwnd, WormList wL);
// The status line's font, colour and rectangle, set up with every playfield.
int initStatusLine();
// The gameplay module's font for one of its four descriptions, made on first use and kept:
// the screens switch fonts many times a game, and one font per description serves them all.
HFONT gameFont(const LOGFONTA& description);

// The banner pictures, made once by initText: life lost, game over, get ready.
extern HBITMAP textBmp, textBmp1, textBmp2;
extern HDC hdcText, hdcText1, hdcText2;

int initText(HWND hwnd);
int gGetReady(HWND hwnd);
int gLifeLost(HWND hwnd);
int gGameOver(HWND hwnd);
int printLifeLost(HDC hdc, HWND hwnd);
int printGameOver(HDC hdc, HWND hwnd);

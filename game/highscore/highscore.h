// The ten best results: the table, its file "hs.dat", its picture on the menu screen and
// the high-score entry screen (game state 7) with its name dialog.
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "platform/window.h"
// After window.h, whose message record it uses.
#include "platform/dialog.h"

constexpr int HIGH_PLACES = 10;
constexpr int HIGH_NAME_BYTES = 50;

// Place order, index 0 the first place; sorted by points, the older entry above an equal
// one. A name is a zero-terminated byte string of at most 49 bytes.
extern char highName[HIGH_PLACES][HIGH_NAME_BYTES];
extern std::uint32_t highPoints[HIGH_PLACES];
// The name typed in the name dialog.
extern char NAME[HIGH_NAME_BYTES];
// Step of state 7: 1 congratulate, 2 ask for the name and enter it, 3 waiting.
extern int initHighScore;
// The 320 x 240 picture of the table that the menu screen shows.
extern HBITMAP hscoreBmp;
extern HDC hscoreHdc;

int loadHighScore(HWND hwnd);
// Writes the table; returns 0 when it was written, 1 when it could not be.
int saveHighScore();
int createScoreTable();
// Who calls: the program entry, before the game starts. Removes the temporary files that a
// save of the table or of a recording leaves when the program is killed in the middle.
void removeSaveLeftovers();
// The place (1 to 10) the score would take, 0 for none.
int inHighScore(std::uint32_t points);
int gHighScore(HWND hwnd);
INT_PTR GetPlayerName(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
int printHighScore(HDC hdc, HWND hwnd);

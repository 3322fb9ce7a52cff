// One game: score, lives, bonus, level and the creatures' spawn schedule; the stone grid;
// the game step.
#pragma once

#include <cstdint>

#include "platform/window.h"

extern std::uint32_t score, lifeAdd, lifes, level, igameTimer;
extern std::int32_t bonus;
extern int bonusAdd;
extern std::uint32_t iTimeFiller, iTimeBeamer, iTimeBee, iTimeSummse, iTimeDromedar;
extern std::uint32_t ideltaFiller, ideltaBeamer, ideltaBee, ideltaSummse, ideltaDromedar;
extern std::uint32_t iAnzFiller, iAnzBeamer, iAnzSummse;
// Entry flags of the banners between lives and levels.
extern int initGetReady, initLifeLost, initGameOver;

// The stone grid, row first: 0 empty, 1 whole stone, 2 hit once, 3 hit twice.
constexpr int GRID_ROWS = 18;
constexpr int GRID_COLUMNS = 25;
extern int gameArea[GRID_ROWS][GRID_COLUMNS];

int newGame(HWND hwnd);
int initGameArea(HWND hwnd);
int gameStep(HWND hwnd);
// Who calls: the main window, when the player ends the game. As if the last life were
// lost: the game-over banner follows, then the high-score entry when the score earns a
// place.
int endGame();

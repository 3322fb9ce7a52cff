// What a frame of play changed on the hidden screen since the frame last shown in the window:
// the places its sprites take now and took then, the cells whose stone picture differs, and
// what has been drawn of the status line since. Everything else a frame draws (the
// black field and the stones under the sprites) is the same as then, so only these parts need
// to reach the window.
#pragma once

#include <vector>

#include "gameplay/gamestate.h"
#include "platform/gdi.h"

// The stone picture of every cell of the grid (null: none, the field's black).
using StoneTable = HBITMAP[GRID_ROWS][GRID_COLUMNS];

// Who calls: printGameScreen, before it clears the field. The parts of the hidden screen
// that may hold anything but the frame composed last with its sprites left out: where those
// lay and what has been drawn since. False when the hidden screen may hold anything (no frame
// of play was composed last).
bool drawnOverField(std::vector<RECT>* parts);
// The stone pictures the cells showed in the frame composed last.
const StoneTable& composedStones();
// Who calls: printGameScreen, once its stones are drawn and before the first sprite.
void startFrameSprites();
// Who calls: printGameScreen, after the last sprite. `stones` are the pictures the cells
// show, `statusDrawn` the part of the status line the frame drew (empty: it kept the line
// the frame before left).
void endFrameSprites(const StoneTable& stones, const RECT& statusDrawn);
// The rectangles of the hidden screen that may differ from the frame last shown.
const std::vector<RECT>& frameChanges();
// Who calls: the repaint of play, once it has copied the frame to the window: later frames
// are told apart from this one.
void frameShown();

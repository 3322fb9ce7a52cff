// What a frame of play changed on the hidden screen since the frame last shown in the window:
// the places its sprites take now and took then, the cells whose stone picture differs, and
// the status line when it has been drawn again since. Everything else a frame draws (the
// black field and the stones under the sprites) is the same as then, so only these parts need
// to reach the window.
#pragma once

#include <vector>

#include "platform/gdi.h"

// Who calls: printGameScreen, before it clears the field. The parts of the hidden screen
// that may hold anything but the frame composed last with its sprites left out: where those
// lay and what has been drawn since. False when the hidden screen may hold anything (no frame
// of play was composed last).
bool drawnOverField(std::vector<RECT>* parts);
// The stone picture a cell showed in the frame composed last (null: none).
HBITMAP composedStone(int row, int column);
// Who calls: printGameScreen, once its stones are drawn and before the first sprite.
void startFrameSprites();
// Who calls: printGameScreen, after the last sprite. `stonePictures` gives the picture a cell
// shows (null: none, the field's black), `statusLine` the status line's rectangle, and
// `statusLineDrawn` whether the frame drew it (false: the frame before's is kept).
void endFrameSprites(HBITMAP (*stonePictures)(int row, int column), const RECT& statusLine,
                     bool statusLineDrawn);
// The rectangles of the hidden screen that may differ from the frame last shown.
const std::vector<RECT>& frameChanges();
// Who calls: the repaint of play, once it has copied the frame to the window: later frames
// are told apart from this one.
void frameShown();

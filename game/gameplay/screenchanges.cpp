#include "gameplay/screenchanges.h"

#include <cstdint>

#include "gameplay/gamestate.h"
#include "stage/numbers.h"
#include "stage/stage.h"

namespace {

struct Frame {
    std::vector<RECT> sprites;
    HBITMAP stones[GRID_ROWS][GRID_COLUMNS] = {};
    RECT statusLine{0, 0, 0, 0};
    // Counts the status lines drawn: a frame that kept the one before it has its number.
    std::uint64_t statusDrawing = 0;
};

Frame composed;
Frame shown;
std::vector<RECT> changes;
std::uint64_t statusDrawings = 0;

}  // namespace

bool drawnOverField(std::vector<RECT>* parts) {
    std::vector<RECT> since;
    if (!TakeDrawnList(hdcHiddenScreen, &since)) {
        return false;
    }
    *parts = composed.sprites;
    parts->insert(parts->end(), since.begin(), since.end());
    return true;
}

HBITMAP composedStone(int row, int column) { return composed.stones[row][column]; }

void startFrameSprites() { StartDrawnList(hdcHiddenScreen); }

void endFrameSprites(HBITMAP (*stonePictures)(int row, int column), const RECT& statusLine,
                     bool statusLineDrawn) {
    composed.sprites.clear();
    TakeDrawnList(hdcHiddenScreen, &composed.sprites);
    // Whatever draws into the hidden screen before the next frame is listed for it.
    StartDrawnList(hdcHiddenScreen);
    composed.statusLine = statusLine;
    if (statusLineDrawn) {
        composed.statusDrawing = ++statusDrawings;
    }
    changes = composed.sprites;
    changes.insert(changes.end(), shown.sprites.begin(), shown.sprites.end());
    if (composed.statusDrawing != shown.statusDrawing) {
        changes.push_back(composed.statusLine);
        changes.push_back(shown.statusLine);
    }
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int column = 0; column < GRID_COLUMNS; ++column) {
            composed.stones[row][column] = stonePictures(row, column);
            if (composed.stones[row][column] != shown.stones[row][column]) {
                changes.push_back(RECT{column * CELL_PIXELS, row * CELL_PIXELS,
                                       (column + 1) * CELL_PIXELS, (row + 1) * CELL_PIXELS});
            }
        }
    }
}

const std::vector<RECT>& frameChanges() { return changes; }

void frameShown() { shown = composed; }

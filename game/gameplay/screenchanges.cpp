#include "gameplay/screenchanges.h"

#include "gameplay/gamestate.h"
#include "stage/numbers.h"
#include "stage/stage.h"

namespace {

struct Frame {
    std::vector<RECT> sprites;
    HBITMAP stones[GRID_ROWS][GRID_COLUMNS] = {};
    RECT statusLine{0, 0, 0, 0};
};

Frame composed;
Frame shown;
std::vector<RECT> changes;

}  // namespace

bool drawnOverField(std::vector<RECT>* parts) {
    std::vector<RECT> since;
    if (!TakeDrawnList(hdcHiddenScreen, &since)) {
        return false;
    }
    *parts = composed.sprites;
    parts->insert(parts->end(), since.begin(), since.end());
    parts->push_back(composed.statusLine);
    return true;
}

HBITMAP composedStone(int row, int column) { return composed.stones[row][column]; }

void startFrameSprites() { StartDrawnList(hdcHiddenScreen); }

void endFrameSprites(HBITMAP (*stonePictures)(int row, int column), const RECT& statusLine) {
    composed.sprites.clear();
    TakeDrawnList(hdcHiddenScreen, &composed.sprites);
    // Whatever draws into the hidden screen before the next frame is listed for it.
    StartDrawnList(hdcHiddenScreen);
    composed.statusLine = statusLine;
    changes = composed.sprites;
    changes.insert(changes.end(), shown.sprites.begin(), shown.sprites.end());
    changes.push_back(composed.statusLine);
    changes.push_back(shown.statusLine);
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

#include "gameplay/screenchanges.h"


#include "gameplay/gamestate.h"
#include "platform/rects.h"
#include "stage/numbers.h"
#include "stage/stage.h"

namespace {

struct Frame {
    std::vector<RECT> sprites;
    StoneTable stones = {};
};

Frame composed;
Frame shown;
std::vector<RECT> changes;
// The bounds of what the frames composed since the one last shown drew of the status line.
RECT statusSinceShown{0, 0, 0, 0};
// Whether a frame since the one last shown was composed over a hidden screen that may have
// held anything (a banner, say): then all of it may differ from what the window shows.
bool composedOverAnything = false;

}  // namespace

bool drawnOverField(std::vector<RECT>* parts) {
    std::vector<RECT> since;
    if (!TakeDrawnList(hdcHiddenScreen, &since)) {
        composedOverAnything = true;
        return false;
    }
    *parts = composed.sprites;
    parts->insert(parts->end(), since.begin(), since.end());
    return true;
}

const StoneTable& composedStones() { return composed.stones; }

void startFrameSprites() { StartDrawnList(hdcHiddenScreen); }

void endFrameSprites(const StoneTable& stones, const RECT& statusDrawn) {
    composed.sprites.clear();
    TakeDrawnList(hdcHiddenScreen, &composed.sprites);
    // Whatever draws into the hidden screen before the next frame is listed for it.
    StartDrawnList(hdcHiddenScreen);
    UnionRect(&statusSinceShown, &statusSinceShown, &statusDrawn);
    changes = composed.sprites;
    changes.insert(changes.end(), shown.sprites.begin(), shown.sprites.end());
    if (statusSinceShown.left < statusSinceShown.right) {
        changes.push_back(statusSinceShown);
    }
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int column = 0; column < GRID_COLUMNS; ++column) {
            composed.stones[row][column] = stones[row][column];
            if (composed.stones[row][column] != shown.stones[row][column]) {
                changes.push_back(RECT{column * CELL_PIXELS, row * CELL_PIXELS,
                                       (column + 1) * CELL_PIXELS, (row + 1) * CELL_PIXELS});
            }
        }
    }
    if (composedOverAnything) {
        changes.assign(1, RECT{0, 0, SCREEN_PIXELS_X, SCREEN_PIXELS_Y});
    }
}

const std::vector<RECT>& frameChanges() { return changes; }

void frameShown() {
    shown = composed;
    statusSinceShown = RECT{0, 0, 0, 0};
    composedOverAnything = false;
}

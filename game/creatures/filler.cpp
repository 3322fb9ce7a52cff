#include "creatures/filler.h"

#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "creatures/slots.h"
#include "gameplay/gamestate.h"
#include "gameplay/gamerandom.h"
#include "gameplay/sprites.h"
#include "media/bitmap.h"
#include "media/waver.h"
#include "platform/gdi.h"
#include "stage/stage.h"

Filler filler[50];

namespace {

// One record more than ever falls.
constexpr int FILLERS_IN_USE = 49;

constexpr double FALL = 0.3;
constexpr int HIGHEST_START = 40;
// Between these heights the filler is about to come into view, and whistles once.
constexpr double WHISTLE_FROM = -1.0;
constexpr double WHISTLE_BELOW = -0.7;
constexpr double GONE_BELOW = 20.0;
// Stones are laid in the rows above the weapon's start, one tick in six.
constexpr int STONE_ROWS = 16;
constexpr int STONE_CHANCE = 6;
constexpr int STONE_DRAW = 3;

constexpr double SHOT_BOX = 1.0;
constexpr double CRASH_BOX = 2.0;

constexpr int PICTURE_SIZE = 50;
constexpr int PICTURE_LEFT_OF_CORNER = 12;

void blowUp(Filler& f) {
    f.active = 0;
    explodeCreature(f.x, f.y);
}

}  // namespace

int initFiller() {
    for (Filler& f : filler) {
        f.active = 0;
    }
    return 0;
}

int newFiller(int anz) {
    for (int n = 0; n < anz; ++n) {
        Filler* slot = firstFreeSlot(filler, FILLERS_IN_USE, 0);
        if (slot == nullptr) {
            return 0;
        }
        slot->active = 1;
        // The height is drawn before the column.
        slot->y = -static_cast<double>(gameRand() % HIGHEST_START);
        slot->x = static_cast<double>(gameRand() % GRID_COLUMNS);
    }
    return 0;
}

int moveFiller() {
    for (int i = 0; i < FILLERS_IN_USE; ++i) {
        Filler& f = filler[i];
        if (f.active != 1) {
            continue;
        }
        f.y += FALL;
        if (f.y >= WHISTLE_FROM && f.y < WHISTLE_BELOW) {
            addSound(waveImage[SOUND_FILLER], 0);
        }
        if (f.y > GONE_BELOW) {
            f.active = 0;
        }
        // Truncated toward zero: from just above the top the filler already lays in row 0.
        const int column = static_cast<int>(f.x);
        const int row = static_cast<int>(f.y);
        if (row >= 0 && row < STONE_ROWS && gameRand() % STONE_CHANCE == STONE_DRAW) {
            // Laid over a damaged stone, the stone is whole again.
            gameArea[row][column] = 1;
        }
    }
    return 0;
}

int printFiller() {
    for (int i = 0; i < FILLERS_IN_USE; ++i) {
        const Filler& f = filler[i];
        if (f.active != 1) {
            continue;
        }
        BitBltT(hdcHiddenScreen, hdcBmp, FillerBmp, FillerBmpM,
                static_cast<int>(f.x * CELL_PIXELS) - PICTURE_LEFT_OF_CORNER,
                static_cast<int>(f.y * CELL_PIXELS), PICTURE_SIZE, PICTURE_SIZE, 0, 0);
    }
    return 0;
}

int fillerHit(double wx, double wy) {
    for (int i = 0; i < FILLERS_IN_USE; ++i) {
        Filler& f = filler[i];
        if (f.active == 1 && f.x <= wx && wx <= f.x + SHOT_BOX && f.y <= wy &&
            wy <= f.y + SHOT_BOX) {
            blowUp(f);
            return 1;
        }
    }
    return 0;
}

int fillerCrash(double wx, double wy) {
    for (int i = 0; i < FILLERS_IN_USE; ++i) {
        const Filler& f = filler[i];
        if (f.active == 1 && touchesWeapon(f.x, f.y, f.x + CRASH_BOX, f.y + CRASH_BOX, wx, wy)) {
            return 1;
        }
    }
    return 0;
}

int fillerKill() {
    for (int i = 0; i < FILLERS_IN_USE; ++i) {
        if (filler[i].active == 1) {
            blowUp(filler[i]);
        }
    }
    return 0;
}

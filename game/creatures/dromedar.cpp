#include "creatures/Dromedar.h"

#include <cmath>

#include "creatures/MATHE.h"
#include "creatures/slots.h"
#include "gameplay/gamerandom.h"
#include "gameplay/sprites.h"
#include "media/bitmap.h"
#include "media/waver.h"
#include "platform/gdi.h"
#include "stage/stage.h"

Dromedar drom[50];
DromedarShit dshit[50];

namespace {

// One record more of each than is ever in use.
constexpr int IN_USE = 49;

constexpr double START_X = 26.0;
constexpr double HIGHEST_START_Y = 13.0;
constexpr int START_HEIGHTS = 22;
constexpr double STEP = 0.15;
constexpr int TICKS_PER_STEP = 2;
constexpr int LAST_FRAME = 5;
constexpr double GONE_LEFT_OF = -10.0;
constexpr int DROP_CHANCE = 20;
constexpr int DROP_DRAW = 1;

// Where a load leaves the dromedar, its way to the right and the line it lands on, from
// the dromedar's corner.
constexpr double DROP_BEHIND = 3.2;
constexpr double DROP_BELOW = 1.0;
constexpr double LANDS_BELOW = 3.0;
constexpr double DROP_STEP = 0.2;
constexpr int ARC_SCALES = 5;
// Lying from the count of 1 at landing, it is gone when the count reaches this.
constexpr int GONE_AT_COUNT = 100;

constexpr double SHIT_BOX_RIGHT = 0.32;
constexpr double SHIT_BOX_TOP = 0.08;
constexpr double SHIT_BOX_BOTTOM = 0.32;

constexpr int PICTURE_WIDTH = 90;
constexpr int PICTURE_HEIGHT = 80;
constexpr int SHIT_SIZE = 9;

void moveShit(DromedarShit& s) {
    if (s.count > 0) {
        s.count += 1;
        if (s.count >= GONE_AT_COUNT) {
            s.active = 0;
        }
        return;
    }
    // Backwards along a cosine arc that steepens until it meets the landing line.
    s.x += s.stepx;
    s.y = SCREEN_BOTTOM - s.a * std::cos((s.x - s.c) * s.b);
    if (s.y >= s.ey) {
        s.count = 1;
    }
}

void dropLoad(const Dromedar& d) {
    DromedarShit* s = firstFreeSlot(dshit, IN_USE, 0);
    if (s == nullptr) {
        return;
    }
    s->active = 1;
    s->count = 0;
    s->a = SCREEN_BOTTOM - (d.y + DROP_BELOW);
    s->x = d.x + DROP_BEHIND;
    s->stepx = DROP_STEP;
    s->c = s->x;
    s->b = 1.0 / (gameRand() % ARC_SCALES + 1);
    s->ey = d.y + LANDS_BELOW;
    s->y = SCREEN_BOTTOM - s->a;
    addSound(waveImage[SOUND_DROPPING], 0);
}

void moveWalker(Dromedar& d) {
    d.count += 1;
    if (d.count < TICKS_PER_STEP) {
        return;
    }
    d.count = 0;
    d.x -= STEP;
    d.pic += d.picadd;
    if (d.pic == 0 || d.pic == LAST_FRAME) {
        d.picadd = -d.picadd;
    }
    // Freed well off the screen; the step that frees it may still drop a last load.
    if (d.x < GONE_LEFT_OF) {
        d.active = 0;
    }
    if (gameRand() % DROP_CHANCE == DROP_DRAW) {
        dropLoad(d);
    }
}

}  // namespace

int initDromedar() {
    for (Dromedar& d : drom) {
        d.active = 0;
    }
    for (DromedarShit& s : dshit) {
        s.active = 0;
    }
    return 0;
}

int newDromedar(int anz) {
    for (int n = 0; n < anz; ++n) {
        Dromedar* slot = firstFreeSlot(drom, IN_USE, 0);
        if (slot == nullptr) {
            return 0;
        }
        slot->active = 1;
        slot->y = (gameRand() % START_HEIGHTS) * 0.1 + HIGHEST_START_Y;
        slot->x = START_X;
        slot->pic = 0;
        slot->picadd = 1;
        slot->count = 0;
    }
    return 0;
}

int moveDromedar() {
    // Dropping i before dromedar i: a load dropped into a later entry moves in this tick.
    for (int i = 0; i < IN_USE; ++i) {
        if (dshit[i].active == 1) {
            moveShit(dshit[i]);
        }
        if (drom[i].active == 1) {
            moveWalker(drom[i]);
        }
    }
    return 0;
}

int printDromedar() {
    for (int i = 0; i < IN_USE; ++i) {
        const Dromedar& d = drom[i];
        if (d.active == 1) {
            BitBltT(hdcHiddenScreen, hdcBmp, DDBmp[d.pic], DDBmpM[d.pic],
                    static_cast<int>(d.x * CELL_PIXELS), static_cast<int>(d.y * CELL_PIXELS),
                    PICTURE_WIDTH, PICTURE_HEIGHT, 0, 0);
        }
        const DromedarShit& s = dshit[i];
        if (s.active == 1) {
            BitBltT(hdcHiddenScreen, hdcBmp, DShitBmp, DShitBmpM,
                    static_cast<int>(s.x * CELL_PIXELS), static_cast<int>(s.y * CELL_PIXELS),
                    SHIT_SIZE, SHIT_SIZE, 0, 0);
        }
    }
    return 0;
}

int dromShitHit(double wx, double wy) {
    for (int i = 0; i < IN_USE; ++i) {
        const DromedarShit& s = dshit[i];
        if (s.active == 1 &&
            collisionSquare(s.x, s.y + SHIT_BOX_TOP, s.x + SHIT_BOX_RIGHT, s.y + SHIT_BOX_BOTTOM,
                            wx, wy, wx + WEAPON_SIZE, wy + WEAPON_SIZE) != 0) {
            return 1;
        }
    }
    return 0;
}

#include "creatures/EXPLOSION.h"

#include "gameplay/sprites.h"
#include "media/waver.h"
#include "platform/gdi.h"
#include "stage/stage.h"

Exploding exploding[100];
int ExplodingSelf = 0;

namespace {

constexpr int EXPLOSION_SLOTS = 100;
constexpr int FREE = 1;
constexpr int ORDINARY = 2;
constexpr int PLAYERS_OWN = 3;
constexpr int FRAMES = 8;
// The frames are 135 rows high, but the ten rows at the bottom are black in every one.
constexpr int FRAME_WIDTH = 180;
constexpr int FRAME_HEIGHT = 125;

}  // namespace

int initExplosion() {
    ExplodingSelf = 0;
    for (Exploding& e : exploding) {
        e.active = FREE;
    }
    return 0;
}

int addExplosion(double x, double y, int type, int verz) {
    // When the table is full the last slot is sacrificed, unless it holds the player's own
    // explosion: only its end leads on from the crash, so the new one is dropped instead.
    int slot = EXPLOSION_SLOTS - 1;
    for (int i = 0; i < EXPLOSION_SLOTS - 1; ++i) {
        if (exploding[i].active == FREE) {
            slot = i;
            break;
        }
    }
    if (exploding[slot].active == PLAYERS_OWN) {
        return 0;
    }
    addSound(waveImage[SOUND_EXPLOSION], 0);
    if (type == PLAYERS_OWN) {
        ExplodingSelf = 1;
    }
    Exploding& e = exploding[slot];
    e.active = type;
    e.px = x;
    e.py = y;
    e.picIndex = 0;
    e.picCount = 0;
    e.verz = verz;
    return 0;
}

int explodeCreature(double x, double y) { return addExplosion(x - 2.5, y - 2.0, ORDINARY, 2); }

int moveExplosion() {
    for (Exploding& e : exploding) {
        if (e.active == FREE) {
            continue;
        }
        e.picCount += 1;
        if (e.picCount >= e.verz) {
            e.picCount = 0;
            e.picIndex += 1;
            if (e.picIndex == FRAMES) {
                // The end of the player's own explosion is the end of the life.
                if (e.active == PLAYERS_OWN) {
                    gameStatus = STATE_LIFE_LOST;
                }
                e.active = FREE;
            }
        }
    }
    return 0;
}

int printExplosion() {
    for (const Exploding& e : exploding) {
        if (e.active == FREE) {
            continue;
        }
        SelectObject(hdcBmp, ExBmp[e.picIndex]);
        // ORed in: the black background leaves the picture alone, the flames brighten it.
        BitBlt(hdcHiddenScreen, static_cast<int>(e.px * CELL_PIXELS),
               static_cast<int>(e.py * CELL_PIXELS), FRAME_WIDTH, FRAME_HEIGHT, hdcBmp, 0, 0,
               SRCPAINT);
    }
    return 0;
}

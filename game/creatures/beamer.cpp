#include "creatures/Beamer.h"

#include "creatures/slots.h"
#include "creatures/Weapon.h"
#include "gameplay/gamestate.h"
#include "gameplay/gamerandom.h"
#include "gameplay/sprites.h"
#include "media/bitmap.h"
#include "media/waver.h"
#include "platform/gdi.h"
#include "stage/stage.h"

Beamer beamer[50];
int beamerDead = 0;

namespace {

constexpr int FREE = 2;
constexpr int IN_PLAY = 1;
constexpr int SHOT = 3;
// One record more than ever flies.
constexpr int BEAMERS_IN_USE = 49;

constexpr double START_Y = -1.0;
// A pixel a tick.
constexpr double SINK = 0.04;
// The eight parking depths, 6.4 to 13.4.
constexpr int DEPTHS = 8;
constexpr int SHALLOWEST_ROW = 6;
constexpr double DEPTH_IN_ROW = 0.4;
constexpr int STONE_ROWS = 16;
constexpr int CLEAR_CHANCE = 6;
constexpr int CLEAR_DRAW = 3;

constexpr double SHOT_BOX_ABOVE = 0.8;
constexpr double SHOT_BOX_BELOW = 0.2;
constexpr double BEAM_BELOW_TOP = 1.0;

constexpr int PICTURE_WIDTH = 25;
constexpr int PICTURE_HEIGHT = 15;
constexpr int BEAM_PICTURE_HEIGHT = 100;

// The beams of the last discharge, for the picture of that tick, each kept in the entry of
// the beamer it came from (drawn in the entries' order, as the beamers are): where it
// begins.
struct Beam {
    bool shown;
    int left;
    int top;
};
Beam beams[BEAMERS_IN_USE];

void forgetBeams() {
    for (Beam& beam : beams) {
        beam.shown = false;
    }
}

// Shot, a beamer vanishes in a beam down its column from just below it to the bottom of the
// screen, which catches the weapon standing in it.
void discharge(const Beamer& b, Beam& beam) {
    beam = Beam{true, static_cast<int>(b.x * CELL_PIXELS),
                static_cast<int>((b.y + BEAM_BELOW_TOP) * CELL_PIXELS)};
    if (touchesWeapon(b.x, b.y + BEAM_BELOW_TOP, b.x + 1.0, SCREEN_BOTTOM, weaponPosx,
                      weaponPosy)) {
        beamerDead = 1;
    }
}

// ORed in and stretched to its height, so that it brightens whatever it crosses.
void drawBeam(const Beam& beam) {
    HGDIOBJ previous = SelectObject(hdcBmp, BeamBmp);
    StretchBlt(hdcHiddenScreen, beam.left, beam.top, PICTURE_WIDTH, SCREEN_PIXELS_Y - beam.top,
               hdcBmp, 0, 0, PICTURE_WIDTH, BEAM_PICTURE_HEIGHT, SRCPAINT);
    SelectObject(hdcBmp, previous);
}

}  // namespace

int initBeamer() {
    for (Beamer& b : beamer) {
        b.active = FREE;
    }
    beamerDead = 0;
    forgetBeams();
    return 0;
}

int newBeamer(int anz) {
    for (int n = 0; n < anz; ++n) {
        Beamer* slot = firstFreeSlot(beamer, BEAMERS_IN_USE, FREE);
        if (slot == nullptr) {
            return 0;
        }
        slot->active = IN_PLAY;
        slot->y = START_Y;
        // The column is drawn before the depth.
        slot->x = static_cast<double>(gameRand() % GRID_COLUMNS);
        slot->endy = static_cast<double>(gameRand() % DEPTHS + SHALLOWEST_ROW) + DEPTH_IN_ROW;
    }
    return 0;
}

int moveBeamer() {
    for (int i = 0; i < BEAMERS_IN_USE; ++i) {
        Beamer& b = beamer[i];
        if (b.active != IN_PLAY) {
            continue;
        }
        if (b.y < b.endy) {
            b.y += SINK;
            continue;
        }
        // Parked: now and then it clears the cell it sits in, whatever is there.
        const int column = static_cast<int>(b.x);
        const int row = static_cast<int>(b.y);
        if (row >= 0 && row < STONE_ROWS && gameRand() % CLEAR_CHANCE == CLEAR_DRAW) {
            gameArea[row][column] = 0;
        }
    }
    return 0;
}

int printBeamer() {
    for (int i = 0; i < BEAMERS_IN_USE; ++i) {
        const Beamer& b = beamer[i];
        if (b.active == IN_PLAY) {
            BitBltT(hdcHiddenScreen, hdcBmp, BeamerBmp, BeamerBmpM,
                    static_cast<int>(b.x * CELL_PIXELS), static_cast<int>(b.y * CELL_PIXELS),
                    PICTURE_WIDTH, PICTURE_HEIGHT, 0, 0);
        } else if (beams[i].shown) {
            drawBeam(beams[i]);
        }
    }
    return 0;
}

int dischargeBeams() {
    // A beam is seen in one picture only.
    forgetBeams();
    for (int i = 0; i < BEAMERS_IN_USE; ++i) {
        Beamer& b = beamer[i];
        if (b.active == SHOT) {
            b.active = FREE;
            discharge(b, beams[i]);
        }
    }
    return 0;
}

int beamerHit(double wx, double wy) {
    for (int i = 0; i < BEAMERS_IN_USE; ++i) {
        Beamer& b = beamer[i];
        if (b.active == IN_PLAY && b.x <= wx && wx <= b.x + 1.0 && b.y - SHOT_BOX_ABOVE <= wy &&
            wy <= b.y + SHOT_BOX_BELOW) {
            // No explosion: the beam of the next frame takes it from the screen.
            b.active = SHOT;
            addSound(waveImage[SOUND_BEAMER_HIT], 0);
            return 1;
        }
    }
    return 0;
}

int beamerCrash() {
    if (beamerDead == 1) {
        beamerDead = 0;
        return 1;
    }
    return 0;
}

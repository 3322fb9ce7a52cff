#include "creatures/summse.h"

#include <cmath>

#include "creatures/EXPLOSION.h"
#include "creatures/slots.h"
#include "creatures/Weapon.h"
#include "gameplay/gamerandom.h"
#include "gameplay/sprites.h"
#include "media/bitmap.h"
#include "media/waver.h"
#include "platform/gdi.h"
#include "stage/stage.h"

Summse summse[50];
SummseShot summseshot[50];

namespace {

constexpr int IN_USE = 49;
constexpr int FLYING = 1;
constexpr int LOADED = 4;
constexpr int FREE = 2;

constexpr double WIDTH = 2.8;
constexpr double HEIGHT = 2.52;
// Only the middle half of its width can touch the weapon: the wings are soft.
constexpr double BODY_LEFT = 0.7;
constexpr double BODY_WIDTH = 1.4;
constexpr int PICTURE_WIDTH = 70;
constexpr int PICTURE_HEIGHT = 63;

// Where it roams: from just out of sight on the left to the right edge, in the upper part.
constexpr double LEFT_MOST = -2.8;
constexpr double RIGHT_MOST = 25.0;
constexpr double TOP_MOST = 0.0;
constexpr double LOW_MOST = 6.0;

// The projectile leaves from the muzzle under its body.
constexpr double MUZZLE_X = 1.3;
constexpr double MUZZLE_Y = 2.5;
constexpr double SHOT_SIZE = 0.24;
constexpr int SHOT_PICTURE_SIZE = 6;
// A player's shot hits a projectile a little around its picture.
constexpr double SHOT_BOX_BEFORE = 0.25;
constexpr double SHOT_BOX_AFTER = 0.5;
constexpr double SHOT_GONE_LEFT = -2.8;
constexpr double SHOT_GONE_RIGHT = 26.0;
constexpr double SHOT_GONE_ABOVE = -1.0;
constexpr double SHOT_GONE_BELOW = 20.0;

bool flying(const Summse& s) { return s.active == FLYING || s.active == LOADED; }

// The next leg: a random point up to five cells aside and three up or down, kept within
// the roaming box, reached at 0.2 to 0.4 cells a tick (a leg under a cell in one tick).
void newLeg(Summse& s) {
    double tx = (gameRand() % 11 - 5) + s.posx;
    double ty = (gameRand() % 7 - 3) + s.posy;
    if (tx < LEFT_MOST)
        tx = LEFT_MOST;
    if (tx > RIGHT_MOST)
        tx = RIGHT_MOST;
    if (ty < TOP_MOST)
        ty = TOP_MOST;
    if (ty > LOW_MOST)
        ty = LOW_MOST;
    s.togo = 5 * static_cast<int>(
                     std::sqrt((tx - s.posx) * (tx - s.posx) + (ty - s.posy) * (ty - s.posy)));
    if (s.togo == 0) {
        s.togo = 1;
    }
    s.vx = (tx - s.posx) / s.togo;
    s.vy = (ty - s.posy) / s.togo;
}

// Aimed through the weapon's centre as it is now, reached in 30 to 40 ticks. With every
// projectile entry in use the shot is lost.
void fire(const Summse& s) {
    for (int i = 0; i < IN_USE; ++i) {
        SummseShot& p = summseshot[i];
        if (p.active != FREE) {
            continue;
        }
        p.active = FLYING;
        p.x = s.posx + MUZZLE_X;
        p.y = s.posy + MUZZLE_Y;
        const double pace = (gameRand() % 11) + 30.0;
        p.dx = (weaponPosx + WEAPON_AIM - p.x) / pace;
        p.dy = (weaponPosy + WEAPON_AIM - p.y) / pace;
        return;
    }
}

void drawShot(double x, double y) {
    BitBltT(hdcHiddenScreen, hdcBmp, SummseBmpShot, SummseBmpShotM,
            static_cast<int>(x * CELL_PIXELS), static_cast<int>(y * CELL_PIXELS), SHOT_PICTURE_SIZE,
            SHOT_PICTURE_SIZE, 0, 0);
}

}  // namespace

int initSummse() {
    for (Summse& s : summse) {
        // Only a living summse holds a hum; the never-used records of the start hold no id.
        if (flying(s)) {
            killSound(s.soundId);
        }
        s.active = FREE;
    }
    for (SummseShot& p : summseshot) {
        p.active = FREE;
    }
    return 0;
}

int newSummse(int anz) {
    for (int n = 0; n < anz; ++n) {
        Summse* free = firstFreeSlot(summse, IN_USE, FREE);
        if (free == nullptr) {
            return 0;
        }
        Summse& s = *free;
        s.posx = gameRand() % 2 == 1 ? LEFT_MOST : RIGHT_MOST;
        s.posy = gameRand() % 7;
        newLeg(s);
        s.active = FLYING;
        s.picIndex = 0;
        s.soundId = addSound(waveImage[SOUND_SUMMSE], 1);
    }
    return 0;
}

int moveSummse() {
    for (int i = 0; i < IN_USE; ++i) {
        SummseShot& p = summseshot[i];
        if (p.active != FLYING) {
            continue;
        }
        p.x += p.dx;
        p.y += p.dy;
        if (p.x < SHOT_GONE_LEFT || p.x > SHOT_GONE_RIGHT || p.y < SHOT_GONE_ABOVE ||
            p.y > SHOT_GONE_BELOW) {
            p.active = FREE;
        }
    }
    for (int i = 0; i < IN_USE; ++i) {
        Summse& s = summse[i];
        if (!flying(s)) {
            continue;
        }
        s.picIndex = (s.picIndex + 1) % 2;
        s.posx += s.vx;
        s.posy += s.vy;
        s.togo -= 1;
        if (s.togo <= 0) {
            newLeg(s);
        }
        // Loading and firing may both come in one tick, one chance in 25 each.
        if (s.active == FLYING && gameRand() % 25 == 1) {
            s.active = LOADED;
        }
        if (s.active == LOADED && gameRand() % 25 == 1) {
            s.active = FLYING;
            fire(s);
        }
    }
    return 0;
}

int printSummse() {
    for (int i = 0; i < IN_USE; ++i) {
        const Summse& s = summse[i];
        if (flying(s)) {
            const bool first = s.picIndex == 0;
            BitBltT(hdcHiddenScreen, hdcBmp, first ? SummseBmp1 : SummseBmp2,
                    first ? SummseBmp1M : SummseBmp2M, static_cast<int>(s.posx * CELL_PIXELS),
                    static_cast<int>(s.posy * CELL_PIXELS), PICTURE_WIDTH, PICTURE_HEIGHT, 0, 0);
        }
        if (s.active == LOADED) {
            drawShot(s.posx + MUZZLE_X, s.posy + MUZZLE_Y);
        }
        if (summseshot[i].active == FLYING) {
            drawShot(summseshot[i].x, summseshot[i].y);
        }
    }
    return 0;
}

int summseHit(double wx, double wy) {
    for (int i = 0; i < IN_USE; ++i) {
        SummseShot& p = summseshot[i];
        if (p.active == FLYING && p.x - SHOT_BOX_BEFORE <= wx && wx <= p.x + SHOT_BOX_AFTER &&
            p.y - SHOT_BOX_BEFORE <= wy && wy <= p.y + SHOT_BOX_AFTER) {
            p.active = FREE;
            return 1;
        }
        Summse& s = summse[i];
        if (flying(s) && s.posx <= wx && wx <= s.posx + WIDTH && s.posy <= wy &&
            wy <= s.posy + HEIGHT) {
            s.active = FREE;
            killSound(s.soundId);
            explodeCreature(s.posx, s.posy);
            return 1;
        }
    }
    return 0;
}

int summseCrash(double wx, double wy) {
    for (int i = 0; i < IN_USE; ++i) {
        const Summse& s = summse[i];
        if (s.active != FREE &&
            touchesWeapon(s.posx + BODY_LEFT, s.posy, s.posx + BODY_LEFT + BODY_WIDTH,
                          s.posy + HEIGHT, wx, wy)) {
            return 1;
        }
        const SummseShot& p = summseshot[i];
        if (p.active != FREE && touchesWeapon(p.x, p.y, p.x + SHOT_SIZE, p.y + SHOT_SIZE, wx, wy)) {
            return 1;
        }
    }
    return 0;
}

int summseKill() {
    for (int i = 0; i < IN_USE; ++i) {
        summseshot[i].active = FREE;
        Summse& s = summse[i];
        if (flying(s)) {
            s.active = FREE;
            killSound(s.soundId);
            explodeCreature(s.posx, s.posy);
        }
    }
    return 0;
}

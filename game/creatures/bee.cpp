#include "creatures/Bee.h"

#include <cmath>

#include "creatures/EXPLOSION.h"
#include "creatures/slots.h"
#include "creatures/Weapon.h"
#include "gameplay/sprites.h"
#include "media/bitmap.h"
#include "media/waver.h"
#include "platform/gdi.h"
#include "stage/stage.h"

Bee bee[50];

namespace {

constexpr int BEES_IN_USE = 49;
constexpr int FLYING = 1;
constexpr int FREE = 2;

constexpr double HALF_WIDTH = 0.8;
constexpr double HALF_HEIGHT = 0.72;
constexpr double WIDTH = 1.6;
constexpr double HEIGHT = 1.44;
constexpr double SHOT_WIDTH = 1.5;
constexpr double SHOT_HEIGHT = 1.3;
constexpr int PICTURE_WIDTH = 40;
constexpr int PICTURE_HEIGHT = 36;

// A bee aimed at a weapon left of this comes from the right, else from the left.
constexpr double MIDDLE = 11.7;
constexpr double LEFT_START = -1.6;
constexpr double RIGHT_START = 26.0;
constexpr double SPEED = 0.2;

}  // namespace

BeeCorner beeCorner(const Bee& b) {
    // 3.14 rather than pi: the curve the bees have always flown.
    const double height = b.vy + b.amp * std::sin((3.14 / b.l) * (b.x - b.vx));
    return BeeCorner{b.x - HALF_WIDTH, SCREEN_BOTTOM - height - HALF_HEIGHT};
}

int initBee() {
    for (Bee& b : bee) {
        // Only a flying bee holds a buzz; the never-used records of the start hold no id.
        if (b.active == FLYING) {
            killSound(b.soundId);
        }
        b.active = FREE;
    }
    return 0;
}

int newBee(int anz) {
    for (int n = 0; n < anz; ++n) {
        Bee* free = firstFreeSlot(bee, BEES_IN_USE, FREE);
        if (free == nullptr) {
            return 0;
        }
        Bee& b = *free;
        // The aim is where the weapon's centre is now; its later moves do not change it.
        const double wx = weaponPosx + WEAPON_AIM;
        const double wy = SCREEN_BOTTOM - (weaponPosy + WEAPON_AIM);
        // The crests touch the top edge and the troughs lie at the weapon's height.
        b.amp = (SCREEN_BOTTOM - wy) * 0.5;
        b.vy = b.amp + wy;
        if (weaponPosx < MIDDLE) {
            b.l = RIGHT_START - wx;
            b.vx = b.l * 0.5 + wx;
            b.x = RIGHT_START;
            b.neg = 1;
        } else {
            b.l = wx + 0.5;
            b.vx = -b.l * 0.5;
            b.x = LEFT_START;
            b.neg = 0;
        }
        b.picIndex = 0;
        b.active = FLYING;
        b.soundId = addSound(waveImage[SOUND_BEE], 1);
    }
    return 0;
}

int moveBee() {
    for (int i = 0; i < BEES_IN_USE; ++i) {
        Bee& b = bee[i];
        if (b.active != FLYING) {
            continue;
        }
        b.picIndex = (b.picIndex + 1) % 2;
        b.x += b.neg != 0 ? -SPEED : SPEED;
        if (b.x < LEFT_START || b.x > RIGHT_START) {
            b.active = FREE;
            killSound(b.soundId);
        }
    }
    return 0;
}

int printBee() {
    for (int i = 0; i < BEES_IN_USE; ++i) {
        const Bee& b = bee[i];
        if (b.active != FLYING) {
            continue;
        }
        // The L pictures face right, the R pictures left: the bee flies head first.
        const bool first = b.picIndex == 0;
        HBITMAP picture =
            b.neg == 1 ? (first ? BeeBmpR1 : BeeBmpR2) : (first ? BeeBmpL1 : BeeBmpL2);
        HBITMAP mask =
            b.neg == 1 ? (first ? BeeBmpR1M : BeeBmpR2M) : (first ? BeeBmpL1M : BeeBmpL2M);
        const BeeCorner c = beeCorner(b);
        BitBltT(hdcHiddenScreen, hdcBmp, picture, mask, static_cast<int>(c.x * CELL_PIXELS),
                static_cast<int>(c.y * CELL_PIXELS), PICTURE_WIDTH, PICTURE_HEIGHT, 0, 0);
    }
    return 0;
}

int beeHit(double wx, double wy) {
    for (int i = 0; i < BEES_IN_USE; ++i) {
        Bee& b = bee[i];
        if (b.active != FLYING) {
            continue;
        }
        const BeeCorner c = beeCorner(b);
        if (c.x <= wx && wx <= c.x + SHOT_WIDTH && c.y <= wy && wy <= c.y + SHOT_HEIGHT) {
            b.active = FREE;
            explodeCreature(c.x, c.y);
            killSound(b.soundId);
            return 1;
        }
    }
    return 0;
}

int beeCrash(double wx, double wy) {
    for (int i = 0; i < BEES_IN_USE; ++i) {
        Bee& b = bee[i];
        if (b.active != FLYING) {
            continue;
        }
        const BeeCorner c = beeCorner(b);
        if (touchesWeapon(c.x, c.y, c.x + WIDTH, c.y + HEIGHT, wx, wy)) {
            // It flies on, silent, until the playfield is set up again.
            killSound(b.soundId);
            return 1;
        }
    }
    return 0;
}

int beeKill() {
    for (int i = 0; i < BEES_IN_USE; ++i) {
        Bee& b = bee[i];
        if (b.active != FLYING) {
            continue;
        }
        b.active = FREE;
        const BeeCorner c = beeCorner(b);
        explodeCreature(c.x, c.y);
        killSound(b.soundId);
    }
    return 0;
}

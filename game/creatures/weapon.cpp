/*
 * Runs the player's weapon and its shots. The weapon's corner, the shot table, the stone grid and
 * the score are shared globals, and positions count in cells until drawing turns them into pixels.
 * A shot enters the table in addShot, is tested against creatures, worms and stones and then
 * advanced by moveShots, and is drawn by printShots. initWeapon puts the weapon back at its start
 * and clears the shots in flight.
 */
#include "creatures/Weapon.h"

#include "creatures/Beamer.h"
#include "creatures/Bee.h"
#include "creatures/Dromedar.h"
#include "creatures/MATHE.h"
#include "creatures/filler.h"
#include "creatures/summse.h"
#include "gameplay/gamestate.h"
#include "gameplay/sprites.h"
#include "media/waver.h"
#include "platform/gdi.h"
#include "stage/stage.h"

double weaponPosx = 12.0;
double weaponPosy = 16.0;
// Which barrel fires next: 1 the right one, 2 the left one.
int weaponStatus = 1;
Shot shots[51];

namespace {

// One record more than ever flies.
constexpr int SHOTS_IN_USE = 50;

constexpr double MOVE = 0.4;
// On a dromedar's dropping the weapon crawls.
constexpr double SLOWED_MOVE = 0.1;
// Limits for the weapon's top-left corner; the negative one lets it hang 0.8 cells over the left
// edge.
constexpr double LEFT_BOUND = -0.8;
constexpr double RIGHT_BOUND = 24.0;
constexpr double TOP_BOUND = 0.0;
constexpr double BOTTOM_BOUND = 17.2;
constexpr double CRASH_RIM = 0.2;
constexpr double CRASH_FAR_SIDE = WEAPON_SIZE - CRASH_RIM;

constexpr double RIGHT_BARREL = 0.98;
constexpr double LEFT_BARREL = 0.44;
constexpr double BARREL_HEIGHT = 0.28;
constexpr double SHOT_SPEED = 0.75;
constexpr double SHOT_GONE_ABOVE = -1.0;
constexpr int BULLET_WIDTH = 3;
constexpr int BULLET_HEIGHT = 9;

constexpr std::uint32_t POINTS_FILLER = 1000;
constexpr std::uint32_t POINTS_BEAMER = 1000;
constexpr std::uint32_t POINTS_BEE = 1000;
// A summse, or one of its projectiles shot out of the air.
constexpr std::uint32_t POINTS_SUMMSE = 2000;
constexpr std::uint32_t POINTS_WORM_SEGMENT = 100;
constexpr std::uint32_t POINTS_STONE = 50;

// Null stands for a cell off the grid, so callers can probe past the edges without reading outside
// gameArea.
int* stoneCell(int row, int column) {
    if (row < 0 || row >= GRID_ROWS || column < 0 || column >= GRID_COLUMNS) {
        return nullptr;
    }
    return &gameArea[row][column];
}

// A stone takes three hits: whole, hit once, hit twice, gone. Returns true when the shot
// struck a stone.
bool shotStrikesStone(const Shot& shot) {
    // The row is rounded but the column is cut off: a shot at x 7.9, y 4.6 tests row 5, column 7.
    // Just above the top, at y -0.78, the sum -0.28 truncates to 0 and row 0 is still tested.
    int* cell = stoneCell(static_cast<int>(shot.y + 0.5), static_cast<int>(shot.x));
    if (cell == nullptr || *cell < 1 || *cell > 3) {
        return false;
    }
    if (*cell == 3) {
        *cell = 0;
        // Points come with the third hit alone; the first two merely raise the damage count.
        score += POINTS_STONE;
    } else {
        *cell += 1;
    }
    return true;
}

}  // namespace

int initWeapon() {
    for (int i = 0; i < SHOTS_IN_USE; ++i) {
        shots[i].active = 0;
    }
    weaponPosx = 12.0;
    weaponPosy = 16.0;
    weaponStatus = 1;
    return 0;
}

int moveWeapon(int direction) {
    // Measured where the weapon stands before the move, so the step that takes it off a dropping
    // is still a slow one.
    const double length = dromShitHit(weaponPosx, weaponPosy) != 0 ? SLOWED_MOVE : MOVE;
    double x = weaponPosx;
    double y = weaponPosy;
    switch (direction) {
        case DIRECTION_LEFT: x -= length; break;
        case DIRECTION_RIGHT: x += length; break;
        case DIRECTION_UP: y -= length; break;
        case DIRECTION_DOWN: y += length; break;
        default: return 0;
    }
    // No partial move and no sliding along what is in the way.
    if (collisionStones(x, y) == 0) {
        weaponPosx = x;
        weaponPosy = y;
    }
    return 0;
}

// The smaller square lets things graze the weapon's rim without a crash: with wx at 12.0, the
// tested span begins at 12.2.
bool touchesWeapon(double x1, double y1, double x2, double y2, double wx, double wy) {
    return collisionSquare(x1, y1, x2, y2, wx + CRASH_RIM, wy + CRASH_RIM, wx + CRASH_FAR_SIDE,
                           wy + CRASH_FAR_SIDE) != 0;
}

// Returns 1 when a weapon with its corner at x, y would break its bounds or cover a stone, damaged
// or whole.
int collisionStones(double x, double y) {
    if (x < LEFT_BOUND || x > RIGHT_BOUND || y > BOTTOM_BOUND || y < TOP_BOUND) {
        return 1;
    }
    const int xl = static_cast<int>(x);
    // The far edge counts too: when it falls exactly on a whole number, the cell beginning there
    // is tested as well.
    const int xr = static_cast<int>(x + WEAPON_SIZE);
    const int yl = static_cast<int>(y);
    const int yr = static_cast<int>(y + WEAPON_SIZE);
    for (int row = yl; row <= yr; ++row) {
        for (int column = xl; column <= xr; ++column) {
            const int* cell = stoneCell(row, column);
            if (cell != nullptr && *cell != 0) {
                return 1;
            }
        }
    }
    return 0;
}

// With every usable slot in flight nothing happens: no sound is played and the barrels keep their
// turn.
int addShot() {
    for (int i = 0; i < SHOTS_IN_USE; ++i) {
        Shot& shot = shots[i];
        if (shot.active == 1) {
            continue;
        }
        shot.active = 1;
        addSound(waveImage[SOUND_SHOT], 0);
        // The barrels take turns.
        if (weaponStatus == 1) {
            shot.x = weaponPosx + RIGHT_BARREL;
            weaponStatus = 2;
        } else if (weaponStatus == 2) {
            shot.x = weaponPosx + LEFT_BARREL;
            weaponStatus = 1;
        }
        shot.y = weaponPosy - BARREL_HEIGHT;
        return 0;
    }
    return 0;
}

// A shot is tested where it stands and moves only if it struck nothing. Its step of 0.75 is
// shorter than a cell, so it cannot jump over a row of stones.
int moveShots(WormList* wL) {
    for (int i = 0; i < SHOTS_IN_USE; ++i) {
        Shot& shot = shots[i];
        if (shot.active != 1) {
            continue;
        }
        // The first thing struck takes the shot.
        if (fillerHit(shot.x, shot.y) != 0) {
            shot.active = 0;
            score += POINTS_FILLER;
        } else if (beamerHit(shot.x, shot.y) != 0) {
            shot.active = 0;
            score += POINTS_BEAMER;
        } else if (beeHit(shot.x, shot.y) != 0) {
            shot.active = 0;
            score += POINTS_BEE;
        } else if (summseHit(shot.x, shot.y) != 0) {
            shot.active = 0;
            score += POINTS_SUMMSE;
        } else if (wormHit(shot.x, shot.y, wL) != 0) {
            // wormHit lays a stone in the shot's cell; ending the chain here keeps the same shot
            // from damaging it.
            shot.active = 0;
            score += POINTS_WORM_SEGMENT;
        } else if (shotStrikesStone(shot)) {
            shot.active = 0;
        } else {
            shot.y -= SHOT_SPEED;
            // Fired from the weapon's starting place at y 15.72, an unhindered shot is at -0.78
            // after 22 moves and is freed by the next, at -1.53.
            if (shot.y < SHOT_GONE_ABOVE) {
                shot.active = 0;
            }
        }
    }
    return 0;
}

int printShots() {
    SelectObject(hdcBmp, Bullet);
    for (int i = 0; i < SHOTS_IN_USE; ++i) {
        const Shot& shot = shots[i];
        if (shot.active != 1) {
            continue;
        }
        // ORed in: the bullet's black pixels leave the picture alone.
        BitBlt(hdcHiddenScreen, static_cast<int>(shot.x * CELL_PIXELS),
               static_cast<int>(shot.y * CELL_PIXELS), BULLET_WIDTH, BULLET_HEIGHT, hdcBmp, 0, 0,
               SRCPAINT);
    }
    return 0;
}

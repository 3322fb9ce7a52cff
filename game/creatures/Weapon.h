// The player's gun turret and its shots.
#pragma once

#include "creatures/Worm.h"

struct Shot {
    int active;  // 1 flying, 0 free
    double x;
    double y;
};

extern double weaponPosx, weaponPosy;
// Where the creatures aim at the weapon, across and down from its corner: near enough its
// centre.
constexpr double WEAPON_AIM = 0.8;
extern int weaponStatus;  // barrel that fires next: 1 right, 2 left
extern Shot shots[51];

int initWeapon();
int moveWeapon(int direction);
int collisionStones(double x, double y);
// Whether a creature's box, given by its corners in cells, touches the weapon whose corner
// is (wx, wy). The creatures that destroy the weapon meet only its square shrunk by 0.2 cell
// on every side: a touch of its rim is a near miss.
bool touchesWeapon(double x1, double y1, double x2, double y2, double wx, double wy);
int addShot();
int moveShots(WormList* wL);
int printShots();

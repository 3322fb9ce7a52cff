// The player's gun turret and its shots.
#pragma once

#include "creatures/Worm.h"

struct Shot {
    int active;  // 1 flying, 0 free
    double x;
    double y;
};

extern double weaponPosx, weaponPosy;
extern int weaponStatus;  // barrel that fires next: 1 right, 2 left
extern Shot shots[51];

int initWeapon();
int moveWeapon(int direction);
int collisionStones(double x, double y);
int addShot();
int moveShots(WormList* wL);
int printShots();

// Eight-frame explosions played where creatures are shot, where the weapon crashes, and as
// fireworks on the life-lost banner.
#pragma once

struct Exploding {
    int active;  // 1 free, 2 ordinary, 3 the player's own
    double px;
    double py;
    int picIndex;
    int picCount;
    int verz;  // ticks per frame
};

extern Exploding exploding[100];
extern int ExplodingSelf;

int initExplosion();
int addExplosion(double x, double y, int type, int verz);
// A shot or cleared creature whose picture has its corner at (x, y) blowing up: an ordinary
// explosion, a frame every two ticks, laid over the creature.
int explodeCreature(double x, double y);
int moveExplosion();
int printExplosion();

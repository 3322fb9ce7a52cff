// Bees: buzzing attackers that swoop along a sine curve from a top corner down onto the
// place where the weapon stood when they appeared, then climb away and leave on the far
// side.
#pragma once

#include <cstdint>

struct Bee {
    int active;  // 1 flying, 2 free (0 before the first initBee)
    double amp;  // amplitude of the curve, in cells
    double l;    // half its period: from a crest to the next trough, in cells of x
    double vx;   // the x at which the curve passes its middle height
    double vy;   // its middle height, counted upwards from the bottom edge
    double x;    // the bee's centre from left to right
    int neg;     // 1 flying leftwards, 0 rightwards
    int picIndex;
    std::uint32_t soundId;  // its looping buzz
};

extern Bee bee[50];

int initBee();
int newBee(int anz);
int moveBee();
int printBee();
int beeHit(double wx, double wy);
int beeCrash(double wx, double wy);
int beeKill();

// The top-left corner of a flying bee's picture, in cells; its height is a function of x.
struct BeeCorner {
    double x, y;
};
BeeCorner beeCorner(const Bee& b);

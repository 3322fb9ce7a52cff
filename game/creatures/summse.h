// Summses: large humming creatures that drift from one random nearby point to the next in
// the upper part of the playfield and now and then fire a projectile at the weapon.
#pragma once

#include <cstdint>

struct Summse {
    int active;  // 1 flying, 4 flying with a projectile loaded, 2 free (0 before initSummse)
    int togo;    // ticks left of the current leg
    double vx;   // move per tick of the leg, in cells
    double vy;
    double posx;  // the picture's top-left corner
    double posy;
    int picIndex;
    std::uint32_t soundId;  // its looping hum
};

struct SummseShot {
    int active;  // 1 flying, 2 free
    double dx;   // move per tick, in cells
    double dy;
    double x;  // the picture's top-left corner
    double y;
};

// A projectile takes the lowest free entry; it does not belong to the summse of its index.
extern Summse summse[50];
extern SummseShot summseshot[50];

int initSummse();
int newSummse(int anz);
int moveSummse();
int printSummse();
int summseHit(double wx, double wy);
int summseCrash(double wx, double wy);
int summseKill();

// Dromedars: large animals that walk from right to left along the bottom of the playfield
// and now and then drop a load behind them. They cannot be shot and hurt nobody; a
// dropping only slows the weapon that touches it.
#pragma once

struct Dromedar {
    int active;  // 1 walking, 0 free
    double x;
    double y;
    int count;   // ticks since its last step, 0 or 1: it steps every second tick
    int pic;     // walking frame, 0 to 5
    int picadd;  // +1 or -1, the way the frames run
};

struct DromedarShit {
    int active;  // 1 falling or lying, 0 free
    int count;   // 0 while falling; from landing on, the ticks since plus one
    double x;
    double y;
    double ey;  // its landing line
    double a;   // depth of its arc, from the start height to the bottom edge
    double c;   // where it was dropped
    double b;   // horizontal scale of the arc
    double stepx;
};

extern Dromedar drom[50];
extern DromedarShit dshit[50];

int initDromedar();
int newDromedar(int anz);
int moveDromedar();
int printDromedar();
// Any dropping touching the weapon's whole square, given its corner.
int dromShitHit(double wx, double wy);

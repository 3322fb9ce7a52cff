// Beamers: small craft that sink into a column and clear the cell they park in. Touching
// one is harmless; a shot one vanishes in a beam down its column for one frame, and the
// beam destroys the weapon if it stands in it.
#pragma once

struct Beamer {
    int active;  // 2 free, 1 in play, 3 shot with its beam not yet drawn
    double x;    // a whole column
    double y;
    double endy;  // where it parks
};

extern Beamer beamer[50];
// Set by the frame whose beam caught the weapon, until the next tick's crash chain asks.
extern int beamerDead;

int initBeamer();
int newBeamer(int anz);
int moveBeamer();
// Also discharges and tests the beams of beamers shot since the last frame.
int printBeamer();
int beamerHit(double wx, double wy);
int beamerCrash();

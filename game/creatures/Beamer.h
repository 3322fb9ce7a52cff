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
// Draws the beamers in play and the beams of the last discharge.
int printBeamer();
// Frees every beamer shot since the last discharge, tests its beam against the weapon and
// keeps the beam for the next picture. Who calls: the game step, at the end of every tick
// that asks for a repaint, where drawing that tick's picture would discharge them: so a
// tick's outcome never depends on whether it was painted.
int dischargeBeams();
int beamerHit(double wx, double wy);
int beamerCrash();

// Fillers: creatures that drop straight down through the playfield from above and now and
// then lay a new stone where they are, refilling the field the player shoots away.
#pragma once

struct Filler {
    int active;  // 1 falling, 0 free
    double x;    // the reference corner, on the sprite's top edge 12 pixels in; a whole column
    double y;    // negative while still above the playfield
};

extern Filler filler[50];

int initFiller();
int newFiller(int anz);
int moveFiller();
int printFiller();
// A shot's corner in the one cell below the reference corner: that filler blows up.
int fillerHit(double wx, double wy);
// A filler's two cells touching the weapon's square shrunk by 0.2 on every side.
int fillerCrash(double wx, double wy);
int fillerKill();

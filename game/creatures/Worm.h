// Worms: chains of segments that wind down through the stones; shot apart segment by
// segment, each hit leaving a stone and splitting the chain.
#pragma once

#include <vector>

#include "platform/wintypes.h"

struct Position {
    double x;
    double y;
};

struct Worm {
    int len;        // segments; 0 marks a dead worm whose slot may be reused
    double movx;    // 1.0 / step
    double movy;    // 1.0 / step
    int step;       // ticks per cell, and track entries between two segments
    int x2go;       // ticks left to the next cell sideways
    int y2go;       // ticks left to the next cell vertically
    int gox;        // reload value of x2go
    int goy;        // reload value of y2go
    int direction;  // 1 left, 2 right, 3 up, 4 down
    int climbing;   // the vertical sense of the next vertical move: 4 down, 3 up
    // The track, len * step entries, kept as a ring so that a tick moves only its start:
    // the start steps one entry back, onto the oldest entry, and the head's new place is
    // written there. Entry k (where the head was k ticks ago) is trackEntry(worm, k).
    std::vector<Position> ring;
    int start;  // where entry 0 lies in `ring`
};

// Entry k, 0 <= k < len * step, of a worm's track: where its head was k ticks ago.
inline std::size_t trackIndex(const Worm& w, int k) {
    const int n = static_cast<int>(w.ring.size());
    const int i = w.start + k;
    return static_cast<std::size_t>(i < n ? i : i - n);
}
inline Position& trackEntry(Worm& w, int k) { return w.ring[trackIndex(w, k)]; }
inline const Position& trackEntry(const Worm& w, int k) { return w.ring[trackIndex(w, k)]; }

struct WormList {
    // The slots, live or dead; a dead slot is reused before the list grows.
    std::vector<Worm> worms;
    int numWorms() const { return static_cast<int>(worms.size()); }
};

extern int wormDead;
extern int lC;
// The game's worm list, and the staging worm new worms are built in; both kept by the
// main window.
extern WormList wormL;
extern Worm worm;

Worm initWorm(int len, int step, int kind);
int addWorm(Worm worm, WormList* wL);
int killWorms(WormList* wL);
int tryWay(int x, int y);
int moveWorms(WormList* wL);
int printWorms(HDC hdc, HWND hwnd, const WormList& wL);
// Sets wormDead when a segment touches the weapon's square. Who calls: the game step, at
// the end of every tick that asks for a repaint, where the drawing of that tick's picture
// would find the contact: so a tick's outcome never depends on whether it was painted.
int findWormContact(const WormList& wL);
int wormHit(double x, double y, WormList* wL);
int wormCrash();
int levelCompleted();

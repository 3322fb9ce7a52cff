#include "creatures/Worm.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "creatures/MATHE.h"
#include "creatures/Weapon.h"
#include "gameplay/gamerandom.h"
#include "gameplay/gamestate.h"
#include "gameplay/sprites.h"
#include "media/bitmap.h"
#include "stage/stage.h"

int wormDead = 0;
int lC = 0;

namespace {

// The rows between which a worm zigzags once it has reached the bottom.
constexpr int TURN_ROW_TOP = 12;
constexpr int TURN_ROW_BOTTOM = 17;

constexpr int SEGMENT_PIXELS = CELL_PIXELS;

// What stopped a worm at a whole cell.
enum class Block { None, Edge, Stone, BothSides };

int rounded(double v) { return static_cast<int>(v + 0.5); }

bool onGrid(int row, int column) {
    return row >= 0 && row < GRID_ROWS && column >= 0 && column < GRID_COLUMNS;
}

// Cells off the grid hold no stone.
int stoneAt(int row, int column) { return onGrid(row, column) ? gameArea[row][column] : 0; }

int trackLength(const Worm& w) { return w.len * w.step; }

// A slot for a new worm: the first dead one from slot `from` on, else a new last one.
// Slots below `from` are known to be live.
Worm& freeSlot(WormList* wL, std::size_t& from) {
    for (; from < wL->worms.size(); ++from) {
        if (wL->worms[from].len == 0) {
            return wL->worms[from];
        }
    }
    wL->worms.emplace_back();
    return wL->worms.back();
}

// addWorm, searching for a free slot from `from` on; `from` is left where the next
// search may begin. A pass of moveWorms kills no worm, so its additions search on from
// each other's slots and the pass visits the list once, however many worms it adds.
void addWormFrom(Worm staged, WormList* wL, std::size_t& from) {
    Worm& slot = freeSlot(wL, from);
    const std::size_t entries = static_cast<std::size_t>(std::max(trackLength(staged), 0));
    // A staged worm without the whole track behind it stays dead.
    const bool whole = entries > 0 && staged.ring.size() >= entries;
    if (!whole) {
        staged.ring.clear();
    } else if (staged.start != 0 || staged.ring.size() != entries) {
        // The slot's track holds the staged worm's first entries, from its head on.
        std::vector<Position> track(entries);
        for (std::size_t k = 0; k < entries; ++k) {
            track[k] = trackEntry(staged, static_cast<int>(k));
        }
        staged.ring = std::move(track);
    }
    staged.start = 0;
    slot = std::move(staged);
    if (!whole) {
        slot.len = 0;
    } else {
        from += 1;
    }
}

// The sideways move of one tick; at a whole cell, what lies beyond decides.
Block moveSideways(Worm& w, int& row) {
    Position& head = trackEntry(w, 0);
    w.x2go -= 1;
    head.x += (w.direction == DIRECTION_RIGHT) ? w.movx : -w.movx;
    if (w.x2go != 0) {
        return Block::None;
    }
    const int column = rounded(head.x) + ((w.direction == DIRECTION_RIGHT) ? 1 : -1);
    row = rounded(head.y);
    if (column < 0 || column > GRID_COLUMNS - 1) {
        // Only the edge ahead blocks; a worm still entering from beyond the other edge
        // slides on through the columns off the grid.
        const bool edgeAhead =
            (w.direction == DIRECTION_RIGHT) ? column > GRID_COLUMNS - 1 : column < 0;
        if (edgeAhead) {
            return Block::Edge;
        }
        w.x2go = w.gox;
        return Block::None;
    }
    if (stoneAt(row, column) == 0) {
        w.x2go = w.gox;
        return Block::None;
    }
    return Block::Stone;
}

// The vertical move of one tick; at a whole cell the worm turns sideways where it can.
Block moveVertically(Worm& w, int& row) {
    Position& head = trackEntry(w, 0);
    w.y2go -= 1;
    head.y += (w.direction == DIRECTION_DOWN) ? w.movy : -w.movy;
    if (w.y2go != 0) {
        return Block::None;
    }
    row = rounded(head.y);
    const int column = rounded(head.x);
    const bool left = tryWay(column - 1, row) != 0;
    const bool right = tryWay(column + 1, row) != 0;
    if (!left && !right) {
        return Block::BothSides;
    }
    if (left && right) {
        w.direction = (gameRand() % 2 == 1) ? DIRECTION_RIGHT : DIRECTION_LEFT;
    } else {
        w.direction = left ? DIRECTION_LEFT : DIRECTION_RIGHT;
    }
    w.x2go = w.gox;
    return Block::None;
}

// A blocked worm moves one cell on vertically; in the bottom row it turns back up, in
// row 12 on its way up back down. Vertical moves pass over stones.
// Returns true when the turn at the bottom calls for a new worm at the top.
bool turn(Worm& w, int row, Block block) {
    w.y2go = w.goy;
    const bool goesOn = (row != TURN_ROW_TOP && row != TURN_ROW_BOTTOM) ||
                        (row == TURN_ROW_TOP && w.climbing == DIRECTION_DOWN) ||
                        (row == TURN_ROW_BOTTOM && w.climbing == DIRECTION_UP);
    if (goesOn) {
        w.direction = w.climbing;
        return false;
    }
    if (w.climbing == DIRECTION_DOWN) {
        w.direction = DIRECTION_UP;
        w.climbing = DIRECTION_UP;
        return block == Block::Edge || block == Block::BothSides;
    }
    w.direction = DIRECTION_DOWN;
    w.climbing = DIRECTION_DOWN;
    return false;
}

// One tick of one live worm. Returns true when a new worm is to enter.
bool moveWorm(Worm& w) {
    // The oldest entry takes the head's place, and the head moves on from there.
    const Position head = trackEntry(w, 0);
    w.start = (w.start == 0 ? static_cast<int>(w.ring.size()) : w.start) - 1;
    trackEntry(w, 0) = head;
    int row = 0;
    Block block = Block::None;
    switch (w.direction) {
        case DIRECTION_LEFT:
        case DIRECTION_RIGHT: block = moveSideways(w, row); break;
        case DIRECTION_UP:
        case DIRECTION_DOWN: block = moveVertically(w, row); break;
        default: return false;
    }
    return block != Block::None && turn(w, row, block);
}

HBITMAP headSprite(int direction, HBITMAP& mask) {
    switch (direction) {
        case DIRECTION_LEFT: mask = Worm3M; return Worm3;
        case DIRECTION_RIGHT: mask = Worm2M; return Worm2;
        default: mask = Worm4M; return Worm4;
    }
}

// The segment the point lies in, tail first; -1 for none.
int struckSegment(const Worm& w, double x, double y) {
    for (int s = w.len - 1; s >= 0; --s) {
        const Position& p = trackEntry(w, s * w.step);
        if (p.x <= x && x <= p.x + 1.0 && p.y <= y && y <= p.y + 1.0) {
            return s;
        }
    }
    return -1;
}

// A part of the worm `w`: `len` segments whose track begins at w's entry `first`; the other
// fields are w's.
Worm partOf(const Worm& w, const std::vector<Position>& track, int len, int first) {
    Worm part = w;
    part.len = len;
    part.start = 0;
    part.ring.resize(static_cast<std::size_t>(len * w.step));
    const std::size_t n = track.size();
    for (std::size_t k = 0; k < part.ring.size(); ++k) {
        const std::size_t i = static_cast<std::size_t>(w.start + first) + k;
        part.ring[k] = track[i % n];
    }
    return part;
}

}  // namespace

Worm initWorm(int len, int step, int kind) {
    Worm w{};
    w.len = len;
    w.step = step;
    w.movx = 1.0 / step;
    w.movy = 1.0 / step;
    w.x2go = step;
    w.y2go = 0;
    w.gox = step;
    w.goy = step;
    w.climbing = DIRECTION_DOWN;
    w.direction = (kind == 1) ? DIRECTION_RIGHT : DIRECTION_LEFT;
    if (step <= 0 || len * step <= 0) {
        w.len = 0;
    } else {
        w.ring.resize(static_cast<std::size_t>(len * step));
        for (int i = 0; i < len * step; ++i) {
            const double behind = static_cast<double>(i) / step;
            w.ring[i] = (kind == 1) ? Position{-behind, 0.0} : Position{25.0 + behind, 0.0};
        }
    }
    wormDead = 0;
    lC = 0;
    return w;
}

int addWorm(Worm staged, WormList* wL) {
    if (wL == nullptr) {
        return 0;
    }
    std::size_t from = 0;
    addWormFrom(std::move(staged), wL, from);
    return 0;
}

int killWorms(WormList* wL) {
    if (wL != nullptr) {
        wL->worms.clear();
        wL->worms.shrink_to_fit();
    }
    return 0;
}

int tryWay(int x, int y) {
    if (x < 0 || x > GRID_COLUMNS - 1) {
        return 0;
    }
    return stoneAt(y, x) == 0 ? 1 : 0;
}

int moveWorms(WormList* wL) {
    if (wL == nullptr) {
        return 0;
    }
    lC = 1;
    std::size_t freeFrom = 0;
    // The count is read afresh: a worm appended during the pass moves in this pass too.
    for (int i = 0; i < wL->numWorms(); ++i) {
        if (wL->worms[i].len <= 0) {
            continue;
        }
        lC = 0;
        if (moveWorm(wL->worms[i])) {
            // Built in the staging worm. The list may move in memory here; the worm above
            // is finished with.
            worm = initWorm(5, 4, 1);
            addWormFrom(worm, wL, freeFrom);
        }
    }
    return 0;
}

int printWorms(HDC /*hdc*/, HWND /*hwnd*/, const WormList& wL) {
    for (const Worm& w : wL.worms) {
        // Tail first, so that the head lies on top.
        for (int s = w.len - 1; s >= 0; --s) {
            const Position& p = trackEntry(w, s * w.step);
            HBITMAP mask = Worm1M;
            HBITMAP sprite = (s > 0) ? Worm1 : headSprite(w.direction, mask);
            BitBltT(hdcHiddenScreen, hdcBmp, sprite, mask, static_cast<int>(p.x * CELL_PIXELS),
                    static_cast<int>(p.y * CELL_PIXELS), SEGMENT_PIXELS, SEGMENT_PIXELS, 0, 0);
        }
    }
    return 0;
}

int findWormContact(const WormList& wL) {
    for (const Worm& w : wL.worms) {
        for (int s = w.len - 1; s >= 0; --s) {
            const Position& p = trackEntry(w, s * w.step);
            if (collisionSquare(p.x, p.y, p.x + 1.0, p.y + 1.0, weaponPosx, weaponPosy,
                                weaponPosx + WEAPON_SIZE, weaponPosy + WEAPON_SIZE) != 0) {
                wormDead = 1;
                return 0;
            }
        }
    }
    return 0;
}

int wormHit(double x, double y, WormList* wL) {
    if (wL == nullptr) {
        return 0;
    }
    for (int i = 0; i < wL->numWorms(); ++i) {
        const int s = struckSegment(wL->worms[i], x, y);
        if (s < 0) {
            continue;
        }
        // The track is taken out of its slot, and the slot stays live until both parts are
        // in: adding them may move the list in memory, and must not reuse this slot.
        const std::vector<Position> track = std::move(wL->worms[i].ring);
        const Worm hit = wL->worms[i];
        const int row = static_cast<int>(y);
        const int column = static_cast<int>(x);
        if (onGrid(row, column)) {
            gameArea[row][column] = 1;
        }
        if (s > 0) {
            addWorm(partOf(hit, track, s, 0), wL);
        }
        const int behind = hit.len - 1 - s;
        if (behind > 0) {
            Worm back = partOf(hit, track, behind, (s + 1) * hit.step);
            // The new head is put one tick's move short of the grid point nearest to
            // it, so that its next tick brings it there for a decision.
            Position& head = back.ring[0];
            head.x = static_cast<double>(rounded(head.x));
            head.y = static_cast<double>(rounded(head.y));
            if (gameRand() % 2 == 1) {
                back.direction = DIRECTION_RIGHT;
                head.x -= back.movx;
            } else {
                back.direction = DIRECTION_LEFT;
                head.x += back.movx;
            }
            back.x2go = 1;
            back.y2go = 0;
            addWorm(std::move(back), wL);
        }
        wL->worms[i].len = 0;
        return 1;
    }
    return 0;
}

int wormCrash() {
    if (wormDead != 0) {
        wormDead = 0;
        return 1;
    }
    return 0;
}

int levelCompleted() { return lC; }

// Scripted players at the keyboard for headless games: they look at the game's own state
// (the worms' segments, the weapon) and hold the arrow keys and the space bar for the next
// tick. The hunter shoots the worms apart; the careless player steers into them.
#pragma once

#include <cmath>
#include <vector>

#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "shell/mainwindow.h"

namespace scriptedplayers {

struct Segment {
    double x, y;
};

inline std::vector<Segment> liveSegments() {
    std::vector<Segment> all;
    for (int i = 0; i < wormL.numWorms(); ++i) {
        const Worm& w = wormL.worms[i];
        for (int s = 0; s < w.len; ++s) {
            const Position& p = trackEntry(w, s * w.step);
            all.push_back(Segment{p.x, p.y});
        }
    }
    return all;
}

inline int liveWorms() {
    int n = 0;
    for (int i = 0; i < wormL.numWorms(); ++i) {
        n += wormL.worms[i].len > 0;
    }
    return n;
}

// The arrow keys and the space bar as the player holds them for the next tick.
struct Keys {
    bool left = false, right = false, up = false, down = false, fire = false;
    void apply() const {
        setHeadlessKey(VK_LEFT, left);
        setHeadlessKey(VK_RIGHT, right);
        setHeadlessKey(VK_UP, up);
        setHeadlessKey(VK_DOWN, down);
        setHeadlessKey(VK_SPACE, fire);
    }
};

constexpr double WEAPON = 1.56;

// The hunter keeps to the bottom and fires at the lowest segment, the barrel whose turn it
// is under the segment's middle, and stands aside from a segment that comes near.
inline Keys hunt() {
    Keys keys;
    const std::vector<Segment> segments = liveSegments();
    const Segment* target = nullptr;
    for (const Segment& s : segments) {
        if (s.x < -0.5 || s.x > 24.5) {
            continue;  // not yet on the field
        }
        if (target == nullptr || s.y > target->y) {
            target = &s;
        }
    }
    keys.fire = true;
    if (target == nullptr) {
        return keys;
    }
    // Too close: away from it, sideways.
    for (const Segment& s : segments) {
        const bool closeInRows = s.y + 1.0 > weaponPosy - 1.2;
        const bool closeInColumns = s.x + 1.0 > weaponPosx - 1.2 && s.x < weaponPosx + WEAPON + 1.2;
        if (closeInRows && closeInColumns) {
            if (s.x + 0.5 < weaponPosx + WEAPON / 2) {
                keys.right = true;
            } else {
                keys.left = true;
            }
            return keys;
        }
    }
    const double barrel = weaponStatus == 1 ? 0.98 : 0.44;
    const double aim = target->x + 0.5 - barrel;
    if (weaponPosx < aim - 0.2) {
        keys.right = true;
    } else if (weaponPosx > aim + 0.2) {
        keys.left = true;
    }
    return keys;
}

// The careless player steers straight at the nearest segment and does not fire.
inline Keys charge() {
    Keys keys;
    const Segment* target = nullptr;
    double best = 0.0;
    const std::vector<Segment> segments = liveSegments();
    for (const Segment& s : segments) {
        const double d = std::hypot(s.x - weaponPosx, s.y - weaponPosy);
        if (target == nullptr || d < best) {
            target = &s;
            best = d;
        }
    }
    if (target == nullptr) {
        return keys;
    }
    keys.right = target->x > weaponPosx + 0.3;
    keys.left = target->x < weaponPosx - 0.3;
    keys.down = target->y > weaponPosy + 0.3;
    keys.up = target->y < weaponPosy - 0.3;
    return keys;
}

}  // namespace scriptedplayers

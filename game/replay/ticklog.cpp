/*
 * logTick asks tickLogWanted first and builds no text without it; otherwise it joins the globals,
 * the shot count and the text from wormsOf into one string for noteTick, assigning to no game
 * state on the way.
 */
#include "replay/ticklog.h"

#include <string>

#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "gameplay/gamestate.h"
#include "input/Control.h"
#include "platform/test_mode.h"
#include "stage/numbers.h"
#include "stage/stage.h"

namespace {

// A position in cells as the pixel it is drawn at.
int pixel(double cells) { return static_cast<int>(cells * CELL_PIXELS); }

std::string wormsOf(const WormList& list) {
    std::string text;
    for (const Worm& w : list.worms) {
        // A worm without length adds nothing, not even the word.
        if (w.len <= 0) {
            continue;
        }
        text += " worm";
        for (int s = 0; s < w.len; ++s) {
            // Segments lie w.step track entries apart: with a step of 5, segments 0, 1 and 2 read
            // entries 0, 5 and 10.
            const Position& p = trackEntry(w, s * w.step);
            text += " " + std::to_string(pixel(p.x)) + "," + std::to_string(pixel(p.y));
        }
    }
    return text;
}

int shotsInFlight() {
    int n = 0;
    for (const Shot& shot : shots) {
        n += shot.active != 0;
    }
    return n;
}

}  // namespace

void logTick(std::uint32_t tick) {
    if (!tickLogWanted()) {
        return;
    }
    noteTick("tick " + std::to_string(tick) + " state " + std::to_string(gameStatus) + " lives " +
             std::to_string(lifes) + " control " + std::to_string(controlMethod) + " weapon " +
             std::to_string(pixel(weaponPosx)) + " " + std::to_string(pixel(weaponPosy)) +
             " shots " + std::to_string(shotsInFlight()) + wormsOf(wormL));
}

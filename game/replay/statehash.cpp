/*
 * Boils the game's state down to one 64-bit value and links such values into a chain.
 * gameStateHash feeds the globals, the worms and the creature tables to a single Hasher, and
 * chainHash mixes the result with the link before it. The hash depends on the order in which
 * values are fed, so reordering, adding or leaving out a value changes the results, and recordings
 * made before would no longer match their check values.
 */
#include "replay/statehash.h"

#include "creatures/Beamer.h"
#include "creatures/Bee.h"
#include "creatures/Dromedar.h"
#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "creatures/filler.h"
#include "creatures/summse.h"
#include "gameplay/gamerandom.h"
#include "gameplay/gamestate.h"
#include "replay/fieldhash.h"
#include "stage/stage.h"

namespace {

using fieldhash::Hasher;

// One line a table: the creatures with fixed tables of instances, each with its state
// field and the value that marks a free record.
void hashCreatureTables(Hasher& h) {
    h.table(shots, &Shot::active, 0);
    h.table(exploding, &Exploding::active, 1);
    h.table(filler, &Filler::active, 0);
    h.table(beamer, &Beamer::active, 2);
    h.table(bee, &Bee::active, 2, &Bee::soundId);
    h.table(summse, &Summse::active, 2, &Summse::soundId);
    h.table(summseshot, &SummseShot::active, 2);
    h.table(drom, &Dromedar::active, 0);
    h.table(dshit, &DromedarShit::active, 0);
}

// Fields are named one by one, so a new field of Worm counts only once it is added here. Of the
// track, only the first len * step entries are taken.
void hashWorms(Hasher& h) {
    h.value(wormL.numWorms());
    for (const Worm& w : wormL.worms) {
        for (int field : {w.len, w.step, w.x2go, w.y2go, w.gox, w.goy, w.direction, w.climbing}) {
            h.value(field);
        }
        h.value(w.movx);
        h.value(w.movy);
        // A dead worm's track is stale and is never read again.
        for (int k = 0; k < w.len * w.step; ++k) {
            h.value(trackEntry(w, k).x);
            h.value(trackEntry(w, k).y);
        }
    }
    h.value(wormDead);
    h.value(lC);
}

}  // namespace

std::uint64_t gameStateHash() {
    Hasher h;
    for (std::uint32_t v :
         {score, lifeAdd, lifes, level, igameTimer, iTimeFiller, iTimeBeamer, iTimeBee, iTimeSummse,
          iTimeDromedar, ideltaFiller, ideltaBeamer, ideltaBee, ideltaSummse, ideltaDromedar,
          iAnzFiller, iAnzBeamer, iAnzSummse}) {
        h.value(v);
    }
    h.value(bonus);
    for (int v : {bonusAdd, initGetReady, initLifeLost, initGameOver, gameStatus}) {
        h.value(v);
    }
    h.value(gameArea);
    h.value(gameRandomState());
    h.value(weaponPosx);
    h.value(weaponPosy);
    h.value(weaponStatus);
    h.value(ExplodingSelf);
    h.value(beamerDead);
    hashWorms(h);
    hashCreatureTables(h);
    return h.result();
}

// The previous link goes in first, so a difference at tick 130 carries on into the link compared
// at tick 200.
std::uint64_t chainHash(std::uint64_t previous, std::uint64_t stateHash) {
    Hasher h;
    h.value(previous);
    h.value(stateHash);
    return h.result();
}

// The fingerprint of a game's state: whatever decides how the game goes on changes it, and
// what cannot (the leftovers in a free record, a sound's id) does not.
#include <gtest/gtest.h>

#include <functional>

#include "creatures/Beamer.h"
#include "creatures/Dromedar.h"
#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "creatures/filler.h"
#include "gameplay/Game.h"
#include "gameplay/gamerandom.h"
#include "platform/headless.h"
#include "replay/fieldhash.h"
#include "replay/statehash.h"
#include "shell/mainwindow.h"

namespace {

// SetUp has to give the same state each time it runs, because the tests compare hashes taken after
// separate set-ups. For that reason the clock, the generator and the level, score and lives are
// given fixed values before the playfield is built.
class StateHash : public ::testing::Test {
protected:
    void SetUp() override {
        startHeadless(640, 480);
        setHeadlessTime(1700000000);
        // The playfield draws its spawn phases before it reseeds.
        gameSeed(1);
        level = 3;
        score = 1000;
        lifes = 4;
        initGameArea(nullptr);
        gameStatus = STATE_PLAYING;
        // One live shot, so that moving it is a change that counts. The cases below change
        // shots[0] in place and make a new shot of shots[1].
        shots[0] = {1, 5.0, 7.0};
        addExplosion(4.0, 4.0, 2, 2);
        // The worm cases reach into wormL.worms[0] and its track, so the worms are moved on before
        // a hash is taken.
        for (int i = 0; i < 30; ++i) {
            moveWorms(&wormL);
        }
    }
    void TearDown() override { killWorms(&wormL); }
};

// The fixture has been set up once when the body starts, and that state gives the hash to compare
// with. Each case then sets up afresh, makes one change and tears down, so no change carries over
// into the next case.
TEST_F(StateHash, EverythingThatDecidesTheGameChangesIt) {
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"score", [] { score += 1; }},
        {"lives", [] { lifes -= 1; }},
        {"level", [] { level += 1; }},
        {"bonus", [] { bonus -= 11; }},
        {"the level-end phase", [] { bonusAdd = 1; }},
        {"the spawn phase", [] { ideltaBee += 1; }},
        {"a stone", [] { gameArea[17][24] = 3; }},
        {"the generator", [] { gameRand(); }},
        {"the weapon", [] { weaponPosx += 0.4; }},
        {"its barrel", [] { weaponStatus = 2; }},
        {"a flying shot", [] { shots[0].y -= 0.75; }},
        {"a new shot", [] { shots[1].active = 1; }},
        {"an explosion's picture", [] { exploding[0].picIndex += 1; }},
        {"a worm's head", [] { trackEntry(wormL.worms[0], 0).x += 0.25; }},
        {"a worm's counter", [] { wormL.worms[0].x2go -= 1; }},
        {"a contact found", [] { wormDead = 1; }},
        {"a new filler",
         [] {
             filler[0] = Filler{1, 3.0, -4.0};
         }},
        {"a beamer shot",
         [] {
             beamer[0] = Beamer{3, 3.0, 6.4, 6.4};
         }},
        {"a beam's catch", [] { beamerDead = 1; }},
        {"a dromedar's step", [] { drom[0] = Dromedar{1, 26.0, 13.0, 1, 0, 1}; }},
        {"a dropping", [] { dshit[0] = DromedarShit{1, 0, 5.0, 14.0, 16.0, 5.2, 5.0, 1.0, 0.2}; }},
        {"the state", [] { gameStatus = STATE_LIFE_LOST; }},
    };
    const std::uint64_t before = gameStateHash();
    for (const auto& c : cases) {
        SetUp();
        // Shows that the set-up repeats exactly. Without it, the inequality below could come from
        // the set-up and not from the change.
        ASSERT_EQ(gameStateHash(), before) << "the same state hashes the same";
        c.change();
        EXPECT_NE(gameStateHash(), before) << c.what;
        TearDown();
    }
    // The last case has torn its worms down, so the state is built once more for the fixture's own
    // TearDown.
    SetUp();
}

// SetUp fires one shot and adds one explosion, so records 7 and 50 are free and what is written
// there has no bearing on the game.
TEST_F(StateHash, WhatAFreeRecordStillHoldsDoesNotCount) {
    const std::uint64_t before = gameStateHash();
    shots[7].x = 99.0;
    exploding[50].px = 99.0;
    EXPECT_EQ(gameStateHash(), before);
}

// A record with one of each concern: a field that marks it free, a field to leave out, and a
// trailing char, after which alignment to the double leaves unused bytes.
struct Buzzer {
    int active;  // 0 free
    double x;
    std::uint32_t soundId;
    char tag;  // padding follows
};

std::uint64_t hashOf(const Buzzer (&table)[3]) {
    fieldhash::Hasher h;
    // Names the field that tells a free record, the value it has when free, and the field to leave
    // out.
    h.table(table, &Buzzer::active, 0, &Buzzer::soundId);
    return h.result();
}

TEST(FieldHash, ATableIsHashedFieldByFieldLeavingOutWhatIsNamed) {
    Buzzer table[3] = {};
    table[1] = {1, 2.5, 7, 'a'};
    const std::uint64_t before = hashOf(table);
    Buzzer copy[3];
    // The members are then assigned one at a time, because assigning a whole struct could copy the
    // padding too and undo the difference.
    std::memset(copy, 0xA5, sizeof copy);  // padding that differs
    for (int i = 0; i < 3; ++i) {
        copy[i].active = table[i].active;
        copy[i].x = table[i].x;
        copy[i].soundId = table[i].soundId;
        copy[i].tag = table[i].tag;
    }
    copy[0].x = 1.0;  // in a free record
    copy[1].soundId = 8;
    EXPECT_EQ(hashOf(copy), before);
    // The counterpart to the equality above: a field not named, in a record in use, still counts,
    // even though it sits right before the padding.
    copy[1].tag = 'b';
    EXPECT_NE(hashOf(copy), before);
}

}  // namespace

/*
 * Drives the explosion table through its life: addExplosion takes a free entry, moveExplosion
 * advances the running ones by a tick, and initExplosion frees them. In the table's active field 1
 * means free, 2 an ordinary explosion and 3 the player's own. The player's own also sets
 * ExplodingSelf and, when it runs out, moves gameStatus on. The table and both flags are globals
 * that outlive a test, so the fixture resets the table and the status first.
 */
#include "creatures/EXPLOSION.h"

#include <gtest/gtest.h>

#include "creature_support.h"
#include "media/waver.h"
#include "stage/numbers.h"
#include "shell/mainwindow.h"

namespace {

class ExplosionTest : public ::testing::Test {
protected:
    void SetUp() override {
        initExplosion();
        gameStatus = STATE_PLAYING;
    }
};

TEST_F(ExplosionTest, ResetFreesEverySlot) {
    addExplosion(1.0, 2.0, 2, 2);
    addExplosion(1.0, 2.0, 3, 2);
    initExplosion();
    EXPECT_EQ(creatures::runningExplosions(), 0);
    EXPECT_EQ(ExplodingSelf, 0);
    // A tick over the emptied table must not bring an entry back.
    moveExplosion();
    EXPECT_EQ(creatures::runningExplosions(), 0);
}

TEST_F(ExplosionTest, StartsAtTheFirstFrameInTheFirstFreeSlot) {
    addExplosion(1.0, 2.0, 2, 2);
    addExplosion(3.5, -1.0, 2, 1);
    EXPECT_EQ(exploding[1].active, 2);
    EXPECT_DOUBLE_EQ(exploding[1].px, 3.5);
    EXPECT_DOUBLE_EQ(exploding[1].py, -1.0);
    EXPECT_EQ(exploding[1].picIndex, 0);
    EXPECT_EQ(exploding[1].picCount, 0);
    EXPECT_EQ(exploding[1].verz, 1);
    EXPECT_EQ(ExplodingSelf, 0) << "an ordinary explosion";
}

// Each of the eight frames stays for verz ticks.
TEST_F(ExplosionTest, RunsEightTimesItsDelay) {
    for (int verz : {1, 2, 3}) {
        initExplosion();
        addExplosion(0.0, 0.0, 2, verz);
        // With verz 3 the loop covers ticks 1 to 23 and the frame tick / 3 climbs from 0 to 7; the
        // 24th tick, after the loop, frees the entry.
        for (int tick = 1; tick < 8 * verz; ++tick) {
            moveExplosion();
            ASSERT_EQ(exploding[0].active, 2) << "verz " << verz << ", tick " << tick;
            EXPECT_EQ(exploding[0].picIndex, tick / verz) << "verz " << verz << ", tick " << tick;
        }
        moveExplosion();
        EXPECT_EQ(exploding[0].active, 1) << "verz " << verz;
    }
    EXPECT_EQ(gameStatus, STATE_PLAYING);
}

TEST_F(ExplosionTest, WithTheFirstNinetyNineBusyTheLastSlotIsTaken) {
    // Fills entries 0 to 98, which leaves 99 as the last free one.
    for (int i = 0; i < 99; ++i) {
        addExplosion(i, 0.0, 2, 2);
    }
    EXPECT_EQ(exploding[99].active, 1);
    addExplosion(0.0, 0.0, 2, 2);
    EXPECT_EQ(exploding[99].active, 2);
    moveExplosion();
    // An ordinary explosion there is replaced, from its first frame.
    addExplosion(50.0, 1.0, 2, 5);
    EXPECT_EQ(exploding[99].active, 2);
    EXPECT_DOUBLE_EQ(exploding[99].px, 50.0);
    EXPECT_EQ(exploding[99].picCount, 0);
    EXPECT_EQ(exploding[99].verz, 5);
    EXPECT_EQ(creatures::runningExplosions(), 100);
}

// Only the end of the player's own explosion leads on from a crash: a new explosion that
// would take its slot is dropped, and makes no sound.
TEST_F(ExplosionTest, ThePlayersOwnExplosionInTheLastSlotIsNeverReplaced) {
    unsigned char sample[64] = {};
    const WaveImage saved = waveImage[SOUND_EXPLOSION];
    waveImage[SOUND_EXPLOSION] = WaveImage{sample, sizeof sample};
    for (WaveList& voice : waveList) {
        voice.played = 0;
    }
    auto voicesSounding = [] {
        int n = 0;
        for (const WaveList& voice : waveList) {
            n += voice.played != 0 ? 1 : 0;
        }
        return n;
    };

    for (int i = 0; i < 99; ++i) {
        addExplosion(i, 0.0, 2, 2);
    }
    addExplosion(9.5, 14.0, 3, 2);
    ASSERT_EQ(exploding[99].active, 3);
    // One tick raises picCount to 1, so a restart by the next call would show up as 0.
    moveExplosion();
    const int sounding = voicesSounding();
    addExplosion(50.0, 1.0, 2, 5);
    EXPECT_EQ(exploding[99].active, 3);
    EXPECT_DOUBLE_EQ(exploding[99].px, 9.5);
    EXPECT_EQ(exploding[99].picCount, 1);
    EXPECT_EQ(voicesSounding(), sounding);
    // The sample is a local array, so the global table must not go on pointing to it.
    waveImage[SOUND_EXPLOSION] = saved;
}

TEST_F(ExplosionTest, ThePlayersOwnExplosionEndsTheLifeAndStaysMarkedUntilReset) {
    addExplosion(9.5, 14.0, 3, 2);
    EXPECT_EQ(ExplodingSelf, 1);
    // Eight frames of two ticks make 16 ticks: after 15 the game still runs, and the 16th ends the
    // life and frees the entry. ExplodingSelf outlasts the entry until the reset.
    for (int tick = 1; tick < 16; ++tick) {
        moveExplosion();
    }
    EXPECT_EQ(gameStatus, STATE_PLAYING);
    moveExplosion();
    EXPECT_EQ(gameStatus, STATE_LIFE_LOST);
    EXPECT_EQ(exploding[0].active, 1);
    EXPECT_EQ(ExplodingSelf, 1);
    moveExplosion();
    EXPECT_EQ(ExplodingSelf, 1);
    initExplosion();
    EXPECT_EQ(ExplodingSelf, 0);
}

}  // namespace

// Fillers, beamers and dromedars in the tick of play: when each kind comes, what shooting
// them earns, what the level end does to them, the beam that costs a life, and the
// dropping that slows the weapon.
#include <gtest/gtest.h>

#include <ostream>

#include "creatures/Beamer.h"
#include "creatures/Dromedar.h"
#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "creatures/filler.h"
#include "gameplay/Game.h"
#include "input/Control.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "shell/MyButton.h"
#include "shell/mainwindow.h"
#include "tests/framesupport/frameworld.h"

namespace {

using frameworld::tick;
using frameworld::window;

class GroundCreatures : public ::testing::Test {
protected:
    void startLevel(std::uint32_t l) { frameworld::startLevel(hwnd, l); }
    void SetUp() override {
        hwnd = window();
        controlMethod = 1;
        startLevel(1);
    }
    void TearDown() override {
        setHeadlessKey(VK_RIGHT, false);
        returnToMenu(hwnd);
    }

    HWND hwnd = nullptr;
};

// Which creatures one tick started: a slot that became busy, or one taken again at once.
struct Starts {
    int fillers = 0, beamers = 0, dromedars = 0;
};

class Census {
public:
    Census() { look(); }
    Starts sinceLastLook() {
        Starts s;
        for (int i = 0; i < 50; ++i) {
            s.fillers +=
                filler[i].active == 1 && (fillers_[i].active != 1 || filler[i].y < fillers_[i].y);
            s.beamers +=
                beamer[i].active == 1 && (beamers_[i].active != 1 || beamer[i].y < beamers_[i].y);
            s.dromedars +=
                drom[i].active == 1 && (droms_[i].active != 1 || drom[i].x > droms_[i].x);
        }
        look();
        return s;
    }

private:
    void look() {
        for (int i = 0; i < 50; ++i) {
            fillers_[i] = filler[i];
            beamers_[i] = beamer[i];
            droms_[i] = drom[i];
        }
    }
    Filler fillers_[50];
    Beamer beamers_[50];
    Dromedar droms_[50];
};

struct Schedule {
    std::uint32_t level;
    std::uint32_t fillerPeriod, beamerPeriod, dromedarPeriod;  // 0: none on this level
};
void PrintTo(const Schedule& s, std::ostream* out) { *out << "level " << s.level; }

class SpawnSchedule : public GroundCreatures, public ::testing::WithParamInterface<Schedule> {};

// Each kind comes one at a time on the ticks where its phase and period meet, from its
// first level on. The weapon is parked off the field, where nothing reaches it.
TEST_P(SpawnSchedule, EachKindComesOnItsOwnPeriodFromItsFirstLevel) {
    const Schedule& s = GetParam();
    startLevel(s.level);
    EXPECT_EQ(iTimeFiller, s.fillerPeriod == 0 ? 198u : s.fillerPeriod);
    Census census;
    Starts total;
    for (std::uint32_t t = 1; t <= 600; ++t) {
        weaponPosx = 40.0;
        tick(hwnd);
        ASSERT_EQ(gameStatus, STATE_PLAYING);
        ASSERT_EQ(bonusAdd, 0);
        const Starts n = census.sinceLastLook();
        auto due = [t](std::uint32_t delta, std::uint32_t period) {
            return period != 0 && (t + delta) % period == 0 ? 1 : 0;
        };
        ASSERT_EQ(n.fillers, due(ideltaFiller, s.fillerPeriod)) << "tick " << t;
        ASSERT_EQ(n.beamers, due(ideltaBeamer, s.beamerPeriod)) << "tick " << t;
        ASSERT_EQ(n.dromedars, due(ideltaDromedar, s.dromedarPeriod)) << "tick " << t;
        total.fillers += n.fillers;
        total.beamers += n.beamers;
        total.dromedars += n.dromedars;
    }
    EXPECT_GE(total.beamers, 3);
    EXPECT_EQ(total.fillers > 0, s.fillerPeriod != 0);
    EXPECT_EQ(total.dromedars > 0, s.dromedarPeriod != 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, SpawnSchedule,
                         ::testing::Values(Schedule{1, 0, 198, 0}, Schedule{2, 195, 195, 0},
                                           Schedule{5, 188, 188, 0}, Schedule{6, 185, 185, 235}));

TEST_F(GroundCreatures, AShotFillerOrBeamerIsWorthAThousandPoints) {
    filler[0] = Filler{1, 5.0, 5.0};
    shots[0] = Shot{1, 5.5, 5.5};
    beamer[0] = Beamer{1, 20.0, 8.0, 9.4};
    shots[1] = Shot{1, 20.5, 7.5};
    tick(hwnd);
    EXPECT_EQ(score, 2000u);
    EXPECT_EQ(filler[0].active, 0);
    EXPECT_EQ(beamer[0].active, 2) << "discharged at the end of the tick";
    EXPECT_EQ(shots[0].active, 0);
    EXPECT_EQ(shots[1].active, 0);
}

TEST_F(GroundCreatures, AFillerTakesTheShotBeforeTheWormUnderIt) {
    tick(hwnd, 8);  // the worm's head well into the field
    const Position head = trackEntry(wormL.worms[0], 0);
    const int segments = wormL.worms[0].len;
    filler[0] = Filler{1, head.x, head.y};
    shots[0] = Shot{1, head.x + 0.5, head.y + 0.5};
    moveShots(&wormL);
    EXPECT_EQ(score, 1000u);
    EXPECT_EQ(filler[0].active, 0);
    EXPECT_EQ(wormL.numWorms(), 1);
    EXPECT_EQ(wormL.worms[0].len, segments) << "the worm is untouched";
}

// The beam discharged at the end of the tick of the hit catches the weapon standing in its
// column, and the next tick's crash chain takes the life; out of the column only the points
// remain. Whether the tick's picture is painted changes nothing.
TEST_F(GroundCreatures, TheBeamOfAShotBeamerCostsALifeOnlyInItsColumn) {
    for (double weaponX : {12.0, 16.0}) {
        startLevel(1);
        beamer[0] = Beamer{1, 12.0, 8.0, 8.4};
        shots[0] = Shot{1, 12.5, 8.0};
        weaponPosx = weaponX;
        tick(hwnd);
        EXPECT_EQ(beamer[0].active, 2) << weaponX;
        EXPECT_EQ(score, 1000u);
        EXPECT_EQ(lifes, 4u);
        tick(hwnd);
        EXPECT_EQ(lifes, weaponX == 12.0 ? 3u : 4u) << weaponX;
        EXPECT_EQ(ExplodingSelf, weaponX == 12.0 ? 1 : 0) << weaponX;
        initLifeLost = 0;
    }
}

TEST_F(GroundCreatures, AFillerFallingOntoTheWeaponCostsALife) {
    filler[0] = Filler{1, 12.0, 14.0};
    tick(hwnd);
    EXPECT_EQ(lifes, 3u);
    EXPECT_EQ(ExplodingSelf, 1);
    EXPECT_EQ(filler[0].active, 1) << "the filler falls on";
    initLifeLost = 0;
}

TEST_F(GroundCreatures, TheLevelEndBlowsUpFillersAndClearsBeamersAndDromedars) {
    filler[0] = Filler{1, 5.0, 3.0};
    filler[9] = Filler{1, 15.0, 9.0};
    beamer[0] = Beamer{1, 3.0, 4.0, 9.4};
    beamer[1] = Beamer{3, 7.0, 9.4, 9.4};
    drom[0] = Dromedar{1, 20.0, 14.0, 0, 2, 1};
    dshit[3] = DromedarShit{1, 20, 10.0, 17.0, 17.0, 4.2, 9.0, 1.0, 0.2};
    killWorms(&wormL);
    tick(hwnd);
    EXPECT_EQ(bonusAdd, 1);
    EXPECT_EQ(filler[0].active, 0);
    EXPECT_EQ(filler[9].active, 0);
    int explosions = 0;
    for (const Exploding& e : exploding) {
        explosions += e.active == 2 ? 1 : 0;
    }
    EXPECT_EQ(explosions, 2);
    EXPECT_EQ(beamer[0].active, 2);
    EXPECT_EQ(beamer[1].active, 2);
    EXPECT_EQ(drom[0].active, 0);
    EXPECT_EQ(dshit[3].active, 0);
}

TEST_F(GroundCreatures, NothingMovesOrComesWhileTheBonusIsCounted) {
    bonusAdd = 1;
    filler[0] = Filler{1, 5.0, 3.0};
    beamer[0] = Beamer{1, 3.0, 4.0, 9.4};
    drom[0] = Dromedar{1, 20.0, 14.0, 1, 2, 1};
    ideltaBeamer = iTimeBeamer - igameTimer;  // a beamer would be due now
    tick(hwnd);
    EXPECT_DOUBLE_EQ(filler[0].y, 3.0);
    EXPECT_DOUBLE_EQ(beamer[0].y, 4.0);
    EXPECT_DOUBLE_EQ(drom[0].x, 20.0);
    EXPECT_EQ(beamer[1].active, 2);
}

// The weapon at (12, 16) held right: 0.4 a tick, 0.1 while it touches a dropping.
TEST_F(GroundCreatures, OnADroppingTheWeaponCrawls) {
    for (bool onDropping : {false, true}) {
        startLevel(1);
        if (onDropping) {
            dshit[0] = DromedarShit{1, 10, 13.0, 16.5, 16.5, 4.2, 9.0, 1.0, 0.2};
        }
        setHeadlessKey(VK_RIGHT, true);
        tick(hwnd);
        setHeadlessKey(VK_RIGHT, false);
        EXPECT_DOUBLE_EQ(weaponPosx, onDropping ? 12.1 : 12.4) << onDropping;
    }
}

TEST(TestMode, ANewGameStartsAtTheLevelItAsksFor) {
    HWND hwnd = window();
    for (const std::uint32_t asked : {1u, 6u, 12u}) {
        setHeadlessStartLevel(asked);
        gameStatus = STATE_MENU;
        WndProc(hwnd, WM_COMMAND, ID_START, 0);
        EXPECT_EQ(level, asked);
        EXPECT_EQ(iTimeDromedar, 250u - (15u * asked) / 6u) << "the level's own schedule";
        returnToMenu(hwnd);
    }
    setHeadlessStartLevel(1);
}

}  // namespace

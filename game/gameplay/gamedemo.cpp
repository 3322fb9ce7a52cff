#include "gameplay/gamestate.h"

#include <algorithm>

#include "creatures/Beamer.h"
#include "creatures/Bee.h"
#include "creatures/Dromedar.h"
#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "creatures/filler.h"
#include "creatures/summse.h"
#include "gameplay/gamerandom.h"
#include "gameplay/gamescreen.h"
#include "gameplay/sprites.h"
#include "input/Control.h"
#include "media/bitmap.h"
#include "media/waver.h"
#include "platform/resources.h"
#include "platform/test_mode.h"
#include "replay/replay.h"
#include "stage/stage.h"

std::uint32_t score = 0, lifeAdd = 0, lifes = 0, level = 0, igameTimer = 0;
std::int32_t bonus = 0;
int bonusAdd = 0;
std::uint32_t iTimeFiller = 1, iTimeBeamer = 1, iTimeBee = 1, iTimeSummse = 1, iTimeDromedar = 1;
std::uint32_t ideltaFiller = 0, ideltaBeamer = 0, ideltaBee = 0, ideltaSummse = 0,
              ideltaDromedar = 0;
std::uint32_t iAnzFiller = 0, iAnzBeamer = 0, iAnzSummse = 0;
int initGetReady = 0, initLifeLost = 0, initGameOver = 0;

int gameArea[GRID_ROWS][GRID_COLUMNS] = {};

HBITMAP stone1, stone2, stone3, stone1M, stone2M, stone3M;
HBITMAP Worm1, Worm2, Worm3, Worm4, Worm1M, Worm2M, Worm3M, Worm4M;
HBITMAP weaponLeft, weaponRight, weaponLeftM, weaponRightM;
HBITMAP Bullet, BulletM;
HBITMAP FillerBmp, FillerBmpM;
HBITMAP BeamerBmp, BeamBmp, BeamerBmpM, BeamBmpM;
HBITMAP BeeBmpL1, BeeBmpL2, BeeBmpR1, BeeBmpR2, BeeBmpL1M, BeeBmpL2M, BeeBmpR1M, BeeBmpR2M;
HBITMAP SummseBmp1, SummseBmp2, SummseBmpShot, SummseBmp1M, SummseBmp2M, SummseBmpShotM;
HBITMAP DDBmp[6], DDBmpM[6];
HBITMAP DShitBmp, DShitBmpM;
HBITMAP ExBmp[8], ExBmpM[8];

namespace {

constexpr std::uint32_t START_LIFES = 4;
constexpr std::uint32_t LIFE_EVERY = 500000;
constexpr std::int32_t FULL_BONUS = 9999;
constexpr std::int32_t BONUS_PER_TICK = 11;
constexpr std::int32_t BONUS_COUNTED_PER_TICK = 111;
constexpr int STONES_PER_LEVEL = 75;
// Stones are laid above these rows, so the weapon always starts in the clear.
constexpr int STONE_ROWS = 16;
constexpr int WORM_STEP = 4;

// A game starts at HIGHEST_START_LEVEL at most, and each level asks for a shot at every
// segment of its worm, with a shot on every second tick at most: in 2^32 ticks a game gets
// no further than level 51000. Up to there the level's arithmetic stays inside its types.
constexpr std::uint64_t HIGHEST_LEVEL_REACHED = 60000;
static_assert((10 * HIGHEST_LEVEL_REACHED / 6 + 4) * WORM_STEP <= INT32_MAX,
              "the worm's track is counted in an int");
static_assert(BONUS_COUNTED_PER_TICK * HIGHEST_LEVEL_REACHED <= UINT32_MAX,
              "a tick's bonus fits the score's type");

// A sprite and its mask, made from the sprite with black as the see-through colour.
void loadSprite(const char* name, HBITMAP& sprite, HBITMAP& mask) {
    sprite = LoadBitmapA(hGlobalInstance, name);
    mask = CreateTransMask(sprite, 0);
}

// A spawn period of the level: it shortens by 2.5 ticks a level and is held at one tick
// from the level on which it would reach zero.
std::uint32_t spawnPeriod(std::uint32_t start, std::uint32_t lvl) {
    const std::int64_t period =
        static_cast<std::int64_t>(start) - (15 * static_cast<std::int64_t>(lvl)) / 6;
    return static_cast<std::uint32_t>(std::max<std::int64_t>(period, 1));
}

void layStones() {
    for (int i = 0; i < STONES_PER_LEVEL; ++i) {
        int column = 0;
        int row = 0;
        do {
            column = gameRand() % GRID_COLUMNS;
            row = gameRand() % STONE_ROWS;
        } while (gameArea[row][column] != 0);
        gameArea[row][column] = 1;
    }
}

// The tick in which the remaining bonus is counted into the score, 111 points a tick.
void countBonus() {
    addSound(waveImage[SOUND_BONUS_COUNT], 0);
    bonus -= BONUS_COUNTED_PER_TICK;
    if (bonus < 0) {
        bonus = 0;
        score += 51 * level;
        bonusAdd = 0;
        level += 1;
        initGetReady = 1;
        gameStatus = STATE_GET_READY;
    } else {
        score += BONUS_COUNTED_PER_TICK * level;
    }
}

// A crash costs a life and starts the weapon's own explosion, whose end leads to the
// life-lost or game-over banner.
void crash() {
    lifes -= 1;
    if (lifes > 0) {
        initLifeLost = 1;
    } else {
        initGameOver = 1;
    }
    addExplosion(weaponPosx - 2.5, weaponPosy - 2.0, 3, 2);
    rumbleOnCrash();
}

// Each kind comes when the ticks of play plus its phase reach a multiple of its period, from
// its first level on.
void spawnCreatures() {
    if ((igameTimer + ideltaFiller) % iTimeFiller == 0 && level > 1) {
        newFiller(static_cast<int>(iAnzFiller));
    }
    if ((igameTimer + ideltaBeamer) % iTimeBeamer == 0) {
        newBeamer(static_cast<int>(iAnzBeamer));
    }
    if ((igameTimer + ideltaBee) % iTimeBee == 0 && level > 2) {
        newBee(1);
    }
    if ((igameTimer + ideltaSummse) % iTimeSummse == 0 && level > 3) {
        newSummse(static_cast<int>(iAnzSummse));
    }
    if ((igameTimer + ideltaDromedar) % iTimeDromedar == 0 && level > 5) {
        newDromedar(1);
    }
}

}  // namespace

int loadGameBitmaps() {
    loadSprite("GameStone1", stone1, stone1M);
    loadSprite("GameStone2", stone2, stone2M);
    loadSprite("GameStone3", stone3, stone3M);
    loadSprite("GameWorm1", Worm1, Worm1M);
    loadSprite("GameWorm2", Worm2, Worm2M);
    loadSprite("GameWorm3", Worm3, Worm3M);
    loadSprite("GameWorm4", Worm4, Worm4M);
    loadSprite("GameWeaponLeft", weaponLeft, weaponLeftM);
    loadSprite("GameWeaponRight", weaponRight, weaponRightM);
    loadSprite("GameWeaponBullet", Bullet, BulletM);
    loadSprite("GameFiller", FillerBmp, FillerBmpM);
    loadSprite("GameBeamer", BeamerBmp, BeamerBmpM);
    loadSprite("GameBeam", BeamBmp, BeamBmpM);
    loadSprite("GameBeeL1", BeeBmpL1, BeeBmpL1M);
    loadSprite("GameBeeL2", BeeBmpL2, BeeBmpL2M);
    loadSprite("GameBeeR1", BeeBmpR1, BeeBmpR1M);
    loadSprite("GameBeeR2", BeeBmpR2, BeeBmpR2M);
    loadSprite("GameSummse1", SummseBmp1, SummseBmp1M);
    loadSprite("GameSummse2", SummseBmp2, SummseBmp2M);
    loadSprite("GameSummseShot", SummseBmpShot, SummseBmpShotM);

    const char* const dromedarNames[6] = {"GameDD1", "GameDD2", "GameDD3",
                                          "GameDD4", "GameDD5", "GameDD6"};
    for (int i = 0; i < 6; ++i) {
        DDBmp[i] = LoadBitmapA(hGlobalInstance, dromedarNames[i]);
    }
    for (int i = 0; i < 6; ++i) {
        DDBmpM[i] = CreateTransMask(DDBmp[i], 0);
    }
    loadSprite("GameDShit", DShitBmp, DShitBmpM);

    const char* const explosionNames[8] = {"GameExplode1", "GameExplode2", "GameExplode3",
                                           "GameExplode4", "GameExplode5", "GameExplode6",
                                           "GameExplode7", "GameExplode8"};
    for (int i = 0; i < 8; ++i) {
        ExBmp[i] = LoadBitmapA(hGlobalInstance, explosionNames[i]);
    }
    for (int i = 0; i < 8; ++i) {
        ExBmpM[i] = CreateTransMask(ExBmp[i], 0);
    }
    return 0;
}

int newGame(HWND hwnd) {
    // A game that ended without its banners (a recording played to its last tick) may have
    // left their entry flags set; a new game has none pending.
    initLifeLost = 0;
    initGameOver = 0;
    initGetReady = 1;
    gameStatus = STATE_GET_READY;
    score = 0;
    lifes = START_LIFES;
    level = startLevel();
    lifeAdd = LIFE_EVERY;
    igameTimer = 0;
    replayGameStarts();
    initGameArea(hwnd);

    // Around the centred playfield the window starts black.
    RECT client{};
    GetClientRect(hwnd, &client);
    HDC windowDc = GetDC(hwnd);
    FillRect(windowDc, &client, hBlack);
    ReleaseDC(hwnd, windowDc);
    return 0;
}

int initGameArea(HWND hwnd) {
    const std::uint32_t L = level;
    iTimeFiller = spawnPeriod(200, L);
    iAnzFiller = L / 15 + 1;
    iTimeBeamer = spawnPeriod(200, L);
    iAnzBeamer = L / 20 + 1;
    iTimeBee = spawnPeriod(200, L);
    iTimeSummse = spawnPeriod(250, L);
    iAnzSummse = L / 20 + 1;
    iTimeDromedar = spawnPeriod(250, L);

    ideltaFiller = static_cast<std::uint32_t>(gameRand() % 100);
    ideltaBeamer = static_cast<std::uint32_t>(gameRand() % 100);
    ideltaBee = static_cast<std::uint32_t>(gameRand() % 100);
    ideltaSummse = static_cast<std::uint32_t>(gameRand() % 200);
    ideltaDromedar = static_cast<std::uint32_t>(gameRand() % 200);

    igameTimer = 0;
    bonus = FULL_BONUS;

    killWorms(&wormL);
    worm = initWorm(static_cast<int>((10 * L) / 6 + 4), WORM_STEP, 1);
    addWorm(worm, &wormL);

    bonusAdd = 0;
    ExplodingSelf = 0;
    initStatusLine();

    initWeapon();
    initFiller();
    initBeamer();
    initBee();
    initSummse();
    initDromedar();
    initExplosion();

    for (auto& row : gameArea) {
        for (int& cell : row) {
            cell = 0;
        }
    }
    gameSeed(playfieldSeed());
    layStones();

    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

int endGame() {
    lifes = 0;
    initGetReady = 0;
    initLifeLost = 0;
    initGameOver = 1;
    gameStatus = STATE_GAME_OVER;
    return 0;
}

int gameStep(HWND hwnd) {
    if (score > lifeAdd) {
        lifes += 1;
        lifeAdd += LIFE_EVERY;
    }
    if (bonusAdd == 0) {
        bonus -= BONUS_PER_TICK;
        igameTimer += 1;
    }
    if (bonus < 0) {
        bonus = 0;
    }
    if (bonusAdd != 0) {
        countBonus();
    }

    moveWorms(&wormL);
    moveShots(&wormL);
    if (bonusAdd == 0) {
        moveFiller();
        moveBeamer();
        moveBee();
        moveSummse();
        moveDromedar();
    }
    moveExplosion();

    if (ExplodingSelf == 0 && bonusAdd == 0) {
        // Fire is allowed on odd ticks only.
        control(3, static_cast<int>(igameTimer & 1));
        // The first creature found touching the weapon is the one that costs the life.
        if (summseCrash(weaponPosx, weaponPosy) != 0 || beeCrash(weaponPosx, weaponPosy) != 0 ||
            fillerCrash(weaponPosx, weaponPosy) != 0 || beamerCrash() != 0 || wormCrash() != 0) {
            crash();
            return 0;  // no level test and no repaint in the crash tick
        }
    }

    // While the weapon's own explosion plays the crash has already decided how the level
    // goes on: a last worm shot in that time must not start the level end as well.
    if (levelCompleted() != 0 && bonusAdd == 0 && ExplodingSelf == 0) {
        // Fillers, bees and summses blow up; beamers and dromedars with their droppings
        // vanish.
        fillerKill();
        initBeamer();
        beeKill();
        summseKill();
        initDromedar();
        bonusAdd = 1;
    }

    if (bonusAdd == 0) {
        spawnCreatures();
    }

    // What the repaint of this tick's picture would find, reported by the next tick.
    findWormContact(wormL);
    dischargeBeams();
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// What the creatures draw into the hidden screen, and the worms' contact with the weapon,
// which is found while drawing.
#include <gtest/gtest.h>

#include "creatures/Beamer.h"
#include "creatures/Bee.h"
#include "creatures/Dromedar.h"
#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "creatures/filler.h"
#include "creatures/summse.h"
#include "gameplay/Game.h"
#include "media/bitmap.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "shell/mainwindow.h"

namespace {

// Each picture has a colour of its own and none is black, the colour the masks are made to treat
// as transparent. BULLET, FLAMES and BEAM share no bits with BACKDROP, so an ORed pixel differs
// from both sources: BEAM over BACKDROP has red 0x4c, where a plain copy would leave 0x0c.
constexpr COLORREF BACKDROP = RGB(0x40, 0, 0);
constexpr COLORREF BODY = RGB(0, 0x80, 0);
constexpr COLORREF HEAD_RIGHT = RGB(0, 0, 0x80);
constexpr COLORREF HEAD_LEFT = RGB(0x11, 0x22, 0x33);
constexpr COLORREF HEAD_VERTICAL = RGB(0x44, 0x55, 0x66);
constexpr COLORREF BULLET = RGB(0, 0x08, 0x01);
constexpr COLORREF FLAMES = RGB(0, 0x30, 0x02);
constexpr COLORREF BEE_L1 = RGB(0xA1, 0, 0);
constexpr COLORREF BEE_L2 = RGB(0xA2, 0, 0);
constexpr COLORREF BEE_R1 = RGB(0xA3, 0, 0);
constexpr COLORREF BEE_R2 = RGB(0xA4, 0, 0);
constexpr COLORREF SUMMSE_1 = RGB(0, 0xB1, 0xB1);
constexpr COLORREF SUMMSE_2 = RGB(0, 0xB2, 0xB2);
constexpr COLORREF SUMMSE_SHOT = RGB(0xC0, 0xC0, 0);
constexpr COLORREF FILLER = RGB(0x90, 0x20, 0xc0);
constexpr COLORREF BEAMER = RGB(0xa0, 0xa0, 0xb0);
constexpr COLORREF BEAM = RGB(0x0c, 0x90, 0x01);
constexpr COLORREF DROPPING = RGB(0x80, 0x50, 0x20);
// Each walking frame of the dromedar in a colour of its own.
COLORREF dromedarFrame(int pic) { return RGB(0xc0, 0x90, 0x10 + pic); }

// Makes a bitmap of one colour, which the caller then owns. The previous object is selected back
// before the context goes, because a bitmap can be selected into one device context at a time and
// this one must be free for the next.
HBITMAP solid(int width, int height, COLORREF colour) {
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, width, height);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, brush);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(brush);
    return bitmap;
}

// Runs the print functions against an offscreen picture of 640 x 480 and reads single pixels back.
// A cell is 25 pixels and fractions are cut off, so x = 4.5 begins at pixel 112. Probing the last
// pixel inside a picture and the first one outside it pins both its place and its size.
class DrawingTest : public ::testing::Test {
protected:
    // Runs once for the whole suite: the contexts and pictures made here are shared by its tests,
    // while SetUp restores what a single test changes.
    static void SetUpTestSuite() {
        startHeadless(640, 480);
        hdcHiddenScreen = CreateCompatibleDC(nullptr);
        SelectObject(hdcHiddenScreen, CreateCompatibleBitmap(nullptr, 640, 480));
        hdcBmp = CreateCompatibleDC(nullptr);
        Worm1 = solid(25, 25, BODY);
        Worm2 = solid(25, 25, HEAD_RIGHT);
        Worm3 = solid(25, 25, HEAD_LEFT);
        Worm4 = solid(25, 25, HEAD_VERTICAL);
        Worm1M = CreateTransMask(Worm1, RGB(0, 0, 0));
        Worm2M = CreateTransMask(Worm2, RGB(0, 0, 0));
        Worm3M = CreateTransMask(Worm3, RGB(0, 0, 0));
        Worm4M = CreateTransMask(Worm4, RGB(0, 0, 0));
        Bullet = solid(3, 9, BULLET);
        for (HBITMAP& frame : ExBmp) {
            frame = solid(180, 135, FLAMES);
        }
        // The handles are held by reference, so assigning through a const sprite in the loop below
        // still writes the global pictures and masks. The edge pixels checked in the tests follow
        // from these sizes.
        const struct {
            HBITMAP& picture;
            HBITMAP& mask;
            int width, height;
            COLORREF colour;
        } sprites[] = {
            {BeeBmpL1, BeeBmpL1M, 40, 36, BEE_L1},
            {BeeBmpL2, BeeBmpL2M, 40, 36, BEE_L2},
            {BeeBmpR1, BeeBmpR1M, 40, 36, BEE_R1},
            {BeeBmpR2, BeeBmpR2M, 40, 36, BEE_R2},
            {SummseBmp1, SummseBmp1M, 70, 63, SUMMSE_1},
            {SummseBmp2, SummseBmp2M, 70, 63, SUMMSE_2},
            {SummseBmpShot, SummseBmpShotM, 6, 6, SUMMSE_SHOT},
            {FillerBmp, FillerBmpM, 50, 50, FILLER},
            {BeamerBmp, BeamerBmpM, 25, 15, BEAMER},
            {BeamBmp, BeamBmpM, 25, 100, BEAM},
            {DDBmp[0], DDBmpM[0], 90, 80, dromedarFrame(0)},
            {DDBmp[1], DDBmpM[1], 90, 80, dromedarFrame(1)},
            {DDBmp[2], DDBmpM[2], 90, 80, dromedarFrame(2)},
            {DDBmp[3], DDBmpM[3], 90, 80, dromedarFrame(3)},
            {DDBmp[4], DDBmpM[4], 90, 80, dromedarFrame(4)},
            {DDBmp[5], DDBmpM[5], 90, 80, dromedarFrame(5)},
            {DShitBmp, DShitBmpM, 9, 9, DROPPING},
        };
        for (const auto& sprite : sprites) {
            sprite.picture = solid(sprite.width, sprite.height, sprite.colour);
            sprite.mask = CreateTransMask(sprite.picture, RGB(0, 0, 0));
        }
    }

    // Some tests also call this midway to get a blank picture. It empties the creature tables as
    // well, though not the worm list, so a record set before the call is lost.
    void SetUp() override {
        HBRUSH brush = CreateSolidBrush(BACKDROP);
        const RECT all{0, 0, 640, 480};
        FillRect(hdcHiddenScreen, &all, brush);
        DeleteObject(brush);
        wormDead = 0;
        weaponPosx = 20.0;
        weaponPosy = 16.0;
        initWeapon();
        initExplosion();
        initBee();
        initSummse();
        initFiller();
        initBeamer();
        initDromedar();
    }
    void TearDown() override { killWorms(&list); }

    // A worm whose segments stand one cell apart to the left of its head at (x, y).
    void addWorm(int len, double x, double y, int direction) {
        Worm w = initWorm(len, 4, 1);
        // A worm has four track entries to a segment, and segment k stands at entry 4k. A quarter
        // cell between entries therefore puts segments one cell apart: a head at 4.5 has segments
        // at 3.5 and 2.5, pixels 87 and 62.
        for (int i = 0; i < len * 4; ++i) {
            trackEntry(w, i) = {x - i / 4.0, y};
        }
        w.direction = direction;
        ::addWorm(w, &list);
    }

    static COLORREF pixel(int x, int y) { return GetPixel(hdcHiddenScreen, x, y); }

    WormList list{};
};

TEST_F(DrawingTest, WormsAreDrawnTailFirstWithTheHeadOfTheirDirection) {
    // Direction 2 takes the right-hand head, 1 the left-hand one and 4 the vertical one. This head
    // covers columns 112 to 136 and segment 1 columns 87 to 111, so column 111 must still show the
    // body.
    addWorm(3, 4.5, 2.0, 2);
    addWorm(1, 10.0, 6.0, 1);
    addWorm(1, 12.0, 6.0, 4);
    printWorms(nullptr, nullptr, list);
    EXPECT_EQ(pixel(112, 50), HEAD_RIGHT) << "head at pixel 112";
    EXPECT_EQ(pixel(136, 74), HEAD_RIGHT);
    EXPECT_EQ(pixel(111, 50), BODY) << "segment 1 at pixel 87, under the head";
    EXPECT_EQ(pixel(62, 50), BODY) << "the tail at pixel 62";
    EXPECT_EQ(pixel(61, 50), BACKDROP);
    EXPECT_EQ(pixel(250, 150), HEAD_LEFT);
    EXPECT_EQ(pixel(300, 150), HEAD_VERTICAL);
}

TEST_F(DrawingTest, DeadWormsAreNotDrawn) {
    addWorm(2, 4.0, 2.0, 2);
    // A length of 0 marks the worm as dead. Its track is left as it was, so pixels 100 and 75 are
    // where its two segments would have shown.
    list.worms[0].len = 0;
    printWorms(nullptr, nullptr, list);
    EXPECT_EQ(pixel(100, 50), BACKDROP);
    EXPECT_EQ(pixel(75, 50), BACKDROP);
}

struct Contact {
    const char* name;
    double weaponX, weaponY;
    int expected;
};

// The worm's tail segment covers (4, 5) to (5, 6); the weapon square is 1.56 wide.
TEST_F(DrawingTest, ASegmentTouchingTheWeaponIsAContact) {
    const Contact cases[] = {
        {"along the segment's right edge", 5.0, 5.0, 1},
        {"along its left edge", 4.0 - 1.56, 5.5, 1},
        {"along its bottom edge", 4.2, 6.0, 1},
        {"at a corner", 5.0, 6.0, 1},
        {"just to the right", 5.01, 5.0, 0},
        {"just below", 4.0, 6.01, 0},
    };
    addWorm(2, 5.0, 5.0, 1);
    // The head is moved away from the weapon positions below, which leaves the tail at entry 4 as
    // the one segment that can touch.
    trackEntry(list.worms[0], 0) = {9.0, 9.0};
    for (const Contact& c : cases) {
        // findWormContact sets the flag but does not clear it, so each case has to start from 0.
        wormDead = 0;
        weaponPosx = c.weaponX;
        weaponPosy = c.weaponY;
        findWormContact(list);
        EXPECT_EQ(wormDead, c.expected) << c.name;
    }
    // The contact stays set until it is reported.
    weaponPosx = 5.0;
    weaponPosy = 5.0;
    findWormContact(list);
    weaponPosx = 20.0;
    findWormContact(list);
    EXPECT_EQ(wormCrash(), 1);
}

TEST_F(DrawingTest, DrawingTheWormsFindsNoContact) {
    // The game step finds it, so that a tick never depends on whether it was painted.
    addWorm(2, 5.0, 5.0, 1);
    // The tail square from (4, 5) to (5, 6) touches a weapon at (5, 5), the same contact that
    // findWormContact reports in its first case, so a flag left at 0 shows that drawing did not
    // look.
    weaponPosx = 5.0;
    weaponPosy = 5.0;
    printWorms(nullptr, nullptr, list);
    EXPECT_EQ(wormDead, 0);
}

TEST_F(DrawingTest, ShotsAreOredIntoThePicture) {
    shots[0] = {1, 2.0, 3.0};
    shots[1] = {0, 6.0, 3.0};
    printShots();
    EXPECT_EQ(pixel(50, 75), BACKDROP | BULLET);
    // The shot starts at pixel (50, 75) and its picture is 3 x 9, so this is its last pixel.
    EXPECT_EQ(pixel(52, 83), BACKDROP | BULLET);
    EXPECT_EQ(pixel(53, 75), BACKDROP);
    EXPECT_EQ(pixel(50, 84), BACKDROP);
    EXPECT_EQ(pixel(150, 75), BACKDROP) << "a free slot draws nothing";
}

TEST_F(DrawingTest, ExplosionsOrTheTopOfTheirFrameIntoThePicture) {
    addExplosion(1.0, 2.0, 2, 1);
    printExplosion();
    EXPECT_EQ(pixel(25, 50), BACKDROP | FLAMES);
    // The frame is 135 rows high but 125 are drawn, which makes 50 + 125 - 1 = 174 the last row.
    EXPECT_EQ(pixel(204, 174), BACKDROP | FLAMES);
    EXPECT_EQ(pixel(205, 50), BACKDROP);
    EXPECT_EQ(pixel(25, 175), BACKDROP) << "the frame's bottom rows are left out";
}

struct BeeLook {
    int neg, picIndex;
    COLORREF picture;
};

// A level bee whose picture's corner is at (4, 6): pixel (100, 150), 40 x 36.
TEST_F(DrawingTest, ABeeIsDrawnAtItsCornerFacingTheWayItFliesInItsWingFrame) {
    // The L pictures belong to neg 0, the bee whose x grows, and the R pictures to neg 1, whose x
    // shrinks: the letter is not the direction of flight.
    const BeeLook looks[] = {{0, 0, BEE_L1}, {0, 1, BEE_L2}, {1, 0, BEE_R1}, {1, 1, BEE_R2}};
    for (const BeeLook& look : looks) {
        // The previous look has to be wiped, or its pixels would pass for this one's. As this also
        // frees the bees, the record is written afterwards.
        SetUp();
        // With amplitude 0 the height is 12.48, which puts the corner at 19.2 - 12.48 - 0.72 = 6;
        // x = 4.8 lies 0.8 to the right of the corner.
        bee[5] = Bee{1, 0.0, 10.0, 0.0, 19.2 - 6.0 - 0.72, 4.8, look.neg, look.picIndex, 0};
        printBee();
        EXPECT_EQ(pixel(100, 150), look.picture) << look.neg << look.picIndex;
        EXPECT_EQ(pixel(139, 185), look.picture);
        EXPECT_EQ(pixel(140, 150), BACKDROP);
        EXPECT_EQ(pixel(100, 186), BACKDROP);
        EXPECT_EQ(pixel(99, 150), BACKDROP);
    }
    bee[5].active = 2;
    SetUp();
    printBee();
    EXPECT_EQ(pixel(100, 150), BACKDROP) << "a free bee is not drawn";
}

TEST_F(DrawingTest, ASummseIsDrawnInItsFrameWithItsLoadedProjectileAtTheMuzzle) {
    // The first number is the state: a summse in state 4 has its projectile loaded, one in state 1
    // has not. In summseshot 1 is a flying projectile and 2 a free slot.
    summse[0] = Summse{1, 10, 0.0, 0.0, 2.0, 3.0, 0, 0};
    summse[1] = Summse{4, 10, 0.0, 0.0, 12.0, 3.0, 1, 0};
    summseshot[1] = SummseShot{1, 0.0, 0.0, 20.0, 12.0};
    summseshot[2] = SummseShot{2, 0.0, 0.0, 21.0, 12.0};
    printSummse();
    EXPECT_EQ(pixel(50, 75), SUMMSE_1);
    EXPECT_EQ(pixel(119, 137), SUMMSE_1);
    EXPECT_EQ(pixel(120, 100), BACKDROP);
    EXPECT_EQ(pixel(300, 75), SUMMSE_2);
    EXPECT_EQ(pixel(50 + 32, 75 + 62), SUMMSE_1) << "no projectile while unloaded";
    // Loaded: the projectile shows at (x + 1.3, y + 2.5), over the summse's bottom edge.
    EXPECT_EQ(pixel(300 + 32, 75 + 62), SUMMSE_SHOT);
    EXPECT_EQ(pixel(300 + 37, 75 + 67), SUMMSE_SHOT);
    EXPECT_EQ(pixel(300 + 38, 75 + 67), BACKDROP);
    EXPECT_EQ(pixel(500, 300), SUMMSE_SHOT) << "a flying projectile";
    EXPECT_EQ(pixel(505, 305), SUMMSE_SHOT);
    EXPECT_EQ(pixel(525, 300), BACKDROP) << "a free one is not drawn";
}

TEST_F(DrawingTest, AFillerIsDrawnTwelvePixelsLeftOfItsCorner) {
    filler[2] = Filler{1, 4.0, 2.0};
    // Here 0 marks the free slot, where bees and summse projectiles use 2. Its picture would begin
    // at pixel 300 - 12 = 288, so the pixel checked at the end lies inside it.
    filler[3] = Filler{0, 12.0, 2.0};
    printFiller();
    EXPECT_EQ(pixel(88, 50), FILLER);
    EXPECT_EQ(pixel(137, 99), FILLER);
    EXPECT_EQ(pixel(87, 50), BACKDROP);
    EXPECT_EQ(pixel(138, 99), BACKDROP);
    EXPECT_EQ(pixel(100, 100), BACKDROP);
    EXPECT_EQ(pixel(300, 60), BACKDROP) << "a free slot draws nothing";
}

TEST_F(DrawingTest, ABeamerInPlayIsDrawnAtItsCorner) {
    beamer[0] = Beamer{1, 3.0, 2.5, 9.4};
    printBeamer();
    EXPECT_EQ(pixel(75, 62), BEAMER);
    EXPECT_EQ(pixel(99, 76), BEAMER);
    EXPECT_EQ(pixel(100, 76), BACKDROP);
    EXPECT_EQ(pixel(75, 77), BACKDROP);
    // Drawing leaves the state alone; a shot beamer leaves play in dischargeBeams.
    EXPECT_EQ(beamer[0].active, 1);
}

// The beam of a shot beamer is ORed in, stretched from a cell below the beamer's top to
// the bottom of the screen, in the one picture after its discharge.
TEST_F(DrawingTest, AShotBeamerDischargesItsBeamForOnePicture) {
    // State 3 is a beamer that was shot but has not discharged. dischargeBeams sets it to 2 and
    // leaves the beam for the next printBeamer, so a tick has to discharge before it draws.
    beamer[4] = Beamer{3, 10.0, 8.0, 8.4};
    printBeamer();
    EXPECT_EQ(pixel(262, 300), BACKDROP) << "no beam before the discharge";
    dischargeBeams();
    EXPECT_EQ(beamer[4].active, 2);
    printBeamer();
    EXPECT_EQ(pixel(250, 224), BACKDROP);
    // The beam starts at row (8 + 1) * 25 = 225. From there its 100 rows are stretched over the
    // 255 that remain down to row 479.
    EXPECT_EQ(pixel(250, 225), BACKDROP | BEAM);
    EXPECT_EQ(pixel(274, 350), BACKDROP | BEAM);
    EXPECT_EQ(pixel(262, 479), BACKDROP | BEAM);
    EXPECT_EQ(pixel(249, 300), BACKDROP);
    EXPECT_EQ(pixel(275, 300), BACKDROP);
    EXPECT_EQ(pixel(255, 205), BACKDROP) << "the beamer itself is gone";
    SetUp();
    dischargeBeams();  // the next tick's
    printBeamer();
    EXPECT_EQ(pixel(262, 300), BACKDROP) << "nor is the beam drawn again";
}

// A beamer at (10, 8): its beam covers columns 10 to 11 from row 9 down, and catches the
// weapon whose square, shrunk by 0.2, reaches into it.
TEST_F(DrawingTest, TheBeamCatchesTheWeaponWhenItStandsInTheColumn) {
    // The weapon counts from its corner + 0.2 to its corner + 1.36. At 8.65 its right edge is
    // 10.01, inside the column, at 8.63 it is 9.99, outside. At 10.79 its left edge is 10.99, at
    // 10.81 it is 11.01. Downwards, 7.65 reaches 9.01, just past the beam's top at 9.
    const Contact cases[] = {
        {"right under it", 9.8, 16.0, 1},
        {"reaching in from the left", 8.65, 16.0, 1},
        {"just clear on the left", 8.63, 16.0, 0},
        {"reaching in from the right", 10.79, 16.0, 1},
        {"just clear on the right", 10.81, 16.0, 0},
        {"at the bottom of the field", 10.0, 17.2, 1},
        {"reaching the beam's top", 10.0, 7.65, 1},
        {"above the beam", 10.0, 7.63, 0},
    };
    for (const Contact& c : cases) {
        initBeamer();
        beamer[0] = Beamer{3, 10.0, 8.0, 8.4};
        weaponPosx = c.weaponX;
        weaponPosy = c.weaponY;
        // The hit is found here, from the weapon's position at the moment of discharge, and kept
        // until beamerCrash asks for it; no drawing is needed in between.
        dischargeBeams();
        EXPECT_EQ(beamerCrash(), c.expected) << c.name;
    }
}

TEST_F(DrawingTest, TwoBeamsCatchingTheWeaponInOneDischargeCostOneLife) {
    beamer[0] = Beamer{3, 11.0, 8.0, 8.4};
    beamer[1] = Beamer{3, 13.0, 6.4, 6.4};
    weaponPosx = 12.0;
    weaponPosy = 16.0;
    dischargeBeams();
    printBeamer();
    EXPECT_EQ(pixel(280, 300), BACKDROP | BEAM);
    EXPECT_EQ(pixel(330, 300), BACKDROP | BEAM);
    EXPECT_EQ(beamerCrash(), 1);
    // beamerCrash hands the stored hit over and clears it, so asking again after the same
    // discharge gives 0.
    EXPECT_EQ(beamerCrash(), 0);
}

// Reset with a beam pending, or with one discharged and not yet drawn: neither is seen, and
// the pending one catches nobody.
TEST_F(DrawingTest, AResetDropsPendingAndUndrawnBeams) {
    // The weapon's shrunk box spans 12.2 to 13.36 and the beam's column 12 to 13, so a pending
    // beam that outlived the reset would catch it.
    weaponPosx = 12.0;
    weaponPosy = 16.0;
    beamer[0] = Beamer{3, 12.0, 8.0, 8.4};
    initBeamer();
    dischargeBeams();
    printBeamer();
    EXPECT_EQ(pixel(310, 300), BACKDROP);
    EXPECT_EQ(beamerCrash(), 0);
    beamer[0] = Beamer{3, 12.0, 8.0, 8.4};
    dischargeBeams();
    initBeamer();
    printBeamer();
    EXPECT_EQ(pixel(310, 300), BACKDROP);
}

// Each dromedar in its frame, then its index's dropping: the dropping of entry 0 lies under
// the dromedar of entry 1, the dropping of entry 1 over it.
TEST_F(DrawingTest, DromedarsAndDroppingsAreDrawnIndexByIndex) {
    // The painting order is dromedar 0, dropping 0, dromedar 1, dropping 1, and what comes later
    // covers what came before. Dromedar 1 spans pixels (300, 350) to (389, 429): dropping 0 at
    // (325, 375) vanishes beneath it, dropping 1 at (350, 375) stays in view.
    drom[0] = Dromedar{1, 2.0, 13.0, 0, 3, 1};
    drom[1] = Dromedar{1, 12.0, 14.0, 1, 5, -1};
    dshit[0] = DromedarShit{1, 0, 13.0, 15.0, 17.0, 4.0, 13.0, 1.0, 0.2};
    dshit[1] = DromedarShit{1, 40, 14.0, 15.0, 17.0, 4.0, 14.0, 1.0, 0.2};
    // No dromedar walks in entry 2, yet its dropping is drawn: a load does not need the dromedar
    // of its index.
    dshit[2] = DromedarShit{1, 12, 1.0, 1.0, 17.0, 4.0, 1.0, 1.0, 0.2};
    printDromedar();
    EXPECT_EQ(pixel(50, 325), dromedarFrame(3));
    EXPECT_EQ(pixel(139, 404), dromedarFrame(3));
    EXPECT_EQ(pixel(140, 404), BACKDROP);
    EXPECT_EQ(pixel(300, 350), dromedarFrame(5));
    EXPECT_EQ(pixel(328, 378), dromedarFrame(5)) << "dropping 0 lies under dromedar 1";
    EXPECT_EQ(pixel(352, 378), DROPPING) << "dropping 1 lies over it";
    EXPECT_EQ(pixel(25, 25), DROPPING);
    EXPECT_EQ(pixel(33, 33), DROPPING);
    EXPECT_EQ(pixel(34, 33), BACKDROP);
}

}  // namespace

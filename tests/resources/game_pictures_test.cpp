// The pictures and dialogs built into the program: everything the game asks for by name
// is there in its size, black is the only transparent colour, and the dialogs carry the
// buttons that close them.
#include <gtest/gtest.h>

#include <string>

#include "platform/internal/bmp_decoder.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "resources/gameresources.h"

namespace {

struct Expected {
    std::string name;
    int width;
    int height;
};

// Written out by hand and not taken from the resource table, so that a picture which is missing
// there or has another size is noticed.
std::vector<Expected> picturesTheGameLoads() {
    std::vector<Expected> all = {
        {"BackGround", 640, 240}, {"IntroPic", 320, 240}, {"Frog", 160, 240}};
    for (const char* look : {"Outside", "Inside", "Pressed"}) {
        all.push_back({std::string("Button1") + look, 100, 50});
        all.push_back({std::string("Button2") + look, 100, 50});
        for (const char* small : {"Button3", "Button4", "Button5"})
            all.push_back({std::string(small) + look, 80, 20});
    }
    all.push_back({"Button6", 80, 20});
    for (int i = 1; i <= 3; ++i)
        all.push_back({"GameStone" + std::to_string(i), 25, 25});
    for (int i = 1; i <= 4; ++i)
        all.push_back({"GameWorm" + std::to_string(i), 25, 25});
    all.push_back({"GameWeaponLeft", 39, 39});
    all.push_back({"GameWeaponRight", 39, 39});
    all.push_back({"GameWeaponBullet", 3, 9});
    for (const char* bee : {"GameBeeL1", "GameBeeL2", "GameBeeR1", "GameBeeR2"})
        all.push_back({bee, 40, 36});
    all.push_back({"GameSummse1", 70, 63});
    all.push_back({"GameSummse2", 70, 63});
    all.push_back({"GameSummseShot", 6, 6});
    all.push_back({"GameFiller", 50, 50});
    all.push_back({"GameBeamer", 25, 15});
    all.push_back({"GameBeam", 25, 100});
    for (int i = 1; i <= 6; ++i)
        all.push_back({"GameDD" + std::to_string(i), 90, 80});
    all.push_back({"GameDShit", 9, 9});
    for (int i = 1; i <= 8; ++i)
        all.push_back({"GameExplode" + std::to_string(i), 180, 135});
    return all;
}

// Compares names exactly and returns a pointer into the resource table, or null when there is no
// such picture.
const BitmapResource* find(const std::string& name) {
    for (std::size_t i = 0; i < gameResources.bitmapCount; ++i)
        if (name == gameResources.bitmaps[i].name)
            return &gameResources.bitmaps[i];
    return nullptr;
}

// Gives the raw pixels without going through a bitmap handle. An unknown name yields a default
// DecodedPicture and a failed decode is not reported, so callers must assert a size before they
// index the pixels.
DecodedPicture decode(const std::string& name) {
    DecodedPicture picture;
    const BitmapResource* resource = find(name);
    if (resource != nullptr)
        decodeBmp(resource->data, resource->size, picture);
    return picture;
}

}  // namespace

TEST(GamePictures, EveryPictureTheGameLoadsExistsInItsSize) {
    for (const Expected& want : picturesTheGameLoads()) {
        HBITMAP bitmap = LoadBitmapA(&gameResources, want.name.c_str());
        // A missing picture ends the test, since the calls below need a handle; a wrong size is
        // only recorded and the loop goes on.
        ASSERT_NE(bitmap, nullptr) << want.name;
        BITMAP bm{};
        ASSERT_NE(GetObjectA(bitmap, sizeof bm, &bm), 0) << want.name;
        EXPECT_EQ(bm.bmWidth, want.width) << want.name;
        EXPECT_EQ(bm.bmHeight, want.height) << want.name;
        EXPECT_TRUE(DeleteObject(bitmap)) << want.name;
    }
}

TEST(GamePictures, AreEightBitFilesWhosePaletteHasBlackOnlyAsEntryZero) {
    // Goes through the whole table, so pictures that are not in the list above are held to the
    // rule too.
    for (std::size_t i = 0; i < gameResources.bitmapCount; ++i) {
        const BitmapResource& r = gameResources.bitmaps[i];
        // The two headers take 14 + 40 = 54 bytes; the reads at 28, 46 and 47 below rely on this
        // check.
        ASSERT_GE(r.size, 54u) << r.name;
        EXPECT_EQ(r.data[28], 8) << r.name;  // bits per pixel
        // The low two bytes of the palette count, low byte first: a full palette is stored as 0, 1
        // and gives 256.
        const std::size_t colours = r.data[46] | (r.data[47] << 8);
        // Keeps the palette loop inside the data: 256 colours need 54 + 1024 = 1078 bytes.
        ASSERT_LE(54 + colours * 4, r.size) << r.name;
        for (std::size_t c = 0; c < colours; ++c) {
            const unsigned char* q = r.data + 54 + c * 4;
            // Compares two truths, so it works both ways: entry 0 must be black, and no other
            // entry may be.
            EXPECT_EQ(q[0] == 0 && q[1] == 0 && q[2] == 0, c == 0)
                << r.name << " palette entry " << c;
        }
    }
}

TEST(GamePictures, SpritesStandOnBlack) {
    // The frog and the playfield sprites are drawn with black as their key, so their
    // corners, outside the drawn figure, must be empty.
    for (const char* name :
         {"Frog",        "GameStone1",     "GameStone2", "GameStone3",     "GameWorm1",
          "GameWorm2",   "GameWorm3",      "GameWorm4",  "GameWeaponLeft", "GameWeaponRight",
          "GameBeeL1",   "GameBeeL2",      "GameBeeR1",  "GameBeeR2",      "GameSummse1",
          "GameSummse2", "GameSummseShot", "GameFiller", "GameBeamer",     "GameDD1",
          "GameDD2",     "GameDD3",        "GameDD4",    "GameDD5",        "GameDD6",
          "GameDShit"}) {
        DecodedPicture p = decode(name);
        // front() and back() need at least one pixel, and width - 1 would wrap round if the width
        // were 0.
        ASSERT_GT(p.width, 0) << name;
        // The corners in turn are top left, top right, bottom right and bottom left. In a 25 x 25
        // stone these are elements 0, 24, 624 and 600.
        EXPECT_EQ(p.pixels.front(), 0u) << name;
        EXPECT_EQ(p.pixels[static_cast<std::size_t>(p.width) - 1], 0u) << name;
        EXPECT_EQ(p.pixels.back(), 0u) << name;
        EXPECT_EQ(p.pixels[static_cast<std::size_t>(p.width) * (p.height - 1)], 0u) << name;
    }
}

// Rows run from the top without padding. There is no range check, so x and y must lie inside the
// picture.
std::uint32_t pixelAt(const DecodedPicture& p, int x, int y) {
    return p.pixels[static_cast<std::size_t>(y * p.width + x)];
}

// The bee's pupil is its only deep blue: the L pictures, drawn for a bee flying rightwards,
// have it in their right half, and the R pictures are their mirror images.
TEST(GamePictures, TheBeeFliesHeadFirst) {
    for (const char* frame : {"1", "2"}) {
        const DecodedPicture right = decode(std::string("GameBeeL") + frame);
        const DecodedPicture left = decode(std::string("GameBeeR") + frame);
        ASSERT_EQ(right.width, 40);
        ASSERT_EQ(left.width, 40);
        int eyeLeftHalf = 0, eyeRightHalf = 0;
        for (int y = 0; y < 36; ++y) {
            for (int x = 0; x < 40; ++x) {
                // Column 0 of one picture must equal column 39 of the other, and so on across the
                // row.
                EXPECT_EQ(pixelAt(left, x, y), pixelAt(right, 39 - x, y))
                    << frame << " at " << x << "," << y;
                const std::uint32_t c = pixelAt(right, x, y);
                // The shift binds more tightly than the mask, so each channel is moved down first
                // and then cut to 8 bits.
                const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
                // Blue must exceed both other channels by more than 0x20, which rules out greys,
                // and must itself be above 0x30, which rules out the black background. For example
                // 0x202060 counts and 0x404060 does not.
                const bool pupil = r < 0x40 && b > 0x30 && b > r + 0x20 && b > g + 0x20;
                (x < 20 ? eyeLeftHalf : eyeRightHalf) += pupil ? 1 : 0;
            }
        }
        // Needed beside the check of the left half, which a picture with no pupil at all would
        // also pass.
        EXPECT_GT(eyeRightHalf, 0) << frame;
        EXPECT_EQ(eyeLeftHalf, 0) << frame;
    }
}

// The loaded projectile is drawn 1.3 cells right of and 2.5 cells below the summse's
// corner, pixel (32, 62): there its snout ends, in both frames.
TEST(GamePictures, TheSummsesSnoutEndsWhereItsProjectileIsLoaded) {
    for (const char* name : {"GameSummse1", "GameSummse2"}) {
        const DecodedPicture p = decode(name);
        ASSERT_EQ(p.height, 63);
        // At 25 pixels to a cell, 1.3 and 2.5 cells are 32.5 and 62.5 pixels, hence pixel (32,
        // 62). The block tested is 7 by 7, columns 32 to 38 of the bottom seven rows, and must
        // have no gap.
        for (int y = 56; y < 63; ++y) {
            for (int x = 32; x <= 38; ++x)
                EXPECT_NE(pixelAt(p, x, y), 0u) << name << " at " << x << "," << y;
        }
        // Columns 25 and 45 lie on either side of the snout. If they were drawn as well, the
        // filled block above could be part of a wide body and not a snout.
        EXPECT_EQ(pixelAt(p, 25, 62), 0u) << name << ": nothing else reaches the bottom edge there";
        EXPECT_EQ(pixelAt(p, 45, 62), 0u) << name;
    }
}

TEST(GamePictures, ExplosionFramesAreBlackBelowTheDrawnRowsAndFadeOut) {
    long long firstLight = 0, lastLight = 0;
    for (int frame = 1; frame <= 8; ++frame) {
        DecodedPicture p = decode("GameExplode" + std::to_string(frame));
        ASSERT_EQ(p.height, 135);
        long long light = 0;
        for (std::size_t i = 0; i < p.pixels.size(); ++i) {
            // The frames are 180 wide, so element 22500 is the start of row 125. The last ten
            // rows, 125 to 134, must be black.
            if (i >= 125u * 180u) {
                EXPECT_EQ(p.pixels[i], 0u) << "frame " << frame << " row " << i / 180;
            }
            // The sum of the three channels over the frame serves as its brightness.
            light += (p.pixels[i] >> 16 & 0xFF) + (p.pixels[i] >> 8 & 0xFF) + (p.pixels[i] & 0xFF);
        }
        // No frame may be blank, not even the last one.
        EXPECT_GT(light, 0) << "frame " << frame;
        if (frame == 1)
            firstLight = light;
        if (frame == 8)
            lastLight = light;
    }
    // Only the first and last frames are compared, so a frame in between may be brighter than the
    // first.
    EXPECT_LT(lastLight, firstLight);
}

TEST(GameDialogs, NameEntryTakesFortyNineCharactersAndEnterEndsIt) {
    const DialogTemplate* name = FindDialogResource(&gameResources, 1);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->title, nullptr);
    // Both items are indexed below, so a different count has to end the test here.
    ASSERT_EQ(name->itemCount, 2);
    const DialogItem& edit = name->items[0];
    EXPECT_EQ(edit.kind, DialogItemKind::Edit);
    EXPECT_EQ(edit.id, 101);
    EXPECT_EQ(edit.maxChars, 49);
    EXPECT_STREQ(edit.text, "");
    const DialogItem& enter = name->items[1];
    EXPECT_EQ(enter.kind, DialogItemKind::DefaultButton);
    EXPECT_EQ(enter.id, 102);
    // The button is not shown, yet it has to be in the template as the default one, because that
    // is the button Enter presses.
    EXPECT_FALSE(enter.visible);
}

TEST(GameDialogs, AboutClosesWithItsDefaultOkButton) {
    const DialogTemplate* about = FindDialogResource(&gameResources, 2);
    ASSERT_NE(about, nullptr);
    EXPECT_STREQ(about->title, "About Grubz-Mites");
    int defaultButtons = 0;
    for (int i = 0; i < about->itemCount; ++i) {
        const DialogItem& item = about->items[i];
        EXPECT_TRUE(item.visible);
        // Positions are relative to the dialog, and an item may end exactly on its right or bottom
        // edge.
        EXPECT_LE(item.x + item.cx, about->cx) << i;  // inside the dialog
        EXPECT_LE(item.y + item.cy, about->cy) << i;
        if (item.kind == DialogItemKind::DefaultButton) {
            ++defaultButtons;
            EXPECT_EQ(item.id, 102);
            EXPECT_STREQ(item.text, "OK");
        }
    }
    // Counted over the whole loop, because neither a dialog without a default button nor one with
    // two would fail the checks inside it.
    EXPECT_EQ(defaultButtons, 1);
    // An id with no template gives null; 1 and 2 are the ids in use.
    EXPECT_EQ(FindDialogResource(&gameResources, 3), nullptr);
}

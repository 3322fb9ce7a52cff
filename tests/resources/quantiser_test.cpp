// The picture tools: black stays the one transparent colour through quantisation, the
// palette is faithful, and what the tools write is what the game's decoder reads.
#include <gtest/gtest.h>

#include <cstdlib>

#include "picturetools/bmp_writer.h"
#include "picturetools/palette_quantiser.h"
#include "platform/internal/bmp_decoder.h"

namespace {

// The colour a pixel ends up with, looked up through the palette. Tests of colour use this, and
// tests of transparency use the index, since index 0 is what marks a pixel as empty.
Rgb colourAt(const IndexedImage& image, int x, int y) {
    return image.palette[image.indices[static_cast<std::size_t>(y) * image.width + x]];
}

std::uint8_t indexAt(const IndexedImage& image, int x, int y) {
    return image.indices[static_cast<std::size_t>(y) * image.width + x];
}

// 64 x 64 pixels of 4096 different colours, far more than a palette holds, with a few
// extra pixels set by the tests.
RgbaImage rainbow() {
    RgbaImage image(64, 64);
    // Red depends on x alone and green on y alone, so no two pixels are alike. None is black
    // either: red and green are both 0 only at (0, 0), where blue is 255.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.set(x, y,
                      {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                       static_cast<std::uint8_t>(255 - (x + y) * 2)});
    return image;
}

}  // namespace

TEST(PaletteQuantiser, OnlyEntryZeroIsBlackAndOnlyBlackPixelsUseIt) {
    for (Transparency mode : {Transparency::BlackKeyedSprite, Transparency::Opaque}) {
        RgbaImage image = rainbow();
        // Replaces the corner pixel and so makes the only black one in the picture, which is why
        // the count at the end must be 1.
        image.set(0, 0, {0, 0, 0});
        image.set(1, 0, {0, 0, 12});  // dark but visible: must not turn transparent
        image.set(2, 0, {9, 9, 9});
        // The channels add up to 11, less than the 15 of {4, 5, 6}, which the next test expects to
        // be cut from a sprite. How dark a pixel is can therefore not be judged by its sum.
        image.set(3, 0, {1, 2, 8});
        IndexedImage out = quantise(image, mode);
        // An index is one byte, so 256 entries are the most it can reach.
        ASSERT_LE(out.palette.size(), 256u);
        EXPECT_EQ(out.palette[0], (Rgb{0, 0, 0}));
        for (std::size_t i = 1; i < out.palette.size(); ++i)
            EXPECT_NE(out.palette[i], (Rgb{0, 0, 0})) << i;
        EXPECT_EQ(indexAt(out, 0, 0), 0);
        for (int x = 1; x < 4; ++x)
            EXPECT_NE(indexAt(out, x, 0), 0) << x;
        int blackPixels = 0;
        for (std::uint8_t index : out.indices)
            blackPixels += index == 0;
        // Black used too widely would make holes in a sprite, so the count covers the whole
        // picture and not just the four pixels set above.
        EXPECT_EQ(blackPixels, 1);
    }
}

TEST(PaletteQuantiser, SpriteEdgesAreCutAtHalfCoverageWithoutDarkening) {
    RgbaImage image(4, 1);
    image.set(0, 0, {200, 100, 50}, 255);
    // Half coverage is 127.5, so 130 is kept and 120 below is cut. The kept pixel has its full
    // colour, not one scaled by its alpha.
    image.set(1, 0, {200, 100, 50}, 130);  // antialiased rim, mostly covered
    image.set(2, 0, {200, 100, 50}, 120);  // mostly empty
    image.set(3, 0, {4, 5, 6}, 255);       // all but black: empty too, no dark halo
    IndexedImage sprite = quantise(image, Transparency::BlackKeyedSprite);
    EXPECT_EQ(colourAt(sprite, 0, 0), (Rgb{200, 100, 50}));
    EXPECT_EQ(colourAt(sprite, 1, 0), (Rgb{200, 100, 50}));
    EXPECT_EQ(indexAt(sprite, 2, 0), 0);
    EXPECT_EQ(indexAt(sprite, 3, 0), 0);

    // A picture copied whole is composited over black instead.
    IndexedImage opaque = quantise(image, Transparency::Opaque);
    // The colour times 130 / 255, rounded: 200 gives 101.96, 100 gives 50.98 and 50 gives 25.49.
    EXPECT_EQ(colourAt(opaque, 1, 0), (Rgb{102, 51, 25}));
    // The same near-black pixel that the sprite loses is kept here, as an opaque picture has no
    // key colour to protect.
    EXPECT_EQ(colourAt(opaque, 3, 0), (Rgb{4, 5, 6}));
}

TEST(PaletteQuantiser, FewColoursAreKeptExactlyAndManyClosely) {
    // Sixteen different colours fit the palette with room to spare, so no rounding is allowed.
    RgbaImage few(16, 1);
    for (int x = 0; x < 16; ++x)
        few.set(x, 0, {static_cast<std::uint8_t>(x * 16 + 3), 77, static_cast<std::uint8_t>(x)});
    IndexedImage exact = quantise(few, Transparency::Opaque);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(colourAt(exact, x, 0),
                  (Rgb{static_cast<std::uint8_t>(x * 16 + 3), 77, static_cast<std::uint8_t>(x)}));

    RgbaImage many = rainbow();
    IndexedImage close = quantise(many, Transparency::Opaque);
    // With more colours than entries the palette must be used in full: black and 255 others.
    EXPECT_EQ(close.palette.size(), 256u);
    int worst = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t* want = &many.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
            Rgb got = colourAt(close, x, y);
            // Keeps the largest error of any single channel at any pixel, so one badly matched
            // pixel is enough to fail.
            worst = std::max({worst, std::abs(got.r - want[0]), std::abs(got.g - want[1]),
                              std::abs(got.b - want[2])});
        }
    }
    EXPECT_LE(worst, 24);  // 4096 colours in 255: steps of about 16 along each axis
}

TEST(PaletteQuantiser, WrittenFileReadsBackAsTheSamePicture) {
    RgbaImage image = rainbow();
    // Starts at x = 0, so the first pixel of row 5 is black at both widths; the last check relies
    // on that.
    for (int x = 0; x < 64; x += 3)
        image.set(x, 5, {0, 0, 0});
    // A width of 64 fills its rows exactly, while 61 is padded with 3 bytes to 64.
    for (int width : {64, 61}) {  // with and without row padding
        RgbaImage cut(width, 64);
        // Copies the left part of each row, 4 bytes a pixel. The source rows are 64 pixels apart
        // and the target rows only width pixels.
        for (int y = 0; y < 64; ++y)
            std::copy_n(&image.rgba[static_cast<std::size_t>(y) * 64 * 4], width * 4,
                        &cut.rgba[static_cast<std::size_t>(y) * width * 4]);
        IndexedImage indexed = quantise(cut, Transparency::BlackKeyedSprite);
        std::vector<std::uint8_t> file = encodeBmp8(indexed);
        DecodedPicture decoded;
        ASSERT_TRUE(decodeBmp(file.data(), file.size(), decoded));
        ASSERT_EQ(decoded.width, width);
        ASSERT_EQ(decoded.height, 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < width; ++x) {
                // The file is compared with the quantised picture and not with the original, whose
                // colours are no longer exact; writing and reading must lose nothing more.
                Rgb c = colourAt(indexed, x, y);
                std::uint32_t want = (static_cast<std::uint32_t>(c.r) << 16) | (c.g << 8) | c.b;
                ASSERT_EQ(decoded.pixels[static_cast<std::size_t>(y) * width + x], want)
                    << x << "," << y;
            }
        }
        EXPECT_EQ(decoded.pixels[5 * static_cast<std::size_t>(width)], 0u);  // black stayed black
    }
}

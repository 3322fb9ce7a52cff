/*
 * Checks BitBlt and StretchBlt by drawing between small in-memory surfaces and reading single
 * pixels back. Two tables, one of raster operations and one of clipped rectangles, send each case
 * through the plain and the stretching call, which must agree. The other tests fill a source with
 * coordinateColour, a colour worked out from x and y, so the expected pixel can be written as the
 * source position it came from. Where a destination is not filled first, the checks rely on a new
 * Surface reading as kBlack.
 */
#include <gtest/gtest.h>

#include "surface.h"

namespace {

// One pixel copied between every pair of bitmap kinds with every raster operation.
struct OpCase {
    const char* name;
    bool srcMono;
    bool dstMono;
    DWORD rop;
    COLORREF src;       // the source pixel (white or black for a one-bit source)
    COLORREF dst;       // the destination pixel before
    COLORREF srcBk;     // source context's background colour
    COLORREF dstText;   // destination context's text colour
    COLORREF dstBk;     // destination context's background colour
    COLORREF expected;  // the destination pixel after
};

// The operations work on each colour channel by itself: in "colour and", 0xF0 & 0x3C is 0x30, 0x0F
// & 0x3C is 0x0C and 0xFF & 0x3C is 0x3C. A one-bit source is turned into colours before it is
// combined, so "mono 0 or text" ORs the text colour (0, 0x20, 0) into (0x10, 0, 0) and gives
// (0x10, 0x20, 0). Towards one bit the source becomes 0 or 1 first: "key and" is 1 AND 0, which
// leaves black.
const OpCase kOpCases[] = {
    {"colour copy", false, false, SRCCOPY, RGB(1, 2, 3), RGB(200, 100, 50), kWhite, kBlack, kWhite,
     RGB(1, 2, 3)},
    {"colour and", false, false, SRCAND, RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0x3C, 0x3C), kWhite,
     kBlack, kWhite, RGB(0x30, 0x0C, 0x3C)},
    {"colour or", false, false, SRCPAINT, RGB(0xF0, 0x0F, 0x00), RGB(0x0C, 0x30, 0x11), kWhite,
     kBlack, kWhite, RGB(0xFC, 0x3F, 0x11)},
    // One bit to colour: 1 is the destination's background colour, 0 its text colour.
    {"mono 1 copy", true, false, SRCCOPY, kWhite, RGB(9, 9, 9), kWhite, RGB(10, 20, 30),
     RGB(40, 50, 60), RGB(40, 50, 60)},
    {"mono 0 copy", true, false, SRCCOPY, kBlack, RGB(9, 9, 9), kWhite, RGB(10, 20, 30),
     RGB(40, 50, 60), RGB(10, 20, 30)},
    {"mask 1 and keeps", true, false, SRCAND, kWhite, RGB(77, 88, 99), kWhite, kBlack, kWhite,
     RGB(77, 88, 99)},
    {"mask 0 and clears", true, false, SRCAND, kBlack, RGB(77, 88, 99), kWhite, kBlack, kWhite,
     kBlack},
    {"mono 0 or text", true, false, SRCPAINT, kBlack, RGB(0x10, 0, 0), kWhite, RGB(0, 0x20, 0),
     kWhite, RGB(0x10, 0x20, 0)},
    // Colour to one bit: the source's background colour is 1, anything else 0.
    {"key copy", false, true, SRCCOPY, RGB(5, 6, 7), kBlack, RGB(5, 6, 7), kBlack, kWhite, kWhite},
    {"non-key copy", false, true, SRCCOPY, RGB(5, 6, 8), kWhite, RGB(5, 6, 7), kBlack, kWhite,
     kBlack},
    {"key and", false, true, SRCAND, RGB(0, 0, 0), kBlack, RGB(0, 0, 0), kBlack, kWhite, kBlack},
    {"non-key or", false, true, SRCPAINT, RGB(1, 0, 0), kWhite, RGB(0, 0, 0), kBlack, kWhite,
     kWhite},
    {"mono to mono copy", true, true, SRCCOPY, kWhite, kBlack, kWhite, kBlack, kWhite, kWhite},
    {"mono to mono and", true, true, SRCAND, kBlack, kWhite, kWhite, kBlack, kWhite, kBlack},
    {"mono to mono or", true, true, SRCPAINT, kWhite, kBlack, kWhite, kBlack, kWhite, kWhite},
};

TEST(RasterOps, EveryOperationBetweenEveryKindOfBitmap) {
    for (const OpCase& c : kOpCases) {
        SCOPED_TRACE(c.name);
        // The source is one flat colour, so both calls must give the same pixel whatever source
        // pixel the scaling picks.
        for (bool stretched : {false, true}) {
            Surface src(2, 2, c.srcMono);
            Surface dst(4, 4, c.dstMono);
            src.fill(c.src);
            dst.fill(c.dst);
            SetBkColor(src.dc, c.srcBk);
            SetTextColor(dst.dc, c.dstText);
            SetBkColor(dst.dc, c.dstBk);
            if (stretched) {
                ASSERT_TRUE(StretchBlt(dst.dc, 1, 1, 3, 3, src.dc, 0, 0, 2, 2, c.rop));
            } else {
                ASSERT_TRUE(BitBlt(dst.dc, 1, 1, 2, 2, src.dc, 0, 0, c.rop));
            }
            EXPECT_EQ(dst.at(1, 1), c.expected);
            // (2, 2) is the far corner of the 2x2 copy and the middle of the 3x3 one, so it is
            // covered either way.
            EXPECT_EQ(dst.at(2, 2), c.expected);
            // Both rectangles start at (1, 1), which leaves row 0 and column 0 as they were
            // filled.
            EXPECT_EQ(dst.at(0, 0), c.dst) << "outside the rectangle";
        }
    }
}

TEST(RasterOps, UnknownOperationDrawsNothingAndFails) {
    Surface src(2, 2);
    Surface dst(2, 2);
    // White over a black destination would show if the call fell back to SRCCOPY or SRCPAINT.
    src.fill(kWhite);
    EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, 0x00660046));
    EXPECT_EQ(dst.at(0, 0), kBlack);
}

TEST(BitBlt, CopiesTheSourceRectangleToItsPlace) {
    Surface src(30, 20);
    Surface dst(40, 40);
    src.fill(coordinateColour);
    // The offsets and the two extents all differ, so swapped axes or mixed-up corners show.
    // Destination (7, 9) takes source (3, 4), and the last pixel, (16, 13), takes (12, 8).
    ASSERT_TRUE(BitBlt(dst.dc, 7, 9, 10, 5, src.dc, 3, 4, SRCCOPY));
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 7 && x < 17 && y >= 9 && y < 14;
            EXPECT_EQ(dst.at(x, y), inside ? coordinateColour(x - 7 + 3, y - 9 + 4) : kBlack)
                << x << "," << y;
        }
    }
}

// A rectangle hanging over each edge of the destination, and one reaching past each edge
// of the source: only the part inside both is written, and nothing around it changes.
struct ClipCase {
    const char* name;
    int x, y, sx, sy;
};
// With 8x8 copies from a 10x10 source into a 20x20 destination, "past left" writes only columns 0
// to 3, from source columns 4 to 7. "source left" starts at source column -3, so destination
// columns 5 to 7 stay and 8 to 12 take source columns 0 to 4. "everywhere" ends at -22 and writes
// nothing.
const ClipCase kClipCases[] = {
    {"past left", -4, 5, 0, 0},   {"past top", 5, -4, 0, 0},     {"past right", 16, 5, 0, 0},
    {"past bottom", 5, 16, 0, 0}, {"source left", 5, 5, -3, 0},  {"source top", 5, 5, 0, -3},
    {"source right", 5, 5, 6, 0}, {"source bottom", 5, 5, 0, 6}, {"everywhere", -30, -30, 0, 0},
};

TEST(BitBlt, ClipsToDestinationAndSourceAtEveryEdge) {
    constexpr COLORREF kBefore = RGB(1, 1, 1);
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(c.name);
        for (bool stretched : {false, true}) {
            Surface src(10, 10);
            Surface dst(20, 20);
            src.fill(coordinateColour);
            dst.fill(kBefore);
            if (stretched) {
                // Source and destination extents are equal here, so the stretching call must clip
                // exactly as the plain one does. The results of both calls are left unchecked;
                // only the pixels count.
                StretchBlt(dst.dc, c.x, c.y, 8, 8, src.dc, c.sx, c.sy, 8, 8, SRCCOPY);
            } else {
                BitBlt(dst.dc, c.x, c.y, 8, 8, src.dc, c.sx, c.sy, SRCCOPY);
            }
            for (int y = 0; y < 20; ++y) {
                for (int x = 0; x < 20; ++x) {
                    // Clipping must not shift the picture: a pixel that survives keeps the source
                    // position it would have had in the unclipped copy.
                    const int sx = x - c.x + c.sx;
                    const int sy = y - c.y + c.sy;
                    const bool written = x >= c.x && x < c.x + 8 && y >= c.y && y < c.y + 8 &&
                                         sx >= 0 && sx < 10 && sy >= 0 && sy < 10;
                    // A wrong pixel ends the whole test here, so the later cases do not run after
                    // a failure.
                    ASSERT_EQ(dst.at(x, y), written ? coordinateColour(sx, sy) : kBefore)
                        << x << "," << y;
                }
            }
        }
    }
}

TEST(BitBlt, OverlappingCopyWithinOneBitmapReadsThePixelsFromBefore) {
    Surface s(20, 20);
    s.fill(coordinateColour);
    // The copy moves right and down over its own source. Done plainly from the top left, it would
    // overwrite (9, 9) with the pixel from (6, 7) before reading it for (12, 11).
    BitBlt(s.dc, 3, 2, 10, 10, s.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(s.at(3, 2), coordinateColour(0, 0));
    EXPECT_EQ(s.at(12, 11), coordinateColour(9, 9));
}

TEST(StretchBlt, NegativeSourceWidthMirrorsLeftToRight) {
    // The menu's frog: source x 159, source width -160, 160 wide.
    Surface src(160, 240);
    Surface dst(640, 480);
    src.fill(coordinateColour);
    // With a negative width the start column is itself the first one read, and reading runs left
    // from there: destination column i takes source column 159 - i, so 0 takes 159 and 159 takes
    // 0. Starting at 160 would read one column outside the source.
    ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 160, 240, src.dc, 159, 0, -160, 240, SRCCOPY));
    for (int i : {0, 1, 80, 159}) {
        EXPECT_EQ(dst.at(i, 0), coordinateColour(159 - i, 0));
        EXPECT_EQ(dst.at(i, 239), coordinateColour(159 - i, 239));
    }
    // The first column right of the 160 written ones.
    EXPECT_EQ(dst.at(160, 0), kBlack);
}

TEST(StretchBlt, NegativeDestinationHeightMirrorsTopToBottom) {
    // The get-ready roll: destination y = reveal + yy, height -yy, reading the yy rows from
    // the same place downwards.
    Surface src(8, 100);
    Surface dst(8, 100);
    src.fill(coordinateColour);
    const int reveal = 30;
    const int yy = 20;
    // The start row is included here too: destination rows run from 50 up to 31 while source rows
    // run from 50 down to 69. Row 50 therefore takes row 50, and row 31 takes row 69.
    ASSERT_TRUE(StretchBlt(dst.dc, 0, reveal + yy, 8, -yy, src.dc, 0, reveal + yy, 8, yy, SRCCOPY));
    for (int j = 0; j < yy; ++j) {
        EXPECT_EQ(dst.at(2, reveal + yy - j), coordinateColour(2, reveal + yy + j)) << j;
    }
    // Rows 30 and 51 lie just outside the twenty written rows, so an error of one row at either
    // end shows here.
    EXPECT_EQ(dst.at(2, reveal), kBlack);
    EXPECT_EQ(dst.at(2, reveal + yy + 1), kBlack);
}

TEST(StretchBlt, MirroredCopyClipsAtTheEdges) {
    Surface src(10, 10);
    Surface dst(10, 10);
    src.fill(coordinateColour);
    // Reaches 4 columns past the left edge of the destination.
    StretchBlt(dst.dc, -4, 0, 10, 10, src.dc, 9, 0, -10, 10, SRCCOPY);
    // Column x takes source column 9 - (x + 4), which is 5 - x. The four clipped columns use up
    // source columns 9 to 6, and the rectangle ends before column 6.
    EXPECT_EQ(dst.at(0, 0), coordinateColour(5, 0));
    EXPECT_EQ(dst.at(5, 0), coordinateColour(0, 0));
    EXPECT_EQ(dst.at(6, 0), kBlack);
    // Reads 3 columns beyond the source's left edge: those destination columns stay.
    Surface other(10, 10);
    // Column x takes source column 6 - x, so column 7 would need -1 and is left alone.
    StretchBlt(other.dc, 0, 0, 10, 10, src.dc, 6, 0, -10, 10, SRCCOPY);
    EXPECT_EQ(other.at(0, 0), coordinateColour(6, 0));
    EXPECT_EQ(other.at(6, 0), coordinateColour(0, 0));
    EXPECT_EQ(other.at(7, 0), kBlack);
}

TEST(StretchBlt, DoublesEveryRowOfTheBackground) {
    Surface src(640, 240);
    Surface dst(640, 480);
    src.fill(coordinateColour);
    ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 640, 480, src.dc, 0, 0, 640, 240, SRCCOPY));
    // The odd step visits even and odd rows, so both copies of a doubled row are sampled: row 37
    // takes source row 18 and row 74 takes row 37.
    for (int y = 0; y < 480; y += 37) {
        EXPECT_EQ(dst.at(600, y), coordinateColour(600, y / 2)) << y;
    }
    EXPECT_EQ(dst.at(639, 479), coordinateColour(639, 239));
}

TEST(StretchBlt, SmearsOneRowOverManyRows) {
    // The game-over banner's streaks: a single source row stretched over the screen's top.
    Surface src(50, 40);
    Surface dst(100, 200);
    src.fill(coordinateColour);
    ASSERT_TRUE(StretchBlt(dst.dc, 20, 0, 50, 130, src.dc, 0, 17, 50, 1, SRCCOPY));
    // The first, middle and last of the 130 rows must all come from source row 17; reading on to
    // row 18 would be wrong.
    for (int y : {0, 64, 129}) {
        EXPECT_EQ(dst.at(20, y), coordinateColour(0, 17));
        EXPECT_EQ(dst.at(69, y), coordinateColour(49, 17));
    }
    // Row 130 and column 70 are the first ones beyond the rectangle, which covers columns 20 to
    // 69.
    EXPECT_EQ(dst.at(20, 130), kBlack);
    EXPECT_EQ(dst.at(70, 0), kBlack);
}

TEST(StretchBlt, ScalesByNearestPixel) {
    Surface src(4, 4);
    Surface dst(16, 2);
    src.fill(coordinateColour);
    // Four times as wide, half as high: every source column four times, rows 1 and 3.
    ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 16, 2, src.dc, 0, 0, 4, 4, SRCCOPY));
    for (int x = 0; x < 16; ++x) {
        // When shrinking, each destination row takes the second row of its pair: row 0 stands for
        // source rows 0 and 1 and takes 1, row 1 stands for 2 and 3 and takes 3. Taking the first
        // of each pair would give rows 0 and 2 and fail here.
        EXPECT_EQ(dst.at(x, 0), coordinateColour(x / 4, 1)) << x;
        EXPECT_EQ(dst.at(x, 1), coordinateColour(x / 4, 3)) << x;
    }
}

TEST(StretchBlt, ZeroExtentsDrawNothing) {
    Surface src(4, 4);
    Surface dst(4, 4);
    src.fill(kWhite);
    // An empty rectangle on either side is a success that draws nothing, unlike an unknown
    // operation, which returns FALSE.
    EXPECT_TRUE(StretchBlt(dst.dc, 0, 0, 0, 4, src.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_TRUE(StretchBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 4, 0, SRCCOPY));
    EXPECT_EQ(dst.at(0, 0), kBlack);
}

// A null context must make the call return FALSE, whether it is the destination or the source.
TEST(BitBlt, InvalidContextsFail) {
    Surface s(2, 2);
    EXPECT_FALSE(BitBlt(nullptr, 0, 0, 2, 2, s.dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(s.dc, 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
}

}  // namespace

/*
 * Follows device contexts and the bitmaps, brushes and pens selected into them, from creation to
 * deletion, then checks what simple drawing leaves in a bitmap. Pixels are read in two ways:
 * through GetPixel, as a COLORREF with red in the lowest byte, and through colourPixels, as words
 * with blue in the lowest byte. A bitmap cannot be deleted while a context holds it, so tests with
 * raw handles select the earlier object back, or delete the context, before they delete the
 * bitmap.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/internal/bitmap_pixels.h"
#include "surface.h"

namespace {

// Reads a bitmap's description, expecting the call to report the full size of the structure. A
// failure is recorded but does not stop the caller, which then goes on with the structure that was
// zeroed beforehand.
BITMAP infoOf(HGDIOBJ obj) {
    BITMAP bm{};
    EXPECT_EQ(GetObjectA(obj, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
    return bm;
}

TEST(DeviceContext, StartsWithAOnePixelOneBitBitmapAndClassicColours) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP mine = CreateCompatibleBitmap(nullptr, 3, 3);
    // Selecting another bitmap hands back the one the context was created with.
    HGDIOBJ initial = SelectObject(dc, mine);
    const BITMAP bm = infoOf(initial);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    // The setter returns the mode it replaces, so this also proves that a new context starts as
    // OPAQUE.
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    // Putting the first bitmap back frees the test's own one, without which the DeleteObject below
    // would fail.
    EXPECT_EQ(SelectObject(dc, initial), mine);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(mine));
}

TEST(DeviceContext, SetColourReturnsThePreviousOne) {
    HDC dc = CreateCompatibleDC(nullptr);
    // Each result shows the colour set by the call before; the first shows the starting colour.
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(7, 8, 9)), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(dc), RGB(7, 8, 9));
    DeleteDC(dc);
}

TEST(SelectObject, ReturnsThePreviousObjectOfTheSameKind) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP a = CreateCompatibleBitmap(nullptr, 2, 2);
    HBITMAP b = CreateCompatibleBitmap(nullptr, 2, 2);
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(2, 2, 2));
    HGDIOBJ firstBitmap = SelectObject(dc, a);
    HGDIOBJ firstBrush = SelectObject(dc, brush);
    HGDIOBJ firstPen = SelectObject(dc, pen);
    // The three kinds have separate places: selecting the brush and the pen has not pushed out the
    // bitmap.
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), a);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    // No font was selected, yet the context must already have one.
    EXPECT_NE(GetCurrentObject(dc, OBJ_FONT), nullptr);
    EXPECT_NE(firstBrush, nullptr);
    EXPECT_NE(firstPen, nullptr);
    EXPECT_EQ(SelectObject(dc, b), a);
    EXPECT_EQ(SelectObject(dc, firstBrush), brush);
    EXPECT_EQ(SelectObject(dc, firstPen), pen);
    EXPECT_EQ(SelectObject(dc, firstBitmap), b);
    // Selecting null is refused with a null result.
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    DeleteDC(dc);
    // These deletions succeed because the context has already given all four objects back.
    for (HGDIOBJ obj : {a, b, brush, pen}) {
        EXPECT_TRUE(DeleteObject(obj));
    }
}

TEST(SelectObject, ABitmapLivesInOneContextAtATime) {
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
    HGDIOBJ old = SelectObject(first, bitmap);
    // The refused selection returns null and leaves the bitmap with the first context, as the next
    // two checks show.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(bitmap)) << "still selected";
    EXPECT_EQ(SelectObject(first, bitmap), bitmap) << "selecting it again where it is";
    SelectObject(first, old);
    // Once the first context has let go, the same handle can be selected elsewhere.
    EXPECT_NE(SelectObject(second, bitmap), nullptr);
    DeleteDC(second);  // a deleted context lets its bitmap go
    EXPECT_TRUE(DeleteObject(bitmap));
    // A handle whose object is gone must be answered with FALSE, so a second deletion does no
    // harm.
    EXPECT_FALSE(DeleteObject(bitmap)) << "already gone";
    DeleteDC(first);
}

TEST(CreateBitmap, ReadsOneBitRowsPaddedToWords) {
    // 10 pixels wide: two bytes a row. Row 0: 1000000001, row 1: 0111111110.
    const unsigned char bits[] = {0x80, 0x40, 0x7F, 0x80};
    // The highest bit of a byte is the leftmost pixel. In row 0, 0x80 sets x = 0, and 0x40, the
    // second bit of the second byte, sets x = 8 + 1 = 9. The last six bits of each row are
    // padding.
    HBITMAP bitmap = CreateBitmap(10, 2, 1, 1, bits);
    const BITMAP bm = infoOf(bitmap);
    // Ten bits need two bytes, which is already a whole 16-bit word, so no further padding is
    // added.
    EXPECT_EQ(bm.bmWidthBytes, 2);
    EXPECT_EQ(bm.bmPlanes, 1);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int x = 0; x < 10; ++x) {
        const bool row0 = x == 0 || x == 9;
        EXPECT_EQ(GetPixel(dc, x, 0), row0 ? RGB(255, 255, 255) : RGB(0, 0, 0)) << x;
        // Row 1 is the exact opposite of row 0, so a wrong row step or bit order shows in one of
        // the two.
        EXPECT_EQ(GetPixel(dc, x, 1), row0 ? RGB(0, 0, 0) : RGB(255, 255, 255)) << x;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(CreateBitmap, ThirtyTwoBitPixelsAreBlueGreenRedBytes) {
    const unsigned char bits[] = {0x30, 0x20, 0x10, 0x00};
    HBITMAP bitmap = CreateBitmap(1, 1, 1, 32, bits);
    EXPECT_EQ(infoOf(bitmap).bmBitsPixel, 32);
    PixelView view{};
    ASSERT_TRUE(colourPixels(bitmap, &view));
    // The bytes 0x30, 0x20, 0x10, 0x00 are blue, green, red and an unused one, and read as one
    // little-endian word they give 0x00102030.
    EXPECT_EQ(view.pixels[0], 0x00102030u);
    DeleteObject(bitmap);
    EXPECT_EQ(CreateBitmap(2, 2, 1, 8, nullptr), nullptr) << "unsupported depth";
    EXPECT_EQ(CreateBitmap(0, 2, 1, 1, nullptr), nullptr);
}

TEST(ColourPixels, ShowsPixelsAsRedGreenBlueWordsRowByRow) {
    Surface s(3, 2);
    SetPixel(s.dc, 2, 1, RGB(0x11, 0x22, 0x33));
    PixelView view{};
    ASSERT_TRUE(colourPixels(s.bitmap, &view));
    EXPECT_EQ(view.width, 3);
    EXPECT_EQ(view.height, 2);
    // The stride counts pixels, not bytes, so y * stride + x is the index of a pixel.
    EXPECT_EQ(view.pixels[1 * view.stride + 2], 0x00112233u);
    // The view is the bitmap's own memory and not a copy: what is written here comes back through
    // GetPixel.
    view.pixels[0] = 0x00AABBCC;
    EXPECT_EQ(s.at(0, 0), RGB(0xAA, 0xBB, 0xCC));

    Surface mono(2, 2, true);
    // A one-bit bitmap has no colour words to show, so the view is refused, as it is for a null
    // handle.
    EXPECT_FALSE(colourPixels(mono.bitmap, &view));
    EXPECT_FALSE(colourPixels(nullptr, &view));
}

// The window's picture can live in memory the display lends: drawing goes there, the
// picture moves with the memory both ways, and copies from it read it.
TEST(ColourPixels, LentMemoryHoldsThePictureAndIsDrawnInto) {
    Surface s(4, 3);
    SetPixel(s.dc, 1, 1, RGB(10, 20, 30));
    // One word for each of the 4x3 pixels, filled with a value that the picture must replace when
    // it moves in.
    std::vector<std::uint32_t> screen(12, 0xDEAD);
    ASSERT_TRUE(lendColourPixels(s.bitmap, screen.data()));
    EXPECT_EQ(screen[1 * 4 + 1], 0x000A141Eu) << "the picture moved into the lent memory";
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    // The right edge is excluded, so this fills (2, 0) and (3, 0); the latter is word 3 of the
    // lent memory.
    const RECT r{2, 0, 4, 1};
    FillRect(s.dc, &r, brush);
    DeleteObject(brush);
    EXPECT_EQ(screen[3], 0x000000FFu);
    Surface copy(4, 3);
    BitBlt(copy.dc, 0, 0, 4, 3, s.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(copy.at(1, 1), RGB(10, 20, 30));

    // Null ends the loan and brings the picture back into the bitmap's own memory. This has to
    // happen before the lent memory is reused or freed.
    ASSERT_TRUE(lendColourPixels(s.bitmap, nullptr));
    // Wiping the memory that was lent proves that the bitmap no longer reads it.
    screen.assign(12, 0);
    EXPECT_EQ(s.at(3, 0), RGB(0, 0, 255)) << "given back with what was drawn";
    EXPECT_EQ(s.at(1, 1), RGB(10, 20, 30));
    Surface mono(2, 2, true);
    EXPECT_FALSE(lendColourPixels(mono.bitmap, screen.data()));
}

TEST(Pixels, OutsideTheBitmapAreInvalid) {
    Surface s(3, 3);
    // Valid columns run from 0 to 2, so 3 is the first one outside.
    EXPECT_EQ(GetPixel(s.dc, 3, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(s.dc, 0, -1), CLR_INVALID);
    EXPECT_EQ(SetPixel(s.dc, -1, 0, RGB(1, 1, 1)), CLR_INVALID);
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
}

TEST(FillRect, FillsUpToButExcludingRightAndBottomClipped) {
    Surface s(10, 10);
    HBRUSH brush = CreateSolidBrush(RGB(9, 8, 7));
    // Clipped to the bitmap, this leaves columns 0 to 2 and rows 7 to 9.
    const RECT r{-5, 7, 3, 20};
    EXPECT_TRUE(FillRect(s.dc, &r, brush));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(s.at(x, y), (x < 3 && y >= 7) ? RGB(9, 8, 7) : RGB(0, 0, 0)) << x << "," << y;
        }
    }
    EXPECT_FALSE(FillRect(s.dc, &r, nullptr));
    DeleteObject(brush);
}

TEST(Polyline, ClosedFrameDrawsEveryPixelOfItsOutlineOnce) {
    // The menu frame: (159, 59) to (480, 59), (480, 300), (159, 300) and back.
    Surface s(640, 480);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(s.dc, pen);
    const POINT frame[] = {{159, 59}, {480, 59}, {480, 300}, {159, 300}, {159, 59}};
    // Each segment leaves out its end point, which the next one draws as its start; the last
    // segment ends on the pixel the first began with, so no corner is missing.
    ASSERT_TRUE(Polyline(s.dc, frame, 5));
    int lit = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool onFrame = ((y == 59 || y == 300) && x >= 159 && x <= 480) ||
                                 ((x == 159 || x == 480) && y >= 59 && y <= 300);
            if (s.at(x, y) != RGB(0, 0, 0)) {
                ++lit;
            }
            ASSERT_EQ(s.at(x, y), onFrame ? RGB(255, 255, 255) : RGB(0, 0, 0)) << x << "," << y;
        }
    }
    // The two horizontal sides have 480 - 159 + 1 = 322 pixels each, corners included. The
    // vertical sides add 300 - 59 - 1 = 240 each, without the corners.
    EXPECT_EQ(lit, 2 * 322 + 2 * 240);
    SelectObject(s.dc, old);
    DeleteObject(pen);
}

TEST(Polyline, OpenLineLeavesOutItsLastPixel) {
    Surface s(10, 10);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(s.dc, pen);
    const POINT diagonal[] = {{1, 1}, {5, 5}};
    Polyline(s.dc, diagonal, 2);
    // The pixels from (1, 1) to (4, 4) are drawn; (5, 5) would be drawn only by a segment that
    // starts there.
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(s.at(i, i), RGB(255, 0, 0));
    }
    EXPECT_EQ(s.at(5, 5), RGB(0, 0, 0));
    SelectObject(s.dc, old);
    DeleteObject(pen);
}

}  // namespace

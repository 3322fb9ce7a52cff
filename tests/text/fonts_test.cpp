/*
 * Checks how fonts are chosen, measured and drawn by asking for a font, drawing or measuring on a
 * memory surface and reading the pixels back. Requests are built as LOGFONTA records and selected
 * into a surface that owns the font; the tests then compare extents with the box of non-black
 * pixels, so drawing has to start on black. The later part draws the same text in two ways and
 * compares the pictures pixel for pixel, asking fontconfig which family should supply a character
 * the face lacks.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "../gdi/surface.h"
#include "platform/text.h"
#include "platform/internal/text_faces.h"

namespace {

// The sign of `height` matters: 40 asks for a cell 40 pixels high, -40 for an em of 40 and so a
// taller cell. A `width` of 0 keeps the face's natural proportions. The record starts zeroed and
// at most LF_FACESIZE - 1 characters are copied, so the name always ends in a zero.
LOGFONTA logicalFont(const char* face, LONG height, LONG width, LONG weight, bool italic) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfOutPrecision = 1;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = 12;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// A surface with a font selected; the font is deleted with it.
struct TextSurface : Surface {
    // The base is built first, so `dc` exists by the time the font is selected into it.
    TextSurface(int width, int height, const LOGFONTA& lf)
        : Surface(width, height), font(CreateFontIndirectA(&lf)) {
        oldFont = SelectObject(dc, font);
    }
    // This runs before the base's destructor, while `dc` still exists. The old font has to go back
    // first, since a font that is still selected cannot be deleted.
    ~TextSurface() {
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    SIZE extent(const char* text) const {
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size));
        return size;
    }
    // The bounding box of every pixel that is not black.
    RECT ink() const {
        // Starts inside out, so the first inked pixel sets all four sides: a single pixel at (5,
        // 7) gives {5, 7, 5, 7}. Right and bottom are therefore inclusive, unlike in an ordinary
        // RECT. With no ink the box stays {w, h, -1, -1}.
        RECT box{w, h, -1, -1};
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (at(x, y) != RGB(0, 0, 0)) {
                    box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x), std::max<LONG>(box.bottom, y)};
                }
            }
        }
        return box;
    }
    HFONT font;
    HGDIOBJ oldFont;
};

const LOGFONTA kLifeLost = logicalFont("Times New Roman", 200, 37, 600, true);
const LOGFONTA kStatus = logicalFont("Arial", 15, 10, 1, false);

TEST(FontMapping, LifeLostBannerTextHasTheClassicSize) {
    // The text is only measured here, so the surface can be far smaller than the text.
    TextSurface s(8, 8, kLifeLost);
    ASSERT_NE(s.font, nullptr);
    const SIZE size = s.extent("Crashed & Burned");
    std::printf("\"Crashed & Burned\" Times New Roman 200/37/600 italic: %d x %d\n", size.cx,
                size.cy);
    // The text has 16 characters, so 660 to 740 allows about 41 to 46 pixels each. That is above
    // the requested average of 37, which 16 times over would give only 592.
    EXPECT_GE(size.cx, 660);
    EXPECT_LE(size.cx, 740);
    EXPECT_GE(size.cy, 195);
    EXPECT_LE(size.cy, 205);
}

TEST(FontMapping, StatusLineMeasurement) {
    TextSurface s(8, 8, kStatus);
    ASSERT_NE(s.font, nullptr);
    const SIZE size = s.extent("Lifes: 004   Points: 00001230   Bonus: 9999   Level: 001WWWWW");
    std::printf("status measuring text, Arial 15/10/1: %d x %d\n", size.cx, size.cy);
    EXPECT_EQ(size.cy, 15) << "a positive height is the whole cell";
    // 61 characters of an average width of 10, the W and the digits being wider.
    EXPECT_GE(size.cx, 500);
    EXPECT_LE(size.cx, 700);
}

TEST(FontMapping, WidthScalesTheAverageCharacterWidth) {
    // Lowercase text of the weighted letters is about the average width per character.
    TextSurface narrow(8, 8, logicalFont("Arial", 40, 10, 400, false));
    // Only the requested width differs between the three fonts, so any change in extent comes from
    // it.
    TextSurface wide(8, 8, logicalFont("Arial", 40, 20, 400, false));
    TextSurface natural(8, 8, logicalFont("Arial", 40, 0, 400, false));
    const char* sample = "the quick brown fox jumps over the lazy dog";
    const LONG n = narrow.extent(sample).cx;
    const LONG w = wide.extent(sample).cx;
    // Twice the requested width should give twice the extent; the tolerance leaves room for
    // rounding of single advances.
    EXPECT_NEAR(static_cast<double>(w) / n, 2.0, 0.1);
    EXPECT_EQ(narrow.extent(sample).cy, 40);
    EXPECT_EQ(wide.extent(sample).cy, 40);
    // At this height the natural average width is more than 10, so the narrow font really is
    // squeezed.
    EXPECT_GT(natural.extent(sample).cx, n);
}

TEST(FontMapping, NegativeHeightIsTheEmAndTheCellIsTaller) {
    // Both ask for 100, but here it is the em alone, while in the next font it has to hold the
    // whole cell. The second em is therefore smaller and its text narrower.
    TextSurface em(8, 8, logicalFont("Times New Roman", -100, 0, 400, false));
    TextSurface cell(8, 8, logicalFont("Times New Roman", 100, 0, 400, false));
    const SIZE emSize = em.extent("Hello");
    const SIZE cellSize = cell.extent("Hello");
    EXPECT_GT(emSize.cy, 100);
    EXPECT_LT(emSize.cy, 125);
    EXPECT_EQ(cellSize.cy, 100);
    EXPECT_GT(emSize.cx, cellSize.cx);
}

// One request and the family and style of the font file it has to end up with.
struct FaceCase {
    const char* face;
    LONG weight;
    bool italic;
    const char* family;
    const char* style;
};
// Weight 600 has to pick a bold file, while 400 and even 1, the weight of the status line, pick
// the regular one.
const FaceCase kFaceCases[] = {
    {"Times New Roman", 600, true, "Liberation Serif", "Bold Italic"},
    {"Times New Roman", 600, false, "Liberation Serif", "Bold"},
    {"Times New Roman", 400, false, "Liberation Serif", "Regular"},
    {"Arial", 1, false, "Liberation Sans", "Regular"},
    {"Arial", 600, false, "Liberation Sans", "Bold"},
};

TEST(FontMapping, FacesResolveToTheRealStyleFiles) {
    for (const FaceCase& c : kFaceCases) {
        SCOPED_TRACE(std::string(c.face) + " " + c.style);
        const LOGFONTA lf = logicalFont(c.face, 50, 0, c.weight, c.italic);
        HFONT font = CreateFontIndirectA(&lf);
        FontFaceInfo info;
        ASSERT_TRUE(describeFont(font, &info));
        EXPECT_EQ(info.family, c.family);
        EXPECT_EQ(info.style, c.style);
        // Both flags must be off: the bold and italic shapes come from the font file and are not
        // made by thickening or slanting another style.
        EXPECT_FALSE(info.syntheticBold);
        EXPECT_FALSE(info.syntheticItalic);
        DeleteObject(font);
    }
}

TEST(FontMapping, DialogFaceIsASansFace) {
    const LOGFONTA lf = logicalFont("MS Sans Serif", 13, 0, 400, false);
    HFONT font = CreateFontIndirectA(&lf);
    FontFaceInfo info;
    ASSERT_TRUE(describeFont(font, &info));
    // Only the word is required, so the test does not depend on which sans family is chosen.
    EXPECT_NE(info.family.find("Sans"), std::string::npos) << info.family;
    DeleteObject(font);
}

TEST(TextOut, DrawsInTheTextColourInsideTheCellFromItsTopLeft) {
    TextSurface s(300, 120, logicalFont("Arial", 40, 0, 400, false));
    // Without a filled background, the ink box holds nothing but the glyphs.
    SetBkMode(s.dc, TRANSPARENT);
    SetTextColor(s.dc, RGB(200, 200, 0));
    ASSERT_TRUE(TextOutA(s.dc, 50, 30, "Hx", 2));
    const RECT ink = s.ink();
    const SIZE size = s.extent("Hx");
    EXPECT_GE(ink.left, 50);
    EXPECT_LE(ink.right, 50 + size.cx);
    EXPECT_GE(ink.top, 30);
    EXPECT_LT(ink.bottom, 30 + size.cy);
    // The H's stem is solid text colour somewhere in its middle.
    bool solid = false;
    // Edge pixels may be blended with the background, so one pixel of the full colour within the
    // first eight columns of ink is enough.
    for (int x = ink.left; x < ink.left + 8; ++x) {
        solid = solid || s.at(x, (ink.top + ink.bottom) / 2) == RGB(200, 200, 0);
    }
    EXPECT_TRUE(solid);
}

TEST(TextOut, OpaqueModeFillsTheCellsWithTheBackgroundColour) {
    TextSurface s(200, 60, logicalFont("Arial", 30, 0, 400, false));
    // The background mode is left alone because a new context starts out opaque. Dark blue can be
    // told from the black around the cells.
    SetBkColor(s.dc, RGB(0, 0, 90));
    SetTextColor(s.dc, RGB(255, 255, 255));
    TextOutA(s.dc, 10, 10, "a b", 3);
    const SIZE size = s.extent("a b");
    EXPECT_EQ(s.at(10, 10), RGB(0, 0, 90));
    // The last pixel inside the cells is at offset cx - 1, cy - 1; the checks below look one step
    // further, where the surface must still be black.
    EXPECT_EQ(s.at(10 + size.cx - 1, 10 + size.cy - 1), RGB(0, 0, 90));
    EXPECT_EQ(s.at(10 + size.cx, 10), RGB(0, 0, 0));
    EXPECT_EQ(s.at(10, 10 + size.cy), RGB(0, 0, 0));
}

TEST(TextOut, AnyBytesDrawWithoutHarm) {
    // High-score names are whatever bytes the file holds.
    TextSurface s(400, 60, kStatus);
    SetTextColor(s.dc, RGB(255, 255, 255));
    std::string everything;
    // Zero is left out because the length of -1 used below makes the text end at the first zero
    // byte.
    for (int b = 1; b < 256; ++b) {
        everything += static_cast<char>(b);
    }
    // The negative start puts the first glyphs partly outside the surface, so clipping at the left
    // and top is exercised too.
    EXPECT_TRUE(TextOutA(s.dc, -20, -5, everything.c_str(), -1));
    // The array has no terminator, so it may only be passed with its explicit length of 3.
    const char withZero[] = {'A', '\0', 'B'};
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(s.dc, withZero, 3, &size));
    EXPECT_GT(size.cx, s.extent("AB").cx) << "an explicit length includes the zero byte";
    // These bytes are not valid UTF-8. Starting at (390, 50) on a 400 by 60 surface, the 15 pixel
    // high text also runs over the right and bottom edges.
    EXPECT_TRUE(TextOutA(s.dc, 390, 50, "\xE4\xF6\xFC\xDF\xFF", -1));
}

TEST(DrawText, ClipsToTheRectangle) {
    // The status line: left and top aligned, cut off at the rectangle's right end.
    TextSurface s(300, 60, kStatus);
    SetBkMode(s.dc, TRANSPARENT);
    SetTextColor(s.dc, RGB(100, 100, 100));
    RECT r{0, 60 - 15, 40, 60};
    // The result is the height of the line, 15 for this font. At about 10 pixels a character the
    // 29 characters are far wider than the 40 pixel rectangle, so the cut is sure to be needed.
    EXPECT_EQ(DrawTextA(s.dc, "Lifes: 004   Points: 00001230", -1, &r, 0), 15);
    const RECT ink = s.ink();
    EXPECT_GE(ink.left, 0);
    EXPECT_LT(ink.right, 40);
    EXPECT_GE(ink.top, 45);
}

TEST(DrawText, CentresAndRightAligns) {
    TextSurface s(200, 60, logicalFont("Arial", 20, 0, 400, false));
    SetBkMode(s.dc, TRANSPARENT);
    SetTextColor(s.dc, RGB(255, 255, 255));
    const SIZE size = s.extent("MM");
    RECT r{0, 0, 200, 60};
    DrawTextA(s.dc, "MM", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const RECT centred = s.ink();
    // The ink may sit a little off centre, because the space beside a glyph counts towards its
    // width.
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 100.0, 3.0);
    EXPECT_GE(centred.top, (60 - size.cy) / 2);
    EXPECT_LT(centred.bottom, (60 + size.cy) / 2);

    // The centred text has to be wiped, or the next ink box would span both drawings.
    s.fill(RGB(0, 0, 0));
    DrawTextA(s.dc, "MM", -1, &r, DT_RIGHT);
    const RECT right = s.ink();
    EXPECT_GE(right.left, 200 - size.cx);
    // The inclusive right edge has to reach at least column 196 of 0 to 199, leaving a few pixels
    // for the space beside the last glyph.
    EXPECT_GE(right.right, 200 - 4);
}

TEST(Fonts, EqualRequestsShareTheirGlyphsAndDeleteIndependently) {
    HFONT a = CreateFontIndirectA(&kStatus);
    HFONT b = CreateFontIndirectA(&kStatus);
    ASSERT_NE(a, nullptr);
    // Equal requests still get handles of their own, so deleting one must leave the other fit for
    // measuring.
    EXPECT_NE(a, b);
    EXPECT_TRUE(DeleteObject(a));
    Surface s(100, 20);
    HGDIOBJ old = SelectObject(s.dc, b);
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(s.dc, "ok", 2, &size));
    // Deletion is refused while the font is selected and leaves it intact, which is why the same
    // call succeeds once the old font is back.
    EXPECT_FALSE(DeleteObject(b)) << "still selected";
    SelectObject(s.dc, old);
    EXPECT_TRUE(DeleteObject(b));
}

TEST(Fonts, ANewContextMeasuresInTheDefaultFont) {
    // No font is selected here, so the measurement rests on what the context starts with.
    Surface s(10, 10);
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(s.dc, "abc", 3, &size));
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
}

}  // namespace

namespace {

// The ink of a text drawn white on black in a font, cut to its bounding box (faces put
// their baselines at different heights), and the text's width.
struct Drawn {
    std::vector<COLORREF> pixels;
    // `pixels` is a flat list of rows, so the width is compared too: without it a 2 by 3 box and a
    // 3 by 2 box of equal pixels would look the same.
    LONG inkWidth = 0;
    LONG width = 0;
    bool operator==(const Drawn&) const = default;
};
// The start at (2, 8) leaves a margin for ink that reaches out of its cell. Text without ink gives
// no pixels and a negative `inkWidth`.
Drawn drawn(const LOGFONTA& lf, const std::string& text) {
    TextSurface s(160, 40, lf);
    SetBkMode(s.dc, TRANSPARENT);
    SetTextColor(s.dc, RGB(255, 255, 255));
    EXPECT_TRUE(TextOutA(s.dc, 2, 8, text.c_str(), -1));
    const RECT ink = s.ink();
    Drawn d;
    for (int y = ink.top; y <= ink.bottom; ++y) {
        for (int x = ink.left; x <= ink.right; ++x) {
            d.pixels.push_back(s.at(x, y));
        }
    }
    d.inkWidth = ink.right - ink.left + 1;
    // The measured width is kept beside the ink, so two texts that look alike but advance
    // differently do not compare equal.
    d.width = s.extent(text.c_str()).cx;
    return d;
}

// The family the desktop's font configuration gives for the face when it has to have the
// character, as the text drawing asks for it.
std::string familyHaving(const char* face, const char* codeHex) {
    // For "MS Sans Serif" and "30df" the pattern becomes 'MS Sans Serif:charset=30df'. The index 0
    // takes the first name of a family that has several. The result stays empty if the command
    // cannot be started.
    const std::string command =
        std::string("fc-match -f '%{family[0]}' '") + face + ":charset=" + codeHex + "'";
    std::string family;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            family += buffer;
        }
        pclose(pipe);
    }
    return family;
}

struct TypedText {
    const char* name;
    std::string utf8;
    const char* face;     // the face it is drawn in as typed
    std::string sameAs;   // drawn in the same face, or:
    const char* standIn;  // the character the face lacks (hex), drawn by the face that has it
};
// GoogleTest finds this through the type's namespace and shows the case's name instead of the raw
// contents of the struct.
void PrintTo(const TypedText& t, std::ostream* out) { *out << t.name; }

class Utf8Text : public ::testing::TestWithParam<TypedText> {};

TEST_P(Utf8Text, IsDrawnAsTheCharactersItHolds) {
    const TypedText& t = GetParam();
    const LOGFONTA asked = logicalFont(t.face, -11, 0, 400, false);
    const Drawn typed = drawn(asked, t.utf8);
    EXPECT_GT(typed.width, 0);
    if (!t.standIn) {
        EXPECT_TRUE(typed == drawn(asked, t.sameAs));
        return;
    }
    const std::string family = familyHaving(t.face, t.standIn);
    ASSERT_FALSE(family.empty());
    EXPECT_TRUE(typed == drawn(logicalFont(family.c_str(), -11, 0, 400, false), t.utf8))
        << "drawn from " << family;
}

INSTANTIATE_TEST_SUITE_P(Characters, Utf8Text,
                         ::testing::Values(
                             // The 8-bit form of the same letters, as older tables hold them.
                             TypedText{"umlaut",
                                       "Gr\xC3\xBC"
                                       "bz",
                                       "MS Sans Serif",
                                       "Gr\xFC"
                                       "bz",
                                       nullptr},
                             TypedText{"latin1Kept",
                                       "Gr\xFC"
                                       "bz \xE9t\xE9",
                                       "MS Sans Serif",
                                       "Gr\xFC"
                                       "bz \xE9t\xE9",
                                       nullptr},
                             TypedText{"sharpS",
                                       "Stra\xC3\x9F"
                                       "e",
                                       "Arial",
                                       "Stra\xDF"
                                       "e",
                                       nullptr},
                             TypedText{"katakana", "\xE3\x83\x9F\xE3\x83\x9F\xE3\x82\xBA",
                                       "MS Sans Serif", "", "30df"},
                             TypedText{"katakanaInArial", "\xE3\x83\x9F", "Arial", "", "30df"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

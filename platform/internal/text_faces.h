// Inside the platform layer (and its tests) only: fonts realised from logical-font
// records, with their cell metrics and a cache of rendered glyphs. Equal requests share
// one realisation, so making the same font again costs nothing and its glyphs stay ready.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/internal/gdi_objects.h"

struct GlyphImage {
    int advance = 0;  // pixels from this glyph's pen position to the next one's
    int left = 0;     // the coverage's left edge, right of the pen position
    int top = 0;      // the coverage's top row, above the baseline
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;  // rows x width, 0 (none) to 255 (full)
};

struct FaceMetrics {
    int ascent = 0;   // cell top to baseline
    int descent = 0;  // baseline to cell bottom
    int height = 0;   // ascent + descent: the cell height
};

// The face text drawn with `font` uses (the stock font gets the default face); null when
// no face can be found at all.
FontFace* faceOf(const FontObject& font);
const FaceMetrics& faceMetrics(const FontFace& face);
// The glyph of a character (a Unicode code point), from the face or, when the face has none,
// from a face of the same size that has it.
const GlyphImage& faceGlyph(FontFace& face, char32_t code);

// What a font was realised from, for tests that check the face matching.
struct FontFaceInfo {
    std::string file;    // the font file loaded
    std::string family;  // as the file names itself
    std::string style;
    bool syntheticBold = false;    // bold asked for, the file has none: glyphs are thickened
    bool syntheticItalic = false;  // italic asked for, the file has none: glyphs are slanted
};
bool describeFont(HFONT font, FontFaceInfo* info);

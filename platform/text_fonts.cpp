// Fonts: logical-font records matched to font files through fontconfig, sized the way the
// classic desktop sizes them, and rendered glyph by glyph with FreeType into a cache.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <array>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

#include "platform/text.h"
#include "platform/internal/text_faces.h"

struct FontFace {
    FT_Face face = nullptr;
    FaceMetrics metrics;
    bool embolden = false;
    bool slant = false;
    std::string file;
    // What it was asked for and the size it was set to, for the faces that stand in for it.
    std::string family;
    bool bold = false;
    bool italic = false;
    FT_F26Dot6 charWidth = 0, charHeight = 0;
    std::array<std::unique_ptr<GlyphImage>, 256> glyphs;  // Latin-1, the most drawn
    std::map<char32_t, std::unique_ptr<GlyphImage>> otherGlyphs;
    // Faces of the same size with characters this one lacks, by file and index; null where
    // one would not load.
    std::map<std::pair<std::string, int>, FT_Face> standIns;
};

namespace {

constexpr int defaultCellHeight = 16;
constexpr const char* defaultFaceName = "MS Sans Serif";

FT_Library freetype() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

struct FaceFile {
    std::string path;
    int index = 0;
};

// The file fontconfig picks for a family, weight and slant, and when `covering` is not 0
// one that has that character; empty when there is none.
FaceFile findFaceFile(const std::string& family, bool bold, bool italic, char32_t covering = 0) {
    // Loaded on first use and let go at exit: fontconfig keeps parts of its configuration
    // beyond the config object's own lifetime unless it is finished explicitly.
    static const bool ready = [] {
        if (FcInit() != FcTrue) {
            return false;
        }
        std::atexit(FcFini);
        return true;
    }();
    FaceFile found;
    if (!ready) {
        return found;
    }
    FcConfig* config = nullptr;  // the current configuration
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(
        pattern, FC_FAMILY,
        reinterpret_cast<const FcChar8*>(family.empty() ? "sans-serif" : family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    if (covering != 0) {
        FcCharSet* characters = FcCharSetCreate();
        FcCharSetAddChar(characters, covering);
        FcPatternAddCharSet(pattern, FC_CHARSET, characters);
        FcCharSetDestroy(characters);
    }
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match != nullptr) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
            found.path = reinterpret_cast<const char*>(path);
            FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

// The average character width of the old definition: lowercase letters and the space,
// weighted by how often they occur in English text (per thousand). Faces report a newer
// average over all their glyphs, which is much wider; widths asked for in a logical font
// mean this one.
double classicAverageWidth(FT_Face face) {
    static constexpr std::array<int, 26> letterWeights = {64, 14, 27, 35, 100, 20, 14, 42, 63,
                                                          3,  6,  35, 20, 56,  56, 17, 4,  49,
                                                          56, 71, 31, 10, 18,  3,  18, 2};
    constexpr int spaceWeight = 166;
    double sum = 0;
    int weights = 0;
    auto add = [&](FT_ULong code, int weight) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        FT_Fixed advance = 0;
        if (index != 0 && FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) == 0) {
            sum += static_cast<double>(advance) * weight;
            weights += weight;
        }
    };
    for (std::size_t i = 0; i < letterWeights.size(); ++i) {
        add('a' + i, letterWeights[i]);
    }
    add(' ', spaceWeight);
    if (weights == 0) {
        return face->units_per_EM / 2.0;
    }
    return sum / weights;
}

// Sizes the face and fills the metrics: a positive height is the whole cell, the face's
// Windows ascent plus descent; a negative one is the em; a non-zero width stretches or
// squeezes the glyphs until the classic average width comes out at that many pixels.
bool sizeFace(FontFace& made, LONG height, LONG width) {
    FT_Face face = made.face;
    const double unitsPerEm = face->units_per_EM;
    double ascentUnits = face->ascender;
    double descentUnits = -face->descender;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
        ascentUnits = os2->usWinAscent;
        descentUnits = os2->usWinDescent;
    }
    const double cellUnits = ascentUnits + descentUnits;
    if (unitsPerEm <= 0 || cellUnits <= 0) {
        return false;
    }
    if (height == 0) {
        height = defaultCellHeight;
    }
    double emHeight = 0;
    if (height > 0) {
        emHeight = height * unitsPerEm / cellUnits;
        made.metrics.height = height;
        made.metrics.ascent = static_cast<int>(std::lround(height * ascentUnits / cellUnits));
        made.metrics.descent = height - made.metrics.ascent;
    } else {
        emHeight = -static_cast<double>(height);
        made.metrics.ascent = static_cast<int>(std::lround(ascentUnits * emHeight / unitsPerEm));
        made.metrics.descent = static_cast<int>(std::lround(descentUnits * emHeight / unitsPerEm));
        made.metrics.height = made.metrics.ascent + made.metrics.descent;
    }
    double emWidth = emHeight;
    if (width != 0) {
        emWidth = std::abs(static_cast<double>(width)) * unitsPerEm / classicAverageWidth(face);
    }
    made.charWidth = static_cast<FT_F26Dot6>(std::lround(emWidth * 64));
    made.charHeight = static_cast<FT_F26Dot6>(std::lround(emHeight * 64));
    return FT_Set_Char_Size(face, made.charWidth, made.charHeight, 72, 72) == 0;
}

std::unique_ptr<FontFace> realise(const std::string& family, LONG height, LONG width, bool bold,
                                  bool italic) {
    const FaceFile file = findFaceFile(family, bold, italic);
    if (file.path.empty() || freetype() == nullptr) {
        return nullptr;
    }
    auto made = std::make_unique<FontFace>();
    if (FT_New_Face(freetype(), file.path.c_str(), file.index, &made->face) != 0) {
        return nullptr;
    }
    if (!FT_IS_SCALABLE(made->face) || !sizeFace(*made, height, width)) {
        FT_Done_Face(made->face);
        return nullptr;
    }
    FT_Select_Charmap(made->face, FT_ENCODING_UNICODE);
    made->file = file.path;
    made->family = family;
    made->bold = bold;
    made->italic = italic;
    made->embolden = bold && (made->face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
    made->slant = italic && (made->face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
    return made;
}

std::string lowercase(const char* text, std::size_t maxLength) {
    std::string result;
    for (std::size_t i = 0; i < maxLength && text[i] != '\0'; ++i) {
        result += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    }
    return result;
}

using FaceKey = std::tuple<std::string, LONG, LONG, bool, bool>;

// Realised faces live as long as the program: fonts are made at start-up and per level,
// and equal requests come back to the same glyphs.
std::map<FaceKey, std::unique_ptr<FontFace>>& faceCache() {
    static auto* cache = new std::map<FaceKey, std::unique_ptr<FontFace>>();
    return *cache;
}

FontFace* cachedFace(const std::string& family, LONG height, LONG width, bool bold, bool italic) {
    FaceKey key{lowercase(family.c_str(), family.size()), height, width, bold, italic};
    auto& cache = faceCache();
    auto found = cache.find(key);
    if (found == cache.end()) {
        found = cache.emplace(key, realise(family, height, width, bold, italic)).first;
    }
    return found->second.get();
}

// A face and the index of a character's glyph in it.
struct FaceGlyph {
    FT_Face face;
    FT_UInt index;
};

// The character's glyph in a face of the font's size that has it, found as the desktop finds
// one for a character its chosen face lacks; the face null when there is none.
FaceGlyph standInFor(FontFace& font, char32_t code) {
    const FaceFile file = findFaceFile(font.family, font.bold, font.italic, code);
    if (file.path.empty() || file.path == font.file) {
        return FaceGlyph{nullptr, 0};
    }
    auto [slot, isNew] = font.standIns.try_emplace({file.path, file.index}, nullptr);
    if (isNew) {
        FT_Face face = nullptr;
        if (FT_New_Face(freetype(), file.path.c_str(), file.index, &face) == 0) {
            FT_Select_Charmap(face, FT_ENCODING_UNICODE);
            if (FT_IS_SCALABLE(face) &&
                FT_Set_Char_Size(face, font.charWidth, font.charHeight, 72, 72) == 0) {
                slot->second = face;
            } else {
                FT_Done_Face(face);
            }
        }
    }
    FT_Face face = slot->second;
    const FT_UInt index = face != nullptr ? FT_Get_Char_Index(face, code) : 0;
    return index != 0 ? FaceGlyph{face, index} : FaceGlyph{nullptr, 0};
}

std::unique_ptr<GlyphImage> renderGlyph(FontFace& font, char32_t code) {
    auto glyph = std::make_unique<GlyphImage>();
    FaceGlyph found{font.face, FT_Get_Char_Index(font.face, code)};
    if (found.index == 0 && code >= 0x80) {
        if (const FaceGlyph standIn = standInFor(font, code); standIn.face != nullptr) {
            found = standIn;
        }
    }
    FT_Face face = found.face;
    if (FT_Load_Glyph(face, found.index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
        return glyph;
    }
    FT_GlyphSlot slot = face->glyph;
    if (font.slant) {
        FT_GlyphSlot_Oblique(slot);
    }
    if (font.embolden) {
        FT_GlyphSlot_Embolden(slot);
    }
    glyph->advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return glyph;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    glyph->width = static_cast<int>(bitmap.width);
    glyph->rows = static_cast<int>(bitmap.rows);
    glyph->coverage.resize(static_cast<std::size_t>(glyph->width) *
                           static_cast<std::size_t>(glyph->rows));
    const int pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
    for (int y = 0; y < glyph->rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * pitch;
        std::memcpy(glyph->coverage.data() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph->width),
                    row, static_cast<std::size_t>(glyph->width));
    }
    return glyph;
}

}  // namespace

HFONT CreateFontIndirectA(const LOGFONTA* font) {
    if (font == nullptr) {
        return nullptr;
    }
    const std::string family(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE));
    FontFace* face = cachedFace(family, font->lfHeight, font->lfWidth, font->lfWeight >= 600,
                                font->lfItalic != 0);
    if (face == nullptr) {
        return nullptr;
    }
    return registerGdiObject(new FontObject(face));
}

FontFace* faceOf(const FontObject& font) {
    if (font.face != nullptr) {
        return font.face;
    }
    return cachedFace(defaultFaceName, defaultCellHeight, 0, false, false);
}

const FaceMetrics& faceMetrics(const FontFace& face) { return face.metrics; }

const GlyphImage& faceGlyph(FontFace& face, char32_t code) {
    auto& slot = code < face.glyphs.size() ? face.glyphs[code] : face.otherGlyphs[code];
    if (!slot) {
        slot = renderGlyph(face, code);
    }
    return *slot;
}

bool describeFont(HFONT handle, FontFaceInfo* info) {
    FontObject* font = liveFont(handle);
    FontFace* face = font != nullptr ? faceOf(*font) : nullptr;
    if (face == nullptr || info == nullptr) {
        return false;
    }
    info->file = face->file;
    info->family = face->face->family_name != nullptr ? face->face->family_name : "";
    info->style = face->face->style_name != nullptr ? face->face->style_name : "";
    info->syntheticBold = face->embolden;
    info->syntheticItalic = face->slant;
    return true;
}

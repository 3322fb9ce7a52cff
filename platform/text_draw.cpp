// Text measured and drawn into a context's bitmap in its selected font: glyph coverage
// blended over the destination in the text colour, cells filled first when opaque.
#include <algorithm>
#include <cstring>

#include "platform/text.h"
#include "platform/internal/text_faces.h"
#include "platform/utf8.h"

namespace {

// A borrowed view of the caller's text, used only within one call. `length` counts bytes, not
// characters, and no terminator is needed.
struct TextRun {
    const unsigned char* bytes;
    int length;
};

// A null text becomes an empty run whatever `length` says. A negative length means the text ends
// at its terminator.
TextRun runOf(const char* text, int length) {
    if (text == nullptr) {
        return {nullptr, 0};
    }
    const int n = length < 0 ? static_cast<int>(std::strlen(text)) : length;
    return {reinterpret_cast<const unsigned char*>(text), n};
}

// The run's characters one after the other, each with its glyph.
template <typename Visit>
void forEachGlyph(FontFace& face, const TextRun& run, Visit visit) {
    for (int i = 0; i < run.length;) {
        char32_t code = 0;
        // The step is the character's length in bytes, at least 1, so the walk always ends: C3 A9
        // moves `i` by 2 and is visited once.
        i += utf8Character(run.bytes + i, static_cast<std::size_t>(run.length - i), &code);
        if (!visit(faceGlyph(face, code))) {
            return;
        }
    }
}

// Adds up advances rather than inked widths, so the result is where the pen ends. drawRun sizes
// its opaque background with the same sum.
int runWidth(FontFace& face, const TextRun& run) {
    int width = 0;
    forEachGlyph(face, run, [&](const GlyphImage& glyph) {
        width += glyph.advance;
        return true;
    });
    return width;
}

// under + (over - under) * alpha / 255 per channel, rounded.
std::uint32_t blend(std::uint32_t under, std::uint32_t over, unsigned alpha) {
    const unsigned rest = 255 - alpha;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        // Adding 128 and folding in `t >> 8` divides by 255 with rounding. For under 0, over 200
        // and alpha 128, t is 25728 and the channel comes out as 100.
        const unsigned t =
            ((under >> shift) & 0xFFu) * rest + ((over >> shift) & 0xFFu) * alpha + 128;
        out |= ((t + (t >> 8)) >> 8) << shift;
    }
    return out;
}

// The part of `wanted` the context may draw in.
RECT clipToDrawable(const DeviceContext& dc, const RECT& wanted) {
    // Rectangles that do not overlap give left >= right or top >= bottom, which drawRun tests for.
    const RECT area = drawableArea(dc);
    return RECT{std::max(wanted.left, area.left), std::max(wanted.top, area.top),
                std::min(wanted.right, area.right), std::min(wanted.bottom, area.bottom)};
}

// One glyph's coverage at (x, y) (its top-left), clipped. A one-bit bitmap takes the text
// colour's nearer of black and white wherever the coverage is half or more.
void paintGlyph(BitmapObject& bitmap, const RECT& clip, const GlyphImage& glyph, int x, int y,
                COLORREF color) {
    const int x0 = std::max(x, static_cast<int>(clip.left));
    const int y0 = std::max(y, static_cast<int>(clip.top));
    const int x1 = std::min(x + glyph.width, static_cast<int>(clip.right));
    const int y1 = std::min(y + glyph.rows, static_cast<int>(clip.bottom));
    noteDrawn(bitmap, x0, y0, x1, y1);
    const std::uint32_t pixel = pixelFromColorref(color);
    const std::uint8_t bit = monoFromColorref(color);
    const auto w = static_cast<std::size_t>(bitmap.width);
    for (int py = y0; py < y1; ++py) {
        // Coverage is indexed from the glyph's own corner, so clipping skips into it: with x at -3
        // and the clip starting at 0, the first pixel reads `cover[3]`.
        const std::uint8_t* cover =
            glyph.coverage.data() +
            static_cast<std::size_t>(py - y) * static_cast<std::size_t>(glyph.width);
        const std::size_t row = static_cast<std::size_t>(py) * w;
        if (bitmap.mono) {
            std::uint8_t* out = bitmap.bits.data() + row;
            for (int px = x0; px < x1; ++px) {
                if (cover[px - x] >= 128) {
                    out[px] = bit;
                }
            }
            continue;
        }
        std::uint32_t* out = bitmap.colour.data() + row;
        for (int px = x0; px < x1; ++px) {
            const unsigned alpha = cover[px - x];
            if (alpha == 255) {
                out[px] = pixel;
            } else if (alpha != 0) {
                // Partial coverage mixes with what is already there, so any background must be
                // filled before the glyphs.
                out[px] = blend(out[px], pixel, alpha);
            }
        }
    }
}

// Draws the run with its first cell's top-left corner at (x, y), clipped to `clip`.
void drawRun(DeviceContext& dc, FontFace& face, const TextRun& run, int x, int y,
             const RECT& wanted) {
    BitmapObject& bitmap = *dc.bitmap;
    const RECT clip = clipToDrawable(dc, wanted);
    if (clip.left >= clip.right || clip.top >= clip.bottom) {
        return;
    }
    const FaceMetrics& metrics = faceMetrics(face);
    // The whole run's background goes down before the first glyph. Filling cell by cell would
    // erase the part of a glyph that reaches into its neighbour's cell.
    if (dc.bkMode == OPAQUE) {
        fillWithin(bitmap, clip, x, y, x + runWidth(face, run), y + metrics.height, dc.bkColor);
    }
    const int baseline = y + metrics.ascent;
    int pen = x;
    forEachGlyph(face, run, [&](const GlyphImage& glyph) {
        // `glyph.top` counts upwards from the baseline: with y 10, ascent 13 and top 9, the
        // glyph's first row lands on 14.
        paintGlyph(bitmap, clip, glyph, pen + glyph.left, baseline - glyph.top, dc.textColor);
        pen += glyph.advance;
        // Ends the walk once the pen reaches the clip's right edge. Glyphs left of the clip are
        // still visited, because their advances place the later ones.
        return pen < clip.right;
    });
}

// Null when no face can be had for the font, so each caller checks before drawing or measuring.
FontFace* selectedFace(DeviceContext& dc) { return faceOf(*dc.font); }

}  // namespace

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size) {
    DeviceContext* context = liveDC(dc);
    FontFace* face = context != nullptr ? selectedFace(*context) : nullptr;
    if (face == nullptr || size == nullptr) {
        return FALSE;
    }
    // An empty run measures 0 wide but still gets the full cell height, which comes from the face
    // alone.
    size->cx = runWidth(*face, runOf(text, length));
    size->cy = faceMetrics(*face).height;
    return TRUE;
}

// Codes are single Latin-1 values, not UTF-8 bytes, and `widths` must have room for last - first +
// 1 entries.
BOOL GetCharABCWidthsA(HDC dc, UINT first, UINT last, ABC* widths) {
    DeviceContext* context = liveDC(dc);
    FontFace* face = context != nullptr ? selectedFace(*context) : nullptr;
    if (face == nullptr || widths == nullptr || first > last || last > 255) {
        return FALSE;
    }
    for (UINT code = first; code <= last; ++code) {
        const GlyphImage& glyph = faceGlyph(*face, static_cast<unsigned char>(code));
        // The three parts add up to the advance: left 1, width 6 and advance 8 give 1, 6, 1. The
        // last is negative when the ink runs past the advance.
        widths[code - first] = ABC{glyph.left, static_cast<UINT>(glyph.width),
                                   glyph.advance - glyph.left - glyph.width};
    }
    return TRUE;
}

BOOL TextOutA(HDC dc, int x, int y, const char* text, int length) {
    DeviceContext* context = liveDC(dc);
    FontFace* face = context != nullptr ? selectedFace(*context) : nullptr;
    if (face == nullptr) {
        return FALSE;
    }
    drawRun(*context, *face, runOf(text, length), x, y, drawableArea(*context));
    return TRUE;
}

// Places the run as one line and returns the cell height, even if clipping hides it all; 0 means
// failure. DT_CENTER wins when DT_RIGHT is also set.
int DrawTextA(HDC dc, const char* text, int length, RECT* rect, UINT format) {
    DeviceContext* context = liveDC(dc);
    FontFace* face = context != nullptr ? selectedFace(*context) : nullptr;
    if (face == nullptr || rect == nullptr) {
        return 0;
    }
    const TextRun run = runOf(text, length);
    const int height = faceMetrics(*face).height;
    int x = rect->left;
    int y = rect->top;
    if ((format & DT_CENTER) != 0) {
        // In a rectangle from 10 to 110, a run 40 wide starts at 40. One 140 wide starts at -10,
        // and drawRun cuts both ends at the rectangle.
        x = rect->left + (rect->right - rect->left - runWidth(*face, run)) / 2;
    } else if ((format & DT_RIGHT) != 0) {
        x = rect->right - runWidth(*face, run);
    }
    if ((format & DT_VCENTER) != 0) {
        y = rect->top + (rect->bottom - rect->top - height) / 2;
    }
    drawRun(*context, *face, run, x, y, *rect);
    return height;
}

// Fonts made from logical-font records, and text measured and drawn into a context.
// Faces are found by name through the desktop's font configuration ("Times New Roman"
// and "Arial" resolve to metric-compatible faces such as Liberation Serif and Sans).
#pragma once

#include "platform/wintypes.h"

constexpr int LF_FACESIZE = 32;

// A request for a font. Sizes are in pixels: a positive lfHeight is the cell height
// (ascent plus descent), a negative one the character height (the cell less its internal
// leading), 0 a default size. A non-zero lfWidth is the average character width the glyphs
// are scaled to horizontally; 0 keeps the face's own proportions. lfWeight 600 and more
// selects bold. The remaining fields are accepted and carry no meaning here.
struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};

// Who calls: the gameplay and high-score modules, and the dialogs. Returns null when no
// face can be found at all.
HFONT CreateFontIndirectA(const LOGFONTA* font);

// Text is UTF-8, as the desktop types it; a byte that starts no valid UTF-8 character is
// shown as its Latin-1 character, so text of the classic 8-bit kind still reads as it did.
// A character the face has no glyph for is drawn from another face that has one, of the
// same size, as the desktop's font configuration finds it; failing that it shows the face's
// missing-glyph box. `length` -1 means up to the zero byte (a length in bytes).

// Width and height (the cell height) of the text in the context's selected font.
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size);

// The horizontal measures of a character's glyph: abcA from the pen to the left edge of its
// ink, abcB the ink's width, abcC from the ink's right edge to the next pen position. A
// negative abcA or abcC is ink that reaches beyond the character's cell, as italic letters
// do at the ends of a line.
struct ABC {
    int abcA;
    UINT abcB;
    int abcC;
};

// Who calls: the banners, to give a text's overhanging ink room in its picture. Fills one
// ABC for each character code from `first` to `last` (0 to 255) in the context's selected
// font. Unlike Windows it answers for any face, not only TrueType ones.
BOOL GetCharABCWidthsA(HDC dc, UINT first, UINT last, ABC* widths);

// Draws the text with the top-left corner of its first cell at (x, y), in the text colour;
// in OPAQUE mode the cells are first filled with the background colour.
BOOL TextOutA(HDC dc, int x, int y, const char* text, int length);

// Format flags for DrawTextA.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_SINGLELINE = 0x0020;

// Who calls: the status line, the buttons and the dialogs. Draws one line of text into the
// rectangle, clipped to it; aligned left and top unless the flags say otherwise. Line
// breaks are not made (a newline byte is drawn as a character), so DT_VCENTER centres the
// line with or without DT_SINGLELINE. Returns the height of the text.
int DrawTextA(HDC dc, const char* text, int length, RECT* rect, UINT format);

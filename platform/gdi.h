// Drawing surfaces: colour and one-bit bitmaps, memory device contexts, block copies
// with raster operations, rectangle fills and lines. Everything the game draws goes
// through here, into memory; the window (window.h) shows a surface of the same kind.
//
// Colour bitmaps hold 32-bit pixels; a one-bit bitmap holds 0 (black) or 1 (white).
// All copies are clipped to the destination and to the source bitmap.
#pragma once

#include <vector>

#include "platform/wintypes.h"

// Raster operations understood by BitBlt and StretchBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;   // dst = src
constexpr DWORD SRCAND = 0x008800C6;    // dst = dst AND src
constexpr DWORD SRCPAINT = 0x00EE0086;  // dst = dst OR src

// Background modes for text output.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr int PS_SOLID = 0;

// Kinds of drawing object that GetCurrentObject reports.
constexpr UINT OBJ_PEN = 1;
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_FONT = 6;
constexpr UINT OBJ_BITMAP = 7;

// Size and depth of a bitmap, as GetObjectA reports it (bmBits is always null: the
// pixels are not exposed).
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

// Who calls: every module that draws (the hidden screen, the scratch context for sprites,
// the banner and table pictures), and the window and dialog code here.
// Memory device contexts. `reference` may be null (the screen) or any context; every
// context is "compatible" with every other here, since all colour surfaces are 32-bit.
// A new context has a 1x1 one-bit bitmap selected, black text colour, white background
// colour, opaque background mode, a black 1-pixel pen, a white brush and a default font.
HDC CreateCompatibleDC(HDC reference);
BOOL DeleteDC(HDC dc);

// Who calls: the main window (the hidden screen), the banners and the high-score table.
// A colour bitmap of width x height, all black. `reference` is not examined, since every
// surface here has the same 32-bit depth; a non-positive size gives null.
HBITMAP CreateCompatibleBitmap(HDC reference, int width, int height);
// Who calls: the sprite masks. A bitmap with the given planes and bits per pixel. Only 1 plane with
// 1 bit (a one-bit bitmap) or 32 bits is supported. `bits` (may be null for all zero) holds rows
// padded to 16-bit words, as the classic call expects; for one bit the top bit of a byte is the
// leftmost pixel.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);

// Who calls: the sprite masks, for a sprite's size. Fills a BITMAP record for a bitmap handle;
// returns the bytes written, 0 if `obj` is not a bitmap or the buffer is too small.
int GetObjectA(HGDIOBJ obj, int bufferSize, void* buffer);

// Selects a bitmap, brush, pen or font into a context and returns the one of the same
// kind that was selected before. A bitmap can be selected into one context at a time.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
// Deletes a drawing object. Deleting an object still selected somewhere fails (returns
// FALSE) and changes nothing, as on the classic platform.
BOOL DeleteObject(HGDIOBJ obj);

COLORREF SetTextColor(HDC dc, COLORREF color);  // returns the previous colour
COLORREF SetBkColor(HDC dc, COLORREF color);    // returns the previous colour
int SetBkMode(HDC dc, int mode);                // returns the previous mode
COLORREF GetTextColor(HDC dc);
COLORREF GetBkColor(HDC dc);
// Who calls: the status line, to know how it would be drawn now. The background mode (0 for
// no context), and the object of a kind selected (null for no context or another kind).
int GetBkMode(HDC dc);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);

// Who calls: every drawing step of the game. Copies cx x cy pixels from (sx, sy) of `src` to (x, y)
// of `dst` with a raster operation. Colour to one-bit: a source pixel equal to the source context's
// background colour gives 1, every other pixel 0. One-bit to colour: 1 gives the destination
// context's background colour, 0 its text colour. Then the operation combines source and
// destination bitwise.
BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop);

// Who calls: the menu and game-over screens, the banners, the frog. As BitBlt, but the
// source rectangle (sx, sy, scx, scy) is stretched onto the destination
// rectangle (x, y, cx, cy) by nearest pixel. A negative extent mirrors: with scx < 0 the
// source columns run leftwards from sx, so destination column i shows source column sx - i
// (likewise for rows, and for negative destination extents).
BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy,
                DWORD rop);

// The raster operation of MaskBlt: `fore` where the mask's bit is 1, `back` where it is 0.
constexpr DWORD MAKEROP4(DWORD fore, DWORD back) { return ((back << 8) & 0xFF000000u) | fore; }

// Who calls: the sprites drawn with their masks (BitBltT). Copies cx x cy pixels from (sx, sy) of
// `src` to (x, y) of `dst` in one pass, each by the bit of the one-bit `mask` at the same place
// from (mx, my): where it is 1 the foreground operation of `rop4` applies, where it is 0 the
// background one. Unlike the classic call, only colour source and destination and only the pair
// MAKEROP4(SRCPAINT, SRCCOPY) are drawn (anything else returns FALSE): the result of an AND with
// the mask made white and black, then an OR with the sprite, without the two passes. Clipped to
// the destination, the source and the mask; positive extents only.
BOOL MaskBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, HBITMAP mask, int mx,
             int my, DWORD rop4);

// Who calls: the game screen, to learn where a frame's sprites went and what was drawn
// between two frames. Starts listing the rectangles that drawing into the bitmap selected in
// `dc` writes (a list started before is dropped); TakeDrawnList ends the list and gives them,
// clipped to the bitmap, in the order drawn, or returns FALSE when no list was being kept
// (another bitmap has been selected since, or none was started). The classic GetBoundsRect
// gives only the bounds of them all.
void StartDrawnList(HDC dc);
BOOL TakeDrawnList(HDC dc, std::vector<RECT>* drawn);

// Who calls: the game screen's repaint. The copy BitBlt makes with SRCCOPY of cx x cy pixels
// from (sx, sy) of `src` to (x, y) of `dst`, unscaled, made again: when the last such copy was
// this same one between the same bitmaps (and within the same clip) and nothing has drawn
// into `dst` since, only the `count` rectangles of `src` in `changed` are copied, which the
// caller names as holding every pixel that changed since then, and of those only the pixels
// that differ are written and count as drawn; otherwise all of it. No classic call does this.
BOOL BitBltChanged(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy,
                   const RECT* changed, int count);

HBRUSH CreateSolidBrush(COLORREF color);
// Who calls: screens clearing to black, colour ramps and gradients, dialogs.
// Fills the rectangle (right and bottom exclusive) with the brush, clipped.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

HPEN CreatePen(int style, int width, COLORREF color);
// Who calls: the menu's frame, dialog edges. Only solid pens of width 1 are drawn.
// Draws lines through the points with the selected pen. As on the classic platform each
// segment leaves out its last pixel; a closed figure therefore draws every pixel once.
BOOL Polyline(HDC dc, const POINT* points, int count);

// Who calls: tests, and pictures built in code. Reads or writes one pixel of the selected bitmap
// (for tests and for pictures built in code). Outside the bitmap, or outside a repaint's update
// area, both return CLR_INVALID and SetPixel draws nothing.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

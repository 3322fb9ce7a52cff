// Sprites drawn with their black places left out, by a one-bit mask made once per sprite.
#pragma once

#include "platform/gdi.h"

// Makes the sprite's mask: 1 where the sprite has the key colour, 0 elsewhere, and sets
// the sprite's key-coloured pixels to black. The caller owns the mask.
// A null sprite gives a null mask, and a null sprite or mask draws nothing.
HBITMAP CreateTransMask(HBITMAP hbmpSrc, COLORREF rgbTransparent);

// Draws cx x cy pixels of the sprite from (sx, sy) at (x, y) of hdc, leaving the
// destination where the mask is 1, in one pass with the result of the mask ANDed in and the
// sprite ORed over it. hdc is a colour surface (the hidden screen). hdcSrc is a scratch
// context; what was selected in it before is selected again afterwards, and hdc keeps its
// text and background colours.
void BitBltT(HDC hdc, HDC hdcSrc, HBITMAP hbmpSrc, HBITMAP hbmpMsk, int x, int y, int cx, int cy,
             int sx, int sy);

// As BitBltT, with the source rectangle (sx, sy, scx, scy) stretched onto (x, y, cx, cy);
// a negative scx mirrors left to right.
void StretchBltT(HDC hdc, HDC hdcSrc, HBITMAP hbmpSrc, HBITMAP hbmpMsk, int x, int y, int cx,
                 int cy, int sx, int sy, int scx, int scy);

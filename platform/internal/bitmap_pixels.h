// Inside the platform layer only: direct access to a colour bitmap's pixels, for the code
// that shows a window's surface on the display and for the picture decoder.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct PixelView {
    std::uint32_t* pixels;  // 0x00RRGGBB, row after row, top row first
    int width;
    int height;
    int stride;  // pixels from one row to the next
};

// False when `bitmap` is not a colour bitmap. Pixels written through the view do not count
// as drawn for the display (noteDrawn in gdi_objects.h).
bool colourPixels(HBITMAP bitmap, PixelView* view);
// The same view, for reading only: the display showing the picture.
bool pixelsToShow(HBITMAP bitmap, PixelView* view);
// The bitmap's pixels were written behind its back: the display painted buttons or dialogs
// over the window's picture, which is its picture on the screen.
void pixelsOverwritten(HBITMAP bitmap);
// The colour bitmap draws into `memory` (width x height pixels, rows one after the other)
// from now on, starting with the picture it holds; null gives it its own memory back, with
// the picture the lent memory holds then. False when `bitmap` is not a colour bitmap.
bool lendColourPixels(HBITMAP bitmap, std::uint32_t* memory);

// Pictures and dialog layouts built into the program, found by name or number as the
// program's resources. The game's table is generated at build time from the sources
// under game/resources/; the program hands it around as its instance handle.
#pragma once

#include "platform/wintypes.h"

struct DialogTemplate;  // dialog.h

struct BitmapResource {
    const char* name;
    const unsigned char* data;  // a complete BMP file: 8-bit palette or 24-bit
    std::size_t size;
};

struct DialogResource {
    int id;
    const DialogTemplate* layout;
};

struct ResourceTable {
    const BitmapResource* bitmaps;
    std::size_t bitmapCount;
    const DialogResource* dialogs;
    std::size_t dialogCount;
};

// Who calls: the menu, button and sprite loaders. Decodes the named picture into a new
// colour bitmap. Returns null when the table has no picture of that name or its data is
// not a bitmap this decoder reads, so that what it should show stays empty.
HBITMAP LoadBitmapA(HINSTANCE instance, const char* name);

// Who calls: the dialog layer, to find what DialogBoxParamA and CreateDialogParamA show.
// The dialog layout with the given number, or null; unlike a dialog template resource it
// is a ready table of items (dialog.h), not a binary record.
const DialogTemplate* FindDialogResource(HINSTANCE instance, int id);

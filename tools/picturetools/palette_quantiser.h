// Turns a true-colour picture into the 8-bit palette picture the game ships.
//
// Black is the transparent key of every sprite, so it gets special care: palette entry 0
// is pure black and is used for exactly the pixels that are meant to be empty; every
// other entry is a visible colour and never pure black, so a dark visible pixel cannot
// turn transparent by quantisation.
#pragma once

#include "picturetools/picture.h"

enum class Transparency {
    // A sprite drawn with black as its key: pixels less than half covered are empty
    // (black); covered pixels keep their own colour instead of being darkened towards
    // black, so the sprite gets no dark halo. Pixels that are all but black count as
    // empty too.
    BlackKeyedSprite,
    // A picture copied whole: every pixel is composited over black.
    Opaque,
};

// Median cut followed by a few rounds of k-means; no dithering. At most `maxColours`
// visible colours (1 to 255) besides black.
IndexedImage quantise(const RgbaImage& image, Transparency mode, int maxColours = 255);

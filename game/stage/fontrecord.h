// Font descriptions in the form the text facility takes them: the character set, output
// precision, clipping, quality and pitch every font of the game shares, with the size,
// weight, slant and face that tell them apart.
#pragma once

#include "platform/text.h"

constexpr LOGFONTA fontRecord(LONG height, LONG width, LONG weight, BYTE italic, const char* face) {
    LOGFONTA f{height, width, 0, 0, weight, italic, 0, 0, 0, 1, 2, 1, 12, {}};
    for (int i = 0; face[i] != '\0' && i < LF_FACESIZE - 1; ++i) {
        f.lfFaceName[i] = face[i];
    }
    return f;
}

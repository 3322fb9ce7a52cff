// Inside the platform layer only: showing windows' pictures on the real pixels, each logical
// pixel as a block of the placement's zoom (logical_display.h). Shared by the display and the
// test mode, so that what tests read is what the screen gets.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/internal/devices.h"
#include "platform/internal/logical_display.h"

// Copies the part of the layers within `area` (logical, window coordinates) onto `target`
// (real pixels), later layers over earlier ones, skipping a layer that is the target's own
// memory (it is there already); returns the real rectangle that `area` covers, clipped to the
// target (empty when it lies outside).
RECT presentScaled(const DisplayLayer* layers, int count, RECT area, const Placement& placement,
                   const PixelView& target);

// What the target shows, in logical pixels, so that a present can leave alone what has not
// changed since.
struct ShownPicture {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    Placement placement;
    bool known = false;  // false: the target shows something else (new, cleared, lent)
};

// The parts of the layers within `area` that differ from what `shown` says is shown (all of
// it when it knows nothing yet), as logical row bands one after the other, with `shown` brought
// up to date: it then holds the layers' picture there. `width` x `height` is the logical size
// of the window the layers make up; a new size or placement forgets what was shown.
std::vector<RECT> changedBands(const DisplayLayer* layers, int count, RECT area, int width,
                               int height, const Placement& placement, ShownPicture& shown);

// The same as presentScaled, for a target that is not the window's own memory, writing only
// the changed bands (changedBands) onto the target: the real rectangles written, empty when
// nothing changed.
std::vector<RECT> presentChanged(const DisplayLayer* layers, int count, RECT area, int width,
                                 int height, const Placement& placement, const PixelView& target,
                                 ShownPicture& shown);

// Black over the whole target: the bars around a picture that no longer fills it.
void clearToBlack(const PixelView& target);

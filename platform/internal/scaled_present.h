// Inside the platform layer only: showing windows' pictures on the real pixels, each logical
// pixel as a block of the placement's zoom (logical_display.h). Shared by the display and the
// test mode, so that what tests read is what the screen gets.
#pragma once

#include "platform/internal/devices.h"
#include "platform/internal/logical_display.h"

// Copies the part of the layers within `area` (logical, window coordinates) onto `target`
// (real pixels), later layers over earlier ones, skipping a layer that is the target's own
// memory (it is there already); returns the real rectangle that `area` covers, clipped to the
// target (empty when it lies outside).
RECT presentScaled(const DisplayLayer* layers, int count, RECT area, const Placement& placement,
                   const PixelView& target);

// Black over the whole target: the bars around a picture that no longer fills it.
void clearToBlack(const PixelView& target);

// Rectangles (right and bottom exclusive), worked out as the classic desktop does.
#pragma once

#include "platform/wintypes.h"

// Who calls: the game screen, to follow what its frames drew. The part `a` and `b` share;
// an empty rectangle (and FALSE) when they do not meet.
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
// The smallest rectangle holding both; an empty one adds nothing. FALSE (and an empty
// rectangle) when both are empty.
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);

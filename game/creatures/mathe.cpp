/*
 * Decides whether two axis-aligned rectangles overlap or touch, testing each axis on its own and
 * requiring both to agree.
 */
#include "creatures/MATHE.h"

namespace {

// Closed interval test: touching ends count.
bool within(double v, double low, double high) { return low <= v && v <= high; }

}  // namespace

int collisionSquare(double x1, double y1, double x2, double y2, double a1, double b1, double a2,
                    double b2) {
    // The last two tests catch a1 to a2 lying wholly inside x1 to x2.
    const bool xOverlap =
        within(x1, a1, a2) || within(x2, a1, a2) || within(a1, x1, x2) || within(a2, x1, x2);
    const bool yOverlap =
        within(y1, b1, b2) || within(y2, b1, b2) || within(b1, y1, y2) || within(b2, y1, y2);
    return (xOverlap && yOverlap) ? 1 : 0;
}

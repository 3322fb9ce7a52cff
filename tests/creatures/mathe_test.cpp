/*
 * Checks collisionSquare, which takes two upright rectangles, each as its lower and then its upper
 * corner, and returns 1 when they share a point, edges included.
 */
#include "creatures/MATHE.h"

#include <gtest/gtest.h>

namespace {

struct Rectangles {
    const char* name;
    double x1, y1, x2, y2, a1, b1, a2, b2;
    int expected;
};

TEST(CollisionSquare, ClosedRectanglesOverlapWhereTheyShareAnyPoint) {
    // In the crossing bars neither rectangle has a corner inside the other, so a test of corners
    // alone would miss them.
    const Rectangles cases[] = {
        {"touching at a corner", 0, 0, 1, 1, 1, 1, 2, 2, 1},
        {"touching along an edge", 0, 0, 1, 1, 1, 0.5, 2, 1.5, 1},
        {"a gap in x", 0, 0, 1, 1, 1.01, 0, 2, 1, 0},
        {"a gap in y", 0, 0, 1, 1, 0, 1.01, 1, 2, 0},
        {"overlapping in x only", 0, 0, 1, 1, 0.5, 3, 1.5, 4, 0},
        {"second inside the first", 0, 0, 10, 10, 4, 4, 5, 5, 1},
        {"first inside the second", 4, 4, 5, 5, 0, 0, 10, 10, 1},
        {"crossing bars", 0, 4, 10, 5, 4, 0, 5, 10, 1},
        {"negative coordinates", -3, -3, -1, -1, -1.5, -1.5, 0, 0, 1},
    };
    for (const Rectangles& c : cases) {
        EXPECT_EQ(collisionSquare(c.x1, c.y1, c.x2, c.y2, c.a1, c.b1, c.a2, c.b2), c.expected)
            << c.name;
        // The answer must not depend on which rectangle comes first.
        EXPECT_EQ(collisionSquare(c.a1, c.b1, c.a2, c.b2, c.x1, c.y1, c.x2, c.y2), c.expected)
            << c.name << ", swapped";
    }
}

}  // namespace

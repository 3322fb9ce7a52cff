// The overlap test of two closed rectangles, given by their corners in cells.
#pragma once

int collisionSquare(double x1, double y1, double x2, double y2, double a1, double b1, double a2,
                    double b2);

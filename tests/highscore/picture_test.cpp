// The table's picture: every name stays in its column, left of the points, which are
// drawn whole however long the names are.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "highscore/highscore.h"
#include "platform/gdi.h"
#include "tests/framesupport/frameworld.h"

namespace {

// The part of the score table's picture that the tests read back, in pixels.
constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
// The height of a line. Place i + 1 covers y from 21 + 21 * i, 21 rows in all: the first place has
// 21 to 41, the tenth 210 to 230, which still lies inside HEIGHT.
constexpr int ROW = 21;

// The names are drawn green on black, the places and the points olive.
bool isName(COLORREF c) { return GetRValue(c) == 0 && GetGValue(c) > 0 && GetBValue(c) == 0; }
// Red must be above 0 here and 0 in isName, so no pixel counts as both. The place numbers match as
// well, being of the same colour.
bool isPoints(COLORREF c) {
    return GetRValue(c) > 0 && GetRValue(c) == GetGValue(c) && GetBValue(c) == 0;
}

using Picture = std::vector<COLORREF>;

// Both lists need at least HIGH_PLACES elements. The pixels are copied out, so one picture can
// still be compared after the next table is drawn.
Picture drawTable(const std::vector<std::string>& names, const std::vector<std::uint32_t>& points) {
    for (int i = 0; i < HIGH_PLACES; ++i) {
        std::memset(highName[i], 0, HIGH_NAME_BYTES);
        std::snprintf(highName[i], HIGH_NAME_BYTES, "%s",
                      names[static_cast<std::size_t>(i)].c_str());
        highPoints[i] = points[static_cast<std::size_t>(i)];
    }
    createScoreTable();
    Picture picture;
    // Row by row, the order at() relies on: pixel (5, 2) is element 2 * 320 + 5 = 645.
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            picture.push_back(GetPixel(hscoreHdc, x, y));
        }
    }
    return picture;
}

COLORREF at(const Picture& p, int x, int y) { return p[static_cast<std::size_t>(y * WIDTH + x)]; }

// The leftmost point's pixel on the line of place i + 1, right of the places.
int pointsLeft(const Picture& p, int i) {
    // Goes column by column, so the first hit is the leftmost on whichever row it lies. Starting
    // at the middle skips the place numbers.
    for (int x = WIDTH / 2; x < WIDTH; ++x) {
        for (int y = ROW + ROW * i; y < ROW * 2 + ROW * i && y < HEIGHT; ++y) {
            if (isPoints(at(p, x, y))) {
                return x;
            }
        }
    }
    // No points found; the test's check against WIDTH catches this.
    return WIDTH;
}

// The rightmost name's pixel on the line of place i + 1; -1 when there is none.
int nameRight(const Picture& p, int i) {
    int right = -1;
    for (int y = ROW + ROW * i; y < ROW * 2 + ROW * i && y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (isName(at(p, x, y))) {
                right = std::max(right, x);
            }
        }
    }
    return right;
}

TEST(TablePicture, LongNamesEndLeftOfThePointsAndThePointsStayWhole) {
    frameworld::window();
    const std::vector<std::uint32_t> points = {4294967295u, 99999999, 12345678, 800, 70,
                                               6,           5,        4,        1,   0};
    struct Line {
        std::string name;
        bool wider;  // than the column
    };
    // Lines marked false may end far short of the points, so only their right limit is checked.
    const std::vector<Line> lines = {{std::string(49, 'W'), true},
                                     {std::string(49, 'M'), true},
                                     {std::string(49, '@'), true},
                                     {std::string(49, 'm'), true},
                                     {std::string(49, 'i'), false},
                                     {std::string(49, '\xC6'), true},
                                     {std::string(24, 'W') + std::string(25, 'i'), true},
                                     {"Nobody", false},
                                     {std::string(49, '_'), true},
                                     {std::string(49, 'w'), true}};
    std::vector<std::string> names;
    for (const Line& line : lines) {
        names.push_back(line.name);
    }
    // The short name leaves the points uncovered, which makes this picture the reference for where
    // they stand.
    const Picture plain = drawTable(std::vector<std::string>(HIGH_PLACES, "Al"), points);
    const Picture crowded = drawTable(names, points);
    for (int i = 0; i < HIGH_PLACES; ++i) {
        const Line& line = lines[static_cast<std::size_t>(i)];
        SCOPED_TRACE(line.name);
        const int left = pointsLeft(plain, i);
        ASSERT_LT(left, WIDTH);
        EXPECT_LT(nameRight(crowded, i), left) << "the name keeps out of the points";
        if (line.wider) {
            // With points starting at x = 250, the name's last pixel must lie from 211 to 249.
            EXPECT_GT(nameRight(crowded, i), left - 40) << "a long name fills its column";
        }
    }
    // Since both pictures have the same points, a name drawn over a single one of their pixels
    // shows as a difference.
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (isPoints(at(plain, x, y))) {
                ASSERT_EQ(at(crowded, x, y), at(plain, x, y)) << x << "," << y;
            }
        }
    }
}

}  // namespace

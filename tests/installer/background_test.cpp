// The installer's background painted on windows of every height a desktop may leave it: the
// bands of 10 lines from the full blue at the top, each a step darker, also on a window lower
// than one band.
#include <gtest/gtest.h>

#include <vector>

#include "backgroundwindow.h"
#include "platform/gdi.h"
#include "platform/headless.h"

namespace {

// The blue of the top-left pixel of each band of a width x height window as painted.
std::vector<int> bandBlues(int width, int height) {
    startHeadless(1024, 768);
    HWND hwnd = paintedBackground(width, height);
    HDC dc = GetDC(hwnd);
    std::vector<int> blues;
    for (int y = 0; y < height; y += 10) {
        blues.push_back(GetBValue(GetPixel(dc, width - 1, y)));
    }
    ReleaseDC(hwnd, dc);
    DestroyWindow(hwnd);
    return blues;
}

TEST(Background, BandsStepDownFromFullBlueOnEveryHeight) {
    struct Case {
        int height;
        std::vector<int> blues;
    };
    const Case cases[] = {
        {1, {255}}, {8, {255}}, {9, {255}}, {19, {255, 127}}, {40, {255, 191, 127, 63}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bandBlues(600, c.height), c.blues) << c.height << " lines";
    }
}

}  // namespace

// The logical display: the size the game is told for each display and enlargement, where its
// picture lies on the real pixels, the present's blocks, and the pointer mapped both ways.
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/internal/logical_display.h"
#include "screens.h"
#include "stage/stage.h"

namespace {

using screens::NO_ZOOM;

struct Case {
    const char* name;
    int displayWidth, displayHeight;
    int zoom;  // NO_ZOOM: none asked for
    int logicalWidth, logicalHeight;
    Placement placement;
};

const Case cases[] = {
    {"640x480 as it is", 640, 480, NO_ZOOM, 640, 480, {1, 0, 0}},
    {"1024x768 as it is", 1024, 768, NO_ZOOM, 1024, 768, {1, 0, 0}},
    {"1920x1080 as it is", 1920, 1080, NO_ZOOM, 1920, 1080, {1, 0, 0}},
    {"1920x1080 zoom 1 is cut to 4:3", 1920, 1080, 1, 1440, 1080, {1, 240, 0}},
    {"1920x1080 auto doubles", 1920, 1080, ZOOM_AUTO, 720, 540, {2, 240, 0}},
    {"1024x768 auto stays", 1024, 768, ZOOM_AUTO, 1024, 768, {1, 0, 0}},
    {"1280x1024 auto is taller than 4:3", 1280, 1024, ZOOM_AUTO, 640, 512, {2, 0, 0}},
    {"3840x2160 zoom 3", 3840, 2160, 3, 960, 720, {3, 480, 0}},
    {"3840x2160 auto", 3840, 2160, ZOOM_AUTO, 720, 540, {4, 480, 0}},
    {"3840x2160 zoom 9 is lowered", 3840, 2160, 9, 720, 540, {4, 480, 0}},
    {"800x600 zoom 2 is lowered", 800, 600, 2, 800, 600, {1, 0, 0}},
    {"2560x1080 zoom 2 ultra-wide", 2560, 1080, 2, 720, 540, {2, 560, 0}},
};

void request(int zoom) {
    if (zoom != NO_ZOOM) {
        requestZoom(zoom);
    }
}

TEST(LogicalDisplay, SizeAndPlaceForEachDisplayAndZoom) {
    for (const Case& c : cases) {
        startHeadless(c.displayWidth, c.displayHeight);
        request(c.zoom);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), c.logicalWidth) << c.name;
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), c.logicalHeight) << c.name;
        EXPECT_EQ(currentPlacement(), c.placement) << c.name;
    }
}

TEST(LogicalDisplay, ThePointerMapsBothWays) {
    for (const Case& c : cases) {
        startHeadless(c.displayWidth, c.displayHeight);
        request(c.zoom);
        const Placement& p = c.placement;
        struct Probe {
            int logicalX, logicalY;
        };
        for (Probe probe :
             {Probe{0, 0}, Probe{320, 240}, Probe{c.logicalWidth - 1, c.logicalHeight - 1}}) {
            // Every real pixel of a logical pixel's block reads as that pixel ...
            for (int dy = 0; dy < p.zoom; ++dy) {
                for (int dx = 0; dx < p.zoom; ++dx) {
                    setHeadlessCursor(p.left + probe.logicalX * p.zoom + dx,
                                      p.top + probe.logicalY * p.zoom + dy);
                    POINT at{};
                    GetCursorPos(&at);
                    EXPECT_EQ(at.x, probe.logicalX) << c.name;
                    EXPECT_EQ(at.y, probe.logicalY) << c.name;
                }
            }
            // ... and placing it puts the real pointer in the block, where it reads back.
            SetCursorPos(probe.logicalX, probe.logicalY);
            POINT back{};
            GetCursorPos(&back);
            EXPECT_EQ(back.x, probe.logicalX) << c.name;
            EXPECT_EQ(back.y, probe.logicalY) << c.name;
        }
        // Left of and above the picture is before the logical display's edge.
        if (p.left > 0) {
            setHeadlessCursor(p.left - 1, p.top);
            POINT at{};
            GetCursorPos(&at);
            EXPECT_EQ(at.x, -1) << c.name;
        }
    }
}

// The plan for a window, and for the window that full screen turns into: a framed window of
// the logical display times a whole number that leaves room for its frame in the work area.
TEST(LogicalDisplay, WindowsAreTheLogicalDisplayTimesAWholeNumber) {
    struct WindowCase {
        const char* name;
        DisplayRequest request;
        int workWidth, workHeight;
        DisplayPlan plan;
    };
    auto window = [](int w, int h, int zoom = NO_ZOOM) {
        DisplayRequest r;
        r.windowed = true;
        r.windowWidth = w;
        r.windowHeight = h;
        r.zoomAsked = zoom != NO_ZOOM;
        r.zoom = zoom == NO_ZOOM ? 1 : zoom;
        return r;
    };
    auto fullScreen = [](int zoom) {
        DisplayRequest r;
        r.zoomAsked = zoom != NO_ZOOM;
        r.zoom = zoom == NO_ZOOM ? 1 : zoom;
        return r;
    };
    const WindowCase windows[] = {
        {"default on 1920x1080", window(0, 0), 1920, 1080, {640, 480, true, 2}},
        {"default on 3840x2160", window(0, 0), 3840, 2160, {640, 480, true, 4}},
        {"default on 1024x768", window(0, 0), 1024, 768, {640, 480, true, 1}},
        {"default under a panel", window(0, 0), 1920, 1020, {640, 480, true, 1}},
        {"default zoom 3 as asked", window(0, 0, 3), 1920, 1080, {640, 480, true, 3}},
        {"1280x960", window(1280, 960), 1920, 1080, {640, 480, true, 2}},
        {"1000x700 cut to 4:3", window(1000, 700), 1920, 1080, {933, 700, true, 1}},
        {"1920x1080 zoom 2", window(1920, 1080, 2), 1920, 1080, {720, 540, true, 2}},
        {"too small grows to 640x480", window(300, 200), 1920, 1080, {640, 480, true, 1}},
        {"full screen 1920x1080", fullScreen(NO_ZOOM), 1920, 1080, {1920, 1080, false, 1}},
        {"full screen auto 3840x2160", fullScreen(ZOOM_AUTO), 3840, 2160, {720, 540, false, 3}},
        {"full screen zoom 3 3840x2160", fullScreen(3), 3840, 2160, {960, 720, false, 2}},
    };
    for (const WindowCase& c : windows) {
        const DisplayPlan p =
            planDisplay(c.request, c.workWidth, c.workHeight, c.workWidth, c.workHeight);
        EXPECT_EQ(p.logicalWidth, c.plan.logicalWidth) << c.name;
        EXPECT_EQ(p.logicalHeight, c.plan.logicalHeight) << c.name;
        EXPECT_EQ(p.windowed, c.plan.windowed) << c.name;
        EXPECT_EQ(p.windowZoom, c.plan.windowZoom) << c.name;
    }
}

// Counts the real pixels that differ from the window's picture enlarged into the placement,
// with black around it.
int differencesFromBlocks(const screens::Picture& picture, const Case& c) {
    const Placement& p = c.placement;
    int differences = 0;
    for (int y = 0; y < c.displayHeight; ++y) {
        for (int x = 0; x < c.displayWidth; ++x) {
            const int lx = x - p.left;
            const int ly = y - p.top;
            const bool inside =
                lx >= 0 && ly >= 0 && lx < picture.width * p.zoom && ly < picture.height * p.zoom;
            const COLORREF expected = inside ? picture.at(lx / p.zoom, ly / p.zoom) : RGB(0, 0, 0);
            differences += headlessScreenPixel(x, y) != expected ? 1 : 0;
        }
    }
    return differences;
}

// The game's menu and play frame on the real display: every logical pixel a zoom x zoom
// block in the picture's place, black around it; at zoom 1 on the whole display, exactly
// the window's picture.
TEST(LogicalDisplay, ThePresentShowsEveryLogicalPixelAsABlock) {
    for (const Case& c : cases) {
        HWND hwnd = screens::openGame(c.displayWidth, c.displayHeight, c.zoom);
        screens::tickAndShow(hwnd, 30);
        EXPECT_EQ(differencesFromBlocks(screens::windowPicture(hwnd), c), 0) << c.name << " menu";
        screens::startGame(hwnd, 5);
        screens::playFor(hwnd, 20);
        EXPECT_EQ(differencesFromBlocks(screens::windowPicture(hwnd), c), 0) << c.name << " play";
    }
}

}  // namespace

// The logical display: what the game is told of the display's size, the enlargement asked
// for on the command line, and the mapping between logical and real pixels.
#include "platform/internal/logical_display.h"

#include <algorithm>
#include <optional>

#include "platform/display.h"
#include "platform/internal/devices.h"

namespace {

constexpr int LEAST_WIDTH = 640;
constexpr int LEAST_HEIGHT = 480;
// Room that a window's frame (title bar and borders) takes on the work area.
constexpr int FRAME_WIDTH = 16;
constexpr int FRAME_HEIGHT = 64;

DisplayRequest request;
std::optional<DisplayPlan> plan;
std::optional<Placement> placed;

struct Size {
    int width, height;
};

// Wider than 4:3 is cut to 4:3, so that the menu, stretched from 640 x 480, keeps its
// pixels square.
Size cutTo4by3(Size s) {
    if (static_cast<long long>(s.width) * 3 > static_cast<long long>(s.height) * 4) {
        s.width = s.height * 4 / 3;
    }
    return s;
}

Size divided(Size s, int zoom) { return cutTo4by3(Size{s.width / zoom, s.height / zoom}); }

bool atLeastLeast(Size s) { return s.width >= LEAST_WIDTH && s.height >= LEAST_HEIGHT; }

// The zoom asked for, lowered to the largest whose logical display is at least 640 x 480
// (1 when even the real one is smaller).
int fittingZoom(Size real, int asked) {
    int zoom =
        asked == ZOOM_AUTO ? std::min(real.width / LEAST_WIDTH, real.height / LEAST_HEIGHT) : asked;
    while (zoom > 1 && !atLeastLeast(divided(real, zoom))) {
        --zoom;
    }
    return std::max(zoom, 1);
}

// The largest whole number by which `logical` still fits `area`, at least 1.
int wholeFit(Size area, Size logical) {
    return std::max(1, std::min(area.width / logical.width, area.height / logical.height));
}

// The largest whole number by which a framed window of `logical` fits the work area.
int windowFit(Size work, Size logical) {
    return wholeFit(Size{work.width - FRAME_WIDTH, work.height - FRAME_HEIGHT}, logical);
}

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

DisplayPlan planDisplay(const DisplayRequest& asked, int displayWidth, int displayHeight,
                        int workWidth, int workHeight) {
    const Size display{displayWidth, displayHeight};
    const Size work{workWidth, workHeight};
    if (!asked.windowed) {
        // Without a zoom, the display as it is: the menu stretched to it as ever.
        const Size logical =
            asked.zoomAsked ? divided(display, fittingZoom(display, asked.zoom)) : display;
        return DisplayPlan{logical.width, logical.height, false, windowFit(work, logical)};
    }
    if (asked.windowWidth <= 0 || asked.windowHeight <= 0) {
        // 640 x 480, enlarged as far as the work area allows unless a zoom is asked for.
        const Size logical{LEAST_WIDTH, LEAST_HEIGHT};
        const bool fixed = asked.zoomAsked && asked.zoom != ZOOM_AUTO;
        return DisplayPlan{logical.width, logical.height, true,
                           fixed ? asked.zoom : windowFit(work, logical)};
    }
    const Size client{std::max(asked.windowWidth, LEAST_WIDTH),
                      std::max(asked.windowHeight, LEAST_HEIGHT)};
    const int zoom = fittingZoom(client, asked.zoomAsked ? asked.zoom : ZOOM_AUTO);
    const Size logical = divided(client, zoom);
    return DisplayPlan{logical.width, logical.height, true, zoom};
}

Placement placementFor(int realWidth, int realHeight, int logicalWidth, int logicalHeight) {
    const Size logical{std::max(logicalWidth, 1), std::max(logicalHeight, 1)};
    const int zoom = wholeFit(Size{realWidth, realHeight}, logical);
    return Placement{zoom, (realWidth - logical.width * zoom) / 2,
                     (realHeight - logical.height * zoom) / 2};
}

POINT logicalFromReal(const Placement& p, POINT real) {
    return POINT{floorDiv(real.x - p.left, p.zoom), floorDiv(real.y - p.top, p.zoom)};
}

POINT realFromLogical(const Placement& p, POINT logical) {
    return POINT{p.left + logical.x * p.zoom + p.zoom / 2, p.top + logical.y * p.zoom + p.zoom / 2};
}

RECT realFromLogical(const Placement& p, const RECT& logical) {
    return RECT{p.left + logical.left * p.zoom, p.top + logical.top * p.zoom,
                p.left + logical.right * p.zoom, p.top + logical.bottom * p.zoom};
}

const DisplayRequest& displayRequest() { return request; }

const DisplayPlan& displayPlan() {
    if (!plan) {
        int workWidth = 0;
        int workHeight = 0;
        devices().workArea(&workWidth, &workHeight);
        plan = planDisplay(request, devices().displayWidth(), devices().displayHeight(), workWidth,
                           workHeight);
    }
    return *plan;
}

Placement currentPlacement() {
    if (placed) {
        return *placed;
    }
    const DisplayPlan& p = displayPlan();
    return placementFor(devices().displayWidth(), devices().displayHeight(), p.logicalWidth,
                        p.logicalHeight);
}

void setPlacement(const Placement& placement) { placed = placement; }

void resetLogicalDisplay() {
    request = DisplayRequest{};
    plan.reset();
    placed.reset();
}

void requestZoom(int zoom) {
    request.zoomAsked = true;
    request.zoom = std::max(zoom, ZOOM_AUTO);
    plan.reset();
}

void requestWindow(int width, int height) {
    request.windowed = true;
    request.windowWidth = width;
    request.windowHeight = height;
    plan.reset();
}

void setDesktopId(const char* id) { request.desktopId = id; }

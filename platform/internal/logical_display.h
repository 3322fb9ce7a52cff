// Inside the platform layer only: the logical display between the size the game is told and
// the real pixels. The window's surface has the logical size; the present shows each logical
// pixel as a zoom x zoom block (nearest pixel), the picture centred with black around it;
// pointer positions go through the same mapping both ways.
#pragma once

#include "platform/wintypes.h"

struct DisplayRequest {
    bool zoomAsked = false;
    int zoom = 1;  // or ZOOM_AUTO (display.h)
    bool windowed = false;
    int windowWidth = 0, windowHeight = 0;  // 0 x 0: the default size
    const char* desktopId = nullptr;        // setDesktopId (display.h)
};

struct DisplayPlan {
    int logicalWidth, logicalHeight;
    bool windowed;
    // The enlargement in a window: its client area is the logical display times this.
    int windowZoom;
};

// The plan for a request on a display of displayWidth x displayHeight whose work area (the
// desktop without its panels) is workWidth x workHeight.
DisplayPlan planDisplay(const DisplayRequest& request, int displayWidth, int displayHeight,
                        int workWidth, int workHeight);

// Where the logical display lies on the real pixels: logical (x, y) covers the real block
// from (left + x * zoom, top + y * zoom), zoom pixels wide and high.
struct Placement {
    int zoom = 1;
    int left = 0, top = 0;
    bool operator==(const Placement&) const = default;
};
// The largest whole enlargement that fits, centred (at least 1; a real area smaller than the
// logical display shows its middle).
Placement placementFor(int realWidth, int realHeight, int logicalWidth, int logicalHeight);
// The logical pixel under a real one (outside the picture: beyond the logical edges), and the
// real pixel in the middle of a logical pixel's block.
POINT logicalFromReal(const Placement& placement, POINT real);
POINT realFromLogical(const Placement& placement, POINT logical);
// The real pixels that a logical rectangle covers.
RECT realFromLogical(const Placement& placement, const RECT& logical);

// The request made before the window opens (display.h), and the plan made of it the first
// time it is asked for, with the devices' display and work area.
const DisplayRequest& displayRequest();
const DisplayPlan& displayPlan();
// The placement in force: the one the display set for its window, else the full-screen one
// for the plan on the whole display.
Placement currentPlacement();
void setPlacement(const Placement& placement);
// Forgets the request, the plan and the placement (the test mode's fresh start).
void resetLogicalDisplay();

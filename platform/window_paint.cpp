// Repaint requests, drawing contexts for windows, and showing the composed screen: the
// window's own surface with its buttons and any open dialogs on top. What is shown again
// is what was drawn into those surfaces since they were last shown (every drawing call
// notes its rectangle on the bitmap), plus what windows opening, closing or moving have
// uncovered; a repaint that draws only the playfield shows only the playfield.
#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/internal/devices.h"
#include "platform/internal/frame_log.h"
#include "platform/internal/gdi_objects.h"
#include "platform/internal/window_internal.h"

namespace {

// One context per window, shared by everyone who holds it at the same time (a bitmap can
// be selected into one context only). A repaint that is its only holder is clipped to the
// update area; once anyone else holds it too, it draws everywhere.
struct WindowDc {
    HDC dc;
    HGDIOBJ previousBitmap;
    int holders;
};
std::map<HWND, WindowDc> windowDcs;
std::set<HDC> screenDcs;
// The parts of the top-level window to show again, in its own coordinates; empty when
// nothing is to be shown.
RectList changedArea;

// Marks a window's areas (in that window's coordinates) as to be shown again.
void markChanged(HWND hwnd, const RectList& areas) {
    HWND top = topLevelWindow();
    if (!top) {
        return;
    }
    POINT o = windowScreenOrigin(hwnd);
    POINT t = windowScreenOrigin(top);
    changedArea.add(areas.moved(o.x - t.x, o.y - t.y));
}

void markWholeWindowChanged(HWND hwnd) {
    RectList whole;
    whole.add(RECT{0, 0, hwnd->width, hwnd->height});
    markChanged(hwnd, whole);
}

HDC windowDc(HWND hwnd) {
    auto it = windowDcs.find(hwnd);
    if (it != windowDcs.end()) {
        ++it->second.holders;
        liveDC(it->second.dc)->clipped = false;
        return it->second.dc;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, hwnd->surface);
    windowDcs[hwnd] = WindowDc{dc, previous, 1};
    return dc;
}

bool clipToClient(HWND hwnd, RECT* rect) {
    rect->left = std::max<LONG>(rect->left, 0);
    rect->top = std::max<LONG>(rect->top, 0);
    rect->right = std::min<LONG>(rect->right, hwnd->width);
    rect->bottom = std::min<LONG>(rect->bottom, hwnd->height);
    return rect->left < rect->right && rect->top < rect->bottom;
}

// The windows whose surfaces make up the screen, bottom to top.
std::vector<HWND> shownWindows(HWND top) {
    std::vector<HWND> shown{top};
    for (HWND child : top->children) {
        if (child->visible) {
            shown.push_back(child);
        }
    }
    for (HWND hwnd : liveWindows()) {
        if (hwnd->kind == WindowKind::Dialog && hwnd->visible) {
            shown.push_back(hwnd);
        }
    }
    return shown;
}

// Adds what has been drawn into the surfaces of the windows on the screen to the area to
// show. Drawing into a hidden window is forgotten: showing it marks its whole area.
void gatherDrawnAreas() {
    HWND top = topLevelWindow();
    const std::vector<HWND> shown = top && top->visible ? shownWindows(top) : std::vector<HWND>{};
    for (HWND hwnd : liveWindows()) {
        BitmapObject* surface = liveBitmap(hwnd->surface);
        if (surface == nullptr) {
            continue;
        }
        const RectList drawn = takeDrawn(*surface);
        if (std::find(shown.begin(), shown.end(), hwnd) != shown.end()) {
            markChanged(hwnd, drawn);
        }
    }
}

bool addLayer(std::vector<DisplayLayer>& layers, HWND hwnd, POINT topOrigin) {
    PixelView view;
    if (!hwnd->surface || !pixelsToShow(hwnd->surface, &view)) {
        return false;
    }
    POINT origin = windowScreenOrigin(hwnd);
    layers.push_back(DisplayLayer{view, origin.x - topOrigin.x, origin.y - topOrigin.y});
    return true;
}

// Whether a layer over the window (a button, a dialog) lies in an area shown: where the
// window draws straight into its picture on the screen, the display paints the layer there.
bool coversShownArea(const DisplayLayer& layer, const std::vector<RECT>& areas) {
    return std::any_of(areas.begin(), areas.end(), [&](const RECT& area) {
        return layer.x < area.right && layer.y < area.bottom &&
               layer.x + layer.pixels.width > area.left && layer.y + layer.pixels.height > area.top;
    });
}

}  // namespace

HWND windowNeedingPaint() {
    HWND top = topLevelWindow();
    if (!top || !top->visible) {
        return nullptr;
    }
    if (top->invalid) {
        return top;
    }
    for (HWND child : top->children) {
        if (child->invalid && child->visible) {
            return child;
        }
    }
    return nullptr;
}

void validateWindow(HWND hwnd) {
    hwnd->invalid = false;
    hwnd->invalidRect = RECT{0, 0, 0, 0};
}

void markScreenChanged() {
    if (HWND top = topLevelWindow()) {
        markWholeWindowChanged(top);
    }
}

void markWindowChanged(HWND hwnd) { markWholeWindowChanged(hwnd); }

void presentIfChanged() {
    gatherDrawnAreas();
    RectList changed;
    std::swap(changed, changedArea);
    HWND top = topLevelWindow();
    if (!top || !top->visible) {
        return;
    }
    std::vector<RECT> areas;
    for (RECT area : changed.rects()) {
        if (clipToClient(top, &area)) {
            areas.push_back(area);
        }
    }
    if (areas.empty()) {
        return;
    }
    POINT topOrigin = windowScreenOrigin(top);
    std::vector<DisplayLayer> layers;
    bool overTheWindow = false;
    for (HWND hwnd : shownWindows(top)) {
        if (addLayer(layers, hwnd, topOrigin) && hwnd != top) {
            overTheWindow = overTheWindow || coversShownArea(layers.back(), areas);
        }
    }
    devices().present(layers.data(), static_cast<int>(layers.size()), areas.data(),
                      static_cast<int>(areas.size()));
    if (overTheWindow) {
        pixelsOverwritten(top->surface);
    }
    noteFrameShown();
}

void forgetWindowDc(HWND hwnd) {
    auto it = windowDcs.find(hwnd);
    if (it == windowDcs.end()) {
        return;
    }
    SelectObject(it->second.dc, it->second.previousBitmap);
    DeleteDC(it->second.dc);
    windowDcs.erase(it);
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL /*erase*/) {
    if (!hwnd) {
        hwnd = topLevelWindow();
    }
    if (!isLiveWindow(hwnd) || hwnd->kind == WindowKind::DialogControl) {
        return FALSE;
    }
    RECT area = rect ? *rect : RECT{0, 0, hwnd->width, hwnd->height};
    if (!clipToClient(hwnd, &area)) {
        return TRUE;
    }
    // A window that is not waiting for a repaint has an empty update area.
    joinRect(hwnd->invalidRect, area);
    hwnd->invalid = true;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL /*erase*/) {
    bool invalid = isLiveWindow(hwnd) && hwnd->invalid;
    if (rect) {
        *rect = invalid ? hwnd->invalidRect : RECT{0, 0, 0, 0};
    }
    return invalid ? TRUE : FALSE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    if (!isLiveWindow(hwnd) || !paint) {
        return nullptr;
    }
    paint->fErase = FALSE;
    paint->rcPaint = hwnd->invalid ? hwnd->invalidRect : RECT{0, 0, 0, 0};
    paint->hdc = hwnd->surface ? windowDc(hwnd) : nullptr;
    // A repaint nobody asked for (WM_PAINT sent by hand) has no update area to keep to.
    if (paint->hdc != nullptr && hwnd->invalid && windowDcs[hwnd].holders == 1) {
        DeviceContext* context = liveDC(paint->hdc);
        context->clipped = true;
        context->clip = paint->rcPaint;
    }
    ++hwnd->paintCount;
    validateWindow(hwnd);
    return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (!paint) {
        return FALSE;
    }
    ReleaseDC(hwnd, paint->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    if (!hwnd) {
        HDC dc = CreateCompatibleDC(nullptr);
        screenDcs.insert(dc);
        return dc;
    }
    if (!isLiveWindow(hwnd) || !hwnd->surface) {
        return nullptr;
    }
    return windowDc(hwnd);
}

int ReleaseDC(HWND /*hwnd*/, HDC dc) {
    if (screenDcs.erase(dc)) {
        DeleteDC(dc);
        return 1;
    }
    for (auto it = windowDcs.begin(); it != windowDcs.end(); ++it) {
        if (it->second.dc == dc) {
            if (--it->second.holders == 0) {
                forgetWindowDc(it->first);
            }
            return 1;
        }
    }
    return 0;
}

void clearWindowDcs() {
    for (HDC dc : screenDcs) {
        DeleteDC(dc);
    }
    screenDcs.clear();
    while (!windowDcs.empty()) {
        forgetWindowDc(windowDcs.begin()->first);
    }
    changedArea.clear();
}

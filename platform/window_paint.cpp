// Repaint requests, drawing contexts for windows, and showing the composed screen: the
// window's own surface with its buttons and any open dialogs on top.
#include <algorithm>
#include <map>
#include <set>

#include "platform/gdi.h"
#include "platform/internal/devices.h"
#include "platform/internal/window_internal.h"

namespace {

// One context per window, shared by everyone who holds it at the same time (a bitmap can
// be selected into one context only).
struct WindowDc {
    HDC dc;
    HGDIOBJ previousBitmap;
    int holders;
};
std::map<HWND, WindowDc> windowDcs;
std::set<HDC> screenDcs;
// The part of the top-level window to show again, in its own coordinates.
bool screenChanged = false;
RECT changedArea{};

// Marks a window's area (in that window's coordinates) as to be shown again.
void markChanged(HWND hwnd, RECT area) {
    HWND top = topLevelWindow();
    if (!top) {
        return;
    }
    POINT o = windowScreenOrigin(hwnd);
    POINT t = windowScreenOrigin(top);
    RECT r{area.left + o.x - t.x, area.top + o.y - t.y, area.right + o.x - t.x, area.bottom + o.y - t.y};
    if (!screenChanged) {
        changedArea = r;
        screenChanged = true;
        return;
    }
    changedArea.left = std::min(changedArea.left, r.left);
    changedArea.top = std::min(changedArea.top, r.top);
    changedArea.right = std::max(changedArea.right, r.right);
    changedArea.bottom = std::max(changedArea.bottom, r.bottom);
}

void markWholeWindowChanged(HWND hwnd) { markChanged(hwnd, RECT{0, 0, hwnd->width, hwnd->height}); }

HDC windowDc(HWND hwnd) {
    auto it = windowDcs.find(hwnd);
    if (it != windowDcs.end()) {
        ++it->second.holders;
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

void addLayer(std::vector<DisplayLayer>& layers, HWND hwnd, POINT topOrigin) {
    PixelView view;
    if (!hwnd->surface || !colourPixels(hwnd->surface, &view)) {
        return;
    }
    POINT origin = windowScreenOrigin(hwnd);
    layers.push_back(DisplayLayer{view, origin.x - topOrigin.x, origin.y - topOrigin.y});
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

void presentNow() {
    RECT area = changedArea;
    screenChanged = false;
    HWND top = topLevelWindow();
    if (!top || !top->visible) {
        return;
    }
    POINT topOrigin = windowScreenOrigin(top);
    std::vector<DisplayLayer> layers;
    addLayer(layers, top, topOrigin);
    for (HWND child : top->children) {
        if (child->visible) {
            addLayer(layers, child, topOrigin);
        }
    }
    for (HWND hwnd : liveWindows()) {
        if (hwnd->kind == WindowKind::Dialog && hwnd->visible) {
            addLayer(layers, hwnd, topOrigin);
        }
    }
    devices().present(layers.data(), static_cast<int>(layers.size()), area);
}

void presentIfChanged() {
    // A context still held may be drawn into at any time.
    if (!windowDcs.empty()) {
        markScreenChanged();
    }
    if (screenChanged) {
        presentNow();
    }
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
    if (!hwnd->invalid) {
        hwnd->invalid = true;
        hwnd->invalidRect = area;
    } else {
        RECT& r = hwnd->invalidRect;
        r.left = std::min(r.left, area.left);
        r.top = std::min(r.top, area.top);
        r.right = std::max(r.right, area.right);
        r.bottom = std::max(r.bottom, area.bottom);
    }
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
    // As on the classic desktop, where a repaint is clipped to its update area, only that
    // area is sure to be shown.
    paint->hdc = hwnd->surface ? windowDc(hwnd) : nullptr;
    markChanged(hwnd, paint->rcPaint);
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
    markWholeWindowChanged(hwnd);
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
    screenChanged = false;
}

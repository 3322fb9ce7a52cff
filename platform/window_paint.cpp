// Repaint requests, drawing contexts for windows, and showing the composed screen: the
// window's own surface with its buttons and any open dialogs on top.
#include <algorithm>
#include <map>
#include <set>

#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/headless_state.h"
#include "platform/window_internal.h"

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
bool screenChanged = false;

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

void markScreenChanged() { screenChanged = true; }

void presentNow() {
    screenChanged = false;
    HWND top = topLevelWindow();
    if (isHeadless() || !top || !top->visible) {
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
    displayPresent(layers.data(), static_cast<int>(layers.size()));
}

void presentIfChanged() {
    // A context still held may be drawn into at any time.
    if (screenChanged || !windowDcs.empty()) {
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
    paint->hdc = GetDC(hwnd);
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
    screenChanged = true;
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

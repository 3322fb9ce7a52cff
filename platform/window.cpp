// Window classes, creating and destroying windows, and the registry of live windows.
#include <algorithm>
#include <cstring>
#include <map>
#include <strings.h>

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/internal/bitmap_pixels.h"
#include "platform/internal/devices.h"
#include "platform/internal/dialog_window.h"
#include "platform/internal/logical_display.h"
#include "platform/internal/window_internal.h"

// Keeps the list that owns every live window and carries out the calls that create, show, paint
// and destroy them. A handle is the plain address of a Window, so most calls first check it
// against that list. Creation adopts the window into the list and then asks for its first paint;
// destruction detaches it from timers, messages and capture, and moves it to a waiting list that
// is emptied once no message is being dispatched. The top-level window may borrow the screen's
// pixels, in which case removing a button must make it repaint.
Window::Window() = default;
Window::~Window() = default;

namespace {

// Makes class names that differ only in case the same key, so a class registered as "Main" is
// found as "MAIN".
struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

std::map<std::string, WNDCLASSA, CaseInsensitiveLess> classes;
// Owns the live windows, oldest first. A handle counts as live only while its window is in here.
std::vector<std::unique_ptr<Window>> windows;
// Destroyed windows wait here until no window procedure can still hold them.
std::vector<std::unique_ptr<Window>> destroyed;
HWND topLevel = nullptr;
// Whether the program's window draws straight into its picture on the screen. Buttons and
// dialogs are then shown by painting them over that picture, so what one covered is drawn
// again by the window once it goes.
bool drawsOnScreen = false;

// The program's window is asked to repaint what `hwnd`, a window on top of it, covers.
void uncover(HWND hwnd) {
    if (!drawsOnScreen || !topLevel || hwnd == topLevel) {
        return;
    }
    const POINT o = windowScreenOrigin(hwnd);
    const POINT t = windowScreenOrigin(topLevel);
    // From screen coordinates to the top-level window's own: with that window at (10, 10) and an
    // 80 by 20 button at (100, 50) in it, the button's origin is (110, 60) and the covered area
    // {100, 50, 180, 70}.
    const RECT covered{o.x - t.x, o.y - t.y, o.x - t.x + hwnd->width, o.y - t.y + hwnd->height};
    InvalidateRect(topLevel, &covered, FALSE);
}

bool isButtonClass(const char* name) { return name && strcasecmp(name, "BUTTON") == 0; }

HWND createTopLevel(const WNDCLASSA& wc, const char* title, DWORD style, int x, int y, int width,
                    int height, HINSTANCE instance, void* param) {
    auto window = std::make_unique<Window>();
    window->kind = WindowKind::TopLevel;
    window->proc = wc.lpfnWndProc;
    window->instance = instance ? instance : wc.hInstance;
    window->x = x;
    window->y = y;
    window->width = std::max(width, 1);
    window->height = std::max(height, 1);
    window->style = style;
    window->text = title ? title : "";
    window->surface = CreateCompatibleBitmap(nullptr, window->width, window->height);
    // The window must be in the registry and set as topLevel before the next steps:
    // framebufferReady does nothing without a topLevel, and the procedure may use its handle
    // during WM_CREATE.
    HWND hwnd = adoptWindow(std::move(window));
    topLevel = hwnd;
    devices().openWindow(hwnd->text.c_str(), x, y, hwnd->width, hwnd->height);
    framebufferReady();
    // A procedure that answers -1 refuses the window. It is then destroyed the usual way,
    // WM_DESTROY included, and the caller gets null.
    if (hwnd->proc(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (style & WS_VISIBLE) {
        ShowWindow(hwnd, SW_SHOWNORMAL);
    }
    return hwnd;
}

HWND createButton(DWORD style, int x, int y, int width, int height, HWND parent, UINT_PTR id,
                  HINSTANCE instance, const char* text) {
    auto window = std::make_unique<Window>();
    window->kind = WindowKind::Button;
    window->proc = buttonProc;
    window->instance = instance;
    window->parent = parent;
    window->x = x;
    window->y = y;
    window->width = std::max(width, 0);
    window->height = std::max(height, 0);
    window->style = style;
    window->id = id;
    window->visible = (style & WS_VISIBLE) != 0;
    window->text = text ? text : "";
    // A button may have a width or height of 0, but its bitmap is at least 1 by 1.
    window->surface = CreateCompatibleBitmap(nullptr, std::max(width, 1), std::max(height, 1));
    HWND hwnd = adoptWindow(std::move(window));
    parent->children.push_back(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
    return hwnd;
}

void unlinkFromParent(HWND hwnd) {
    if (!hwnd->parent) {
        return;
    }
    auto& siblings = hwnd->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
}

// Takes a window out of the registry; its memory is kept until collectDestroyedWindows.
void retire(HWND hwnd) {
    // Whatever refers to the window by its handle is dropped first, so that no timer, message or
    // capture reaches it after it has left the registry.
    releaseCapture(hwnd);
    killTimersOf(hwnd);
    dropMessagesFor(hwnd);
    forgetWindowDc(hwnd);
    if (hwnd->surface) {
        DeleteObject(hwnd->surface);
        hwnd->surface = nullptr;
    }
    if (hwnd == topLevel) {
        topLevel = nullptr;
    }
    auto it = std::find_if(windows.begin(), windows.end(),
                           [hwnd](const std::unique_ptr<Window>& w) { return w.get() == hwnd; });
    if (it != windows.end()) {
        // Moving the owner leaves the Window at the same address: isLiveWindow now says false, yet
        // a procedure still running can read its fields.
        destroyed.push_back(std::move(*it));
        windows.erase(it);
    }
}

// Children go before their parent. No WM_DESTROY is sent from here; DestroyWindow does that for
// the top-level window alone.
void destroyTree(HWND hwnd) {
    for (HWND child : std::vector<HWND>(hwnd->children)) {
        destroyTree(child);
    }
    hwnd->children.clear();
    if (hwnd->kind == WindowKind::Dialog) {
        destroyDialogResources(hwnd);
    }
    retire(hwnd);
}

}  // namespace

// Compares addresses without reading through the handle, so it may be asked about a window that is
// long gone.
bool isLiveWindow(HWND hwnd) {
    if (!hwnd) {
        return false;
    }
    return std::any_of(windows.begin(), windows.end(),
                       [hwnd](const std::unique_ptr<Window>& w) { return w.get() == hwnd; });
}

HWND topLevelWindow() { return topLevel; }

// A copy, so a caller can destroy windows while walking through it.
std::vector<HWND> liveWindows() {
    std::vector<HWND> all;
    all.reserve(windows.size());
    for (const auto& w : windows) {
        all.push_back(w.get());
    }
    return all;
}

// Positions are relative to the parent, so they are added up along the chain of parents.
POINT windowScreenOrigin(HWND hwnd) {
    POINT origin{0, 0};
    for (HWND w = hwnd; w; w = w->parent) {
        origin.x += w->x;
        origin.y += w->y;
    }
    return origin;
}

HWND adoptWindow(std::unique_ptr<Window> window) {
    windows.push_back(std::move(window));
    return windows.back().get();
}

void collectDestroyedWindows() {
    // At a depth above 0 a window procedure is still running and may return into code that uses
    // its destroyed window.
    if (dispatchDepth() == 0) {
        destroyed.clear();
    }
}

void resetWindowSystem() {
    for (HWND hwnd : liveWindows()) {
        // The list was copied beforehand, so an entry may have gone with an earlier tree. Windows
        // with a parent are left to that parent's tree.
        if (isLiveWindow(hwnd) && !hwnd->parent) {
            destroyTree(hwnd);
        }
    }
    windows.clear();
    destroyed.clear();
    topLevel = nullptr;
    classes.clear();
    clearTimers();
}

int GetSystemMetrics(int index) {
    if (index == SM_CXSCREEN) {
        return displayPlan().logicalWidth;
    }
    if (index == SM_CYSCREEN) {
        return displayPlan().logicalHeight;
    }
    return 0;
}

BOOL RegisterClassA(const WNDCLASSA* wndClass) {
    if (!wndClass || !wndClass->lpszClassName || !wndClass->lpfnWndProc ||
        isButtonClass(wndClass->lpszClassName)) {
        return FALSE;
    }
    // Registering a name again replaces the earlier class. Windows already made keep the procedure
    // they copied.
    classes[wndClass->lpszClassName] = *wndClass;
    return TRUE;
}

HWND CreateWindowExA(DWORD /*exStyle*/, const char* className, const char* title, DWORD style,
                     int x, int y, int width, int height, HWND parent, UINT_PTR menu,
                     HINSTANCE instance, void* param) {
    if (parent) {
        // Children: the game's owner-drawn buttons; every "BUTTON" is drawn by its owner.
        if (!isLiveWindow(parent) || !(style & WS_CHILD) || !isButtonClass(className)) {
            return nullptr;
        }
        return createButton(style, x, y, width, height, parent, menu, instance, title);
    }
    // A second top-level window is refused while one lives. The null check must come before the
    // lookup, which builds a string from the name.
    if (!className || topLevel) {
        return nullptr;
    }
    auto found = classes.find(className);
    if (found == classes.end()) {
        return nullptr;
    }
    return createTopLevel(found->second, title, style, x, y, width, height, instance, param);
}

void framebufferReady() {
    if (drawsOnScreen || !topLevel) {
        return;
    }
    // One picture of the window instead of two: ours drawn and then copied to the screen's.
    if (std::uint32_t* screen = devices().framebuffer(topLevel->width, topLevel->height)) {
        // If the loan fails, the window goes on drawing into its own bitmap and a later call may
        // try again.
        drawsOnScreen = lendColourPixels(topLevel->surface, screen);
    }
}

void framebufferLost() {
    if (drawsOnScreen && topLevel) {
        // Null ends the loan, so the surface no longer points at the screen's pixels. After this
        // framebufferReady can lend new ones.
        lendColourPixels(topLevel->surface, nullptr);
    }
    drawsOnScreen = false;
}

BOOL DestroyWindow(HWND hwnd) {
    if (!isLiveWindow(hwnd)) {
        return FALSE;
    }
    switch (hwnd->kind) {
        case WindowKind::TopLevel:
            endDialogsOwnedBy(hwnd);
            // Sent while the window is still whole, so the handler can use its handle, its buttons
            // and its surface.
            hwnd->proc(hwnd, WM_DESTROY, 0, 0);
            // The handler may itself have brought the window down; the rest must then not run a
            // second time.
            if (!isLiveWindow(hwnd)) {
                return TRUE;
            }
            devices().closeWindow();
            destroyTree(hwnd);
            break;
        case WindowKind::Button:
            // Asked for first, as the covered area is worked out from the button's size and its
            // chain of parents.
            uncover(hwnd);
            unlinkFromParent(hwnd);
            destroyTree(hwnd);
            markScreenChanged();
            break;
        case WindowKind::Dialog: {
            // The owner repaints what the dialog covered, as after any window that closes.
            HWND owner = hwnd->owner;
            // Copied before the dialog goes, in screen coordinates. For a 100 by 50 dialog at
            // (300, 200) and an owner at (20, 10), the owner's area to repaint becomes {280, 190,
            // 380, 240}.
            RECT covered{hwnd->x, hwnd->y, hwnd->x + hwnd->width, hwnd->y + hwnd->height};
            destroyTree(hwnd);
            if (isLiveWindow(owner)) {
                POINT origin = windowScreenOrigin(owner);
                RECT local{covered.left - origin.x, covered.top - origin.y,
                           covered.right - origin.x, covered.bottom - origin.y};
                InvalidateRect(owner, &local, FALSE);
            }
            markScreenChanged();
            break;
        }
        case WindowKind::DialogControl:
            return FALSE;  // a dialog's controls live as long as the dialog
    }
    return TRUE;
}

// Returns whether the window was visible before, not whether the call worked: showing a hidden
// window gives FALSE. A call that changes nothing asks for no repaint.
BOOL ShowWindow(HWND hwnd, int showCommand) {
    if (!isLiveWindow(hwnd)) {
        return FALSE;
    }
    BOOL wasVisible = hwnd->visible ? TRUE : FALSE;
    bool show = showCommand != 0;  // 0 is the classic SW_HIDE
    if (show == hwnd->visible) {
        return wasVisible;
    }
    if (!show) {
        uncover(hwnd);
    }
    hwnd->visible = show;
    if (hwnd->kind == WindowKind::TopLevel) {
        devices().showWindow(show);
    }
    if (show) {
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    markScreenChanged();
    return wasVisible;
}

BOOL UpdateWindow(HWND hwnd) {
    if (!isLiveWindow(hwnd)) {
        return FALSE;
    }
    // The window is painted first, then its direct children. The list is a copy and each handle is
    // checked again, because a paint handler may destroy windows.
    std::vector<HWND> toPaint{hwnd};
    toPaint.insert(toPaint.end(), hwnd->children.begin(), hwnd->children.end());
    for (HWND w : toPaint) {
        if (isLiveWindow(w) && w->visible && hwnd->visible && w->invalid) {
            MSG paint{w, WM_PAINT, 0, 0};
            DispatchMessageA(&paint);
        }
    }
    return TRUE;
}

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (message == WM_CLOSE) {
        DestroyWindow(hwnd);
    } else if (message == WM_PAINT) {
        // An empty paint still validates the window; otherwise the same repaint would stay due and
        // the message loop would deliver it over and over.
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
    }
    return 0;
}

std::intptr_t GetWindowLongPtrA(HWND hwnd, int index) {
    if (!isLiveWindow(hwnd) || index != GWLP_HINSTANCE) {
        return 0;
    }
    return reinterpret_cast<std::intptr_t>(hwnd->instance);
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    if (!isLiveWindow(hwnd) || !rect) {
        return FALSE;
    }
    // A dialog works out its own client area; for other kinds it is the whole window, starting at
    // (0, 0).
    if (hwnd->kind == WindowKind::Dialog) {
        *rect = dialogClientRect(hwnd);
    } else {
        *rect = RECT{0, 0, hwnd->width, hwnd->height};
    }
    return TRUE;
}

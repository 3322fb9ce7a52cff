// Where mouse and keyboard input goes: to the button held down, else to what lies under
// the pointer; while a modal dialog is open only the dialog gets any. The devices report the
// pointer in real pixels, which are mapped to the logical display here.
#include "platform/internal/logical_display.h"
#include "platform/internal/window_internal.h"
#include "platform/utf8.h"

namespace {

constexpr int VK_F4 = 0x73;

// The right and bottom edges are exclusive: a window at x 10 with width 20 covers 10 to 29, so
// neighbours that touch never both claim a pixel.
bool contains(HWND hwnd, int screenX, int screenY) {
    POINT o = windowScreenOrigin(hwnd);
    return screenX >= o.x && screenY >= o.y && screenX < o.x + hwnd->width &&
           screenY < o.y + hwnd->height;
}

// Buttons are tried last child first, so the later of two overlapping ones wins. A point on any
// other control yields the dialog itself, and one outside yields null.
HWND hitInDialog(HWND dialog, int screenX, int screenY) {
    for (auto it = dialog->children.rbegin(); it != dialog->children.rend(); ++it) {
        HWND control = *it;
        bool clickable = control->itemKind == DialogItemKind::PushButton ||
                         control->itemKind == DialogItemKind::DefaultButton;
        if (clickable && control->visible && contains(control, screenX, screenY)) {
            return control;
        }
    }
    return contains(dialog, screenX, screenY) ? dialog : nullptr;
}

HWND hitTest(int screenX, int screenY) {
    // A null result is final here: a click beside the modal dialog reaches no window instead of
    // falling through to those behind it.
    if (HWND modal = activeModalDialog()) {
        return hitInDialog(modal, screenX, screenY);
    }
    std::vector<HWND> all = liveWindows();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        HWND w = *it;
        if (w->kind == WindowKind::Dialog && w->visible && contains(w, screenX, screenY)) {
            return hitInDialog(w, screenX, screenY);
        }
    }
    HWND top = topLevelWindow();
    if (!top) {
        return nullptr;
    }
    for (auto it = top->children.rbegin(); it != top->children.rend(); ++it) {
        if ((*it)->visible && contains(*it, screenX, screenY)) {
            return *it;
        }
    }
    // No bounds check: whatever no dialog or visible child claims goes to the top-level window.
    return top;
}

// Coordinates are sent relative to the target's origin and may be negative under capture: origin
// (100, 50) and pointer (90, 60) give (-10, 10).
void postMouse(HWND target, UINT message, int screenX, int screenY) {
    POINT o = windowScreenOrigin(target);
    postInput(target, message, 0, pointParam(screenX - o.x, screenY - o.y));
}

HWND keyboardTarget() {
    if (HWND modal = activeModalDialog()) {
        return modal;
    }
    HWND modeless = activeModelessDialog();
    return modeless ? modeless : topLevelWindow();
}

}  // namespace

void routeMouseButton(bool down, int realX, int realY) {
    const POINT at = logicalFromReal(currentPlacement(), POINT{realX, realY});
    // Capture comes before the hit test, so a release still reaches the capturing window after the
    // pointer has left it.
    HWND target = captureWindow();
    if (!target) {
        target = hitTest(at.x, at.y);
    }
    if (target) {
        postMouse(target, down ? WM_LBUTTONDOWN : WM_LBUTTONUP, at.x, at.y);
    }
}

void routeMouseMotion(int realX, int realY) {
    // Motion without a capture is dropped, with no hit test.
    if (HWND target = captureWindow()) {
        const POINT at = logicalFromReal(currentPlacement(), POINT{realX, realY});
        postMouse(target, WM_MOUSEMOVE, at.x, at.y);
    }
}

void routeKeyDown(int virtualKey, bool alt, bool repeated) {
    if (alt && virtualKey == VK_F4) {
        // Repeats are swallowed too, so holding Alt+F4 posts one close request and no WM_KEYDOWN.
        if (!repeated) {
            routeCloseRequest();
        }
        return;
    }
    if (HWND target = keyboardTarget()) {
        postInput(target, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), repeated ? KEY_REPEATED : 0);
    }
}

void routeActivation(bool active) {
    if (HWND top = topLevelWindow()) {
        postInput(top, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
    }
}

void routeText(const std::string& utf8) {
    // Looked up once, so all characters of one text go to the same window.
    HWND target = keyboardTarget();
    forEachCharacter(utf8.data(), utf8.size(), [&](std::size_t, char32_t code) {
        postInput(target, WM_CHAR, static_cast<WPARAM>(code), 0);
    });
}

// Bypasses keyboardTarget: the request goes to the top-level window even while a dialog has the
// keyboard.
void routeCloseRequest() {
    if (HWND top = topLevelWindow()) {
        postInput(top, WM_CLOSE, 0, 0);
    }
}

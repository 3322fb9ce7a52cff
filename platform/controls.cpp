// Owner-drawn push buttons on the main window: they keep their own picture, which their
// parent draws on request, and turn a press and release over them into a command.
#include "platform/controls.h"

#include "platform/gdi.h"
#include "platform/internal/window_internal.h"

namespace {

constexpr WORD BN_CLICKED = 0;

bool pointerOver(HWND hwnd, LPARAM lParam) {
    int x = pointParamX(lParam), y = pointParamY(lParam);
    return x >= 0 && y >= 0 && x < hwnd->width && y < hwnd->height;
}

// Has the parent draw the button into the button's own picture.
void drawButton(HWND hwnd, UINT action) {
    HWND parent = hwnd->parent;
    if (!isLiveWindow(parent)) {
        return;
    }
    HDC dc = GetDC(hwnd);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(hwnd->id);
    item.itemAction = action;
    item.itemState = hwnd->selected ? ODS_SELECTED : 0;
    item.hwndItem = hwnd;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, hwnd->width, hwnd->height};
    SendMessageA(parent, WM_DRAWITEM, hwnd->id, reinterpret_cast<LPARAM>(&item));
    if (isLiveWindow(hwnd)) {
        ReleaseDC(hwnd, dc);
    }
}

}  // namespace

ButtonMouseResult buttonMouse(HWND hwnd, UINT message, LPARAM lParam) {
    ButtonMouseResult result;
    bool wasSelected = hwnd->selected;
    switch (message) {
        case WM_LBUTTONDOWN:
            hwnd->pressed = true;
            hwnd->selected = true;
            setCapture(hwnd);
            break;
        case WM_MOUSEMOVE: hwnd->selected = hwnd->pressed && pointerOver(hwnd, lParam); break;
        case WM_LBUTTONUP:
            result.clicked = hwnd->pressed && pointerOver(hwnd, lParam);
            hwnd->pressed = false;
            hwnd->selected = false;
            releaseCapture(hwnd);
            break;
        default: break;
    }
    result.redraw = wasSelected != hwnd->selected;
    return result;
}

LRESULT buttonProc(HWND hwnd, UINT message, WPARAM /*wParam*/, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        drawButton(hwnd, ODA_DRAWENTIRE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    ButtonMouseResult r = buttonMouse(hwnd, message, lParam);
    if (r.redraw) {
        drawButton(hwnd, ODA_SELECT);
    }
    if (r.clicked && isLiveWindow(hwnd)) {
        // Last: the parent's command handler may destroy this very button.
        HWND parent = hwnd->parent;
        WPARAM command = (static_cast<WPARAM>(BN_CLICKED) << 16) | (hwnd->id & 0xFFFF);
        SendMessageA(parent, WM_COMMAND, command, reinterpret_cast<LPARAM>(hwnd));
    }
    return 0;
}

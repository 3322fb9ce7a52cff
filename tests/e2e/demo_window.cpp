// A small program on the window layer, in the game's own style: the full-screen window,
// two timers, a 640 by 480 hidden screen shown centred (or, after Space, stretched), an
// owner-drawn button and a modal dialog behind which the timers go on. It reports what
// it does on standard output for the end-to-end test that drives it.
#include <cstdio>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

constexpr UINT_PTR buttonId = 200;
constexpr int dialogId = 1;

// The ids 101 and 102 are the ones dialogProc reads the name from and waits for; the count of 4 in
// dialogLayout has to follow this table.
const DialogItem dialogItems[] = {
    {DialogItemKind::Text, -1, "Type a name and press Enter:", 10, 8, 150, 10, true, 0},
    {DialogItemKind::Edit, 101, "", 10, 22, 150, 12, true, 10},
    {DialogItemKind::EtchedFrame, -1, nullptr, 10, 40, 150, 1, true, 0},
    {DialogItemKind::DefaultButton, 102, "OK", 65, 46, 40, 14, true, 0},
};
const DialogTemplate dialogLayout{"Demo dialog", 170, 66, "MS Sans Serif", 8, dialogItems, 4};
const DialogResource dialogs[] = {{dialogId, &dialogLayout}};
const ResourceTable demoResources{nullptr, 0, dialogs, 1};

// Set in main before the window is created, because WM_CREATE already places the button by the
// width.
int screenWidth, screenHeight;
HDC hidden;
HBITMAP hiddenBitmap;
int counter = 0;
int phase = 0;
bool stretched = false;
bool spaceWasDown = false;

// Flushed line by line: into a pipe, standard output is normally held back until its buffer fills,
// and a program waiting for a line would not see it in time.
void report(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

// The right and bottom edges are not painted, so 0 to 4 covers four pixels, and neighbouring
// rectangles can share an edge value.
void fill(HDC dc, int l, int t, int r, int b, COLORREF colour) {
    RECT rect{l, t, r, b};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The hidden screen: grey with a yellow border, and in its top strip the tick counter as
// a colour and a number, and a square that the slow timer turns white and black.
void drawBackground() {
    fill(hidden, 0, 0, 640, 480, RGB(64, 64, 64));
    fill(hidden, 0, 0, 640, 4, RGB(255, 255, 0));
    fill(hidden, 0, 476, 640, 480, RGB(255, 255, 0));
    fill(hidden, 0, 0, 4, 480, RGB(255, 255, 0));
    fill(hidden, 636, 0, 640, 480, RGB(255, 255, 0));
}

void drawHiddenScreen() {
    // The strip is wiped first because the number is drawn with a transparent background; without
    // this the new digits would pile up on the old ones.
    fill(hidden, 20, 20, 260, 60, RGB(64, 64, 64));
    // Red moves by 37 a tick and wraps: counter 6 gives 222, counter 7 gives 259 % 256 = 3.
    // Neighbouring ticks therefore differ in colour, which shows from a single pixel that the
    // timer runs.
    fill(hidden, 20, 20, 120, 60, RGB((counter * 37) % 256, 200, 0));
    fill(hidden, 140, 20, 180, 60, phase ? RGB(255, 255, 255) : RGB(0, 0, 0));
    char text[32];
    std::snprintf(text, sizeof text, "%d", counter);
    SetBkMode(hidden, TRANSPARENT);
    SetTextColor(hidden, RGB(255, 255, 255));
    TextOutA(hidden, 200, 28, text, -1);
}

// Returns 1 for the messages it has dealt with and 0 for the rest. Only the OK command reaches
// EndDialog; a cancel is reported and leaves the dialog open.
INT_PTR dialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        return 1;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == 102) {
        char name[16];
        // The text has to be fetched before EndDialog, while the edit field still exists. The size
        // passed limits the copy to 15 characters and the closing zero.
        GetDlgItemTextA(dlg, 101, name, sizeof name);
        std::printf("name %s\n", name);
        std::fflush(stdout);
        EndDialog(dlg, 0);
        return 1;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        report("cancel ignored");
    }
    return 0;
}

// The part of the window that shows the hidden screen's rectangle.
RECT onWindow(int l, int t, int r, int b) {
    if (stretched) {
        // Left and top round down, right and bottom round up, so pixels partly covered by the
        // strip are included. On a screen 1000 wide, 20 becomes 31 (from 31.25) and 260 becomes
        // 407 (from 406.25).
        return RECT{l * screenWidth / 640, t * screenHeight / 480, (r * screenWidth + 639) / 640,
                    (b * screenHeight + 479) / 480};
    }
    // Centred, the hidden screen is only shifted: on a screen 1024 wide x is 192, so column 20
    // lands at 212.
    int x = (screenWidth - 640) / 2, y = (screenHeight - 480) / 2;
    return RECT{l + x, t + y, r + x, b + y};
}

// A tick changes only the top strip of the hidden screen, so only that is repainted.
void requestTickRepaint(HWND hwnd) {
    RECT strip = onWindow(20, 20, 260, 60);
    InvalidateRect(hwnd, &strip, FALSE);
}

void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT tick = onWindow(20, 20, 260, 60);
    // An exact match with the tick's rectangle means that nothing else needs painting. When more
    // has been invalidated, as after Space or on first showing, the update rectangle is larger and
    // the full paint below runs. The rectangle here and the one in requestTickRepaint must stay
    // the same, or each tick would repaint the whole window.
    bool tickOnly = ps.rcPaint.left == tick.left && ps.rcPaint.top == tick.top &&
                    ps.rcPaint.right == tick.right && ps.rcPaint.bottom == tick.bottom;
    if (stretched) {
        if (tickOnly) {
            StretchBlt(dc, tick.left, tick.top, tick.right - tick.left, tick.bottom - tick.top,
                       hidden, 20, 20, 240, 40, SRCCOPY);
        } else {
            StretchBlt(dc, 0, 0, screenWidth, screenHeight, hidden, 0, 0, 640, 480, SRCCOPY);
        }
    } else if (tickOnly) {
        BitBlt(dc, tick.left, tick.top, 240, 40, hidden, 20, 20, SRCCOPY);
    } else {
        // The surround is painted before the picture is copied over its middle; the tick's branch
        // above leaves both the surround and the border alone.
        fill(dc, 0, 0, screenWidth, screenHeight, RGB(0, 0, 160));
        BitBlt(dc, (screenWidth - 640) / 2, (screenHeight - 480) / 2, 640, 480, hidden, 0, 0,
               SRCCOPY);
    }
    EndPaint(hwnd, &ps);
}

LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            hidden = CreateCompatibleDC(nullptr);
            hiddenBitmap = CreateCompatibleBitmap(nullptr, 640, 480);
            // The bitmap stays selected for the life of the program, so drawing to hidden lands in
            // it. It is filled before the timers start, and the first paint has something to copy.
            SelectObject(hidden, hiddenBitmap);
            drawBackground();
            drawHiddenScreen();
            CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                            screenWidth - 130, 10, 120, 40, hwnd, buttonId,
                            reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE)),
                            nullptr);
            SetTimer(hwnd, 1, 100, nullptr);
            SetTimer(hwnd, 2, 50, nullptr);
            return 0;
        case WM_TIMER:
            if (wParam == 1) {
                phase = !phase;
            } else {
                ++counter;
                bool spaceDown = GetKeyState(VK_SPACE) < 0;
                // Switches only on the change from up to down, so holding Space through many 50 ms
                // ticks toggles once. A negative GetKeyState value means the key is down.
                if (spaceDown && !spaceWasDown) {
                    stretched = !stretched;
                    report(stretched ? "stretched" : "centred");
                    InvalidateRect(hwnd, nullptr, FALSE);
                }
                spaceWasDown = spaceDown;
            }
            // Both timers end here: the slow one has changed the square's phase, the fast one the
            // counter, and both lie within the same strip.
            drawHiddenScreen();
            requestTickRepaint(hwnd);
            return 0;
        case WM_PAINT: paint(hwnd); return 0;
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            bool down = (item->itemState & ODS_SELECTED) != 0;
            fill(item->hDC, 0, 0, item->rcItem.right, item->rcItem.bottom,
                 down ? RGB(200, 0, 0) : RGB(0, 200, 0));
            return 0;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == buttonId) {
                report("dialog open");
                // Returns only once dialogProc has called EndDialog. Until then the dialog runs
                // its own message loop, which still delivers timer and paint messages to this
                // procedure, so it is re-entered while this call waits.
                DialogBoxParamA(&demoResources, dialogId, hwnd, dialogProc, 0);
                report("dialog closed");
            }
            return 0;
        // Makes GetMessageA in main return 0, which ends the loop; the 0 given here becomes the
        // exit code through msg.wParam.
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int main() {
    screenWidth = GetSystemMetrics(SM_CXSCREEN);
    screenHeight = GetSystemMetrics(SM_CYSCREEN);
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = windowProc;
    // The resource table itself serves as the instance handle, the same table that DialogBoxParamA
    // is given to find the dialog.
    wc.hInstance = &demoResources;
    wc.lpszClassName = "DemoWindow";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "DemoWindow", "Demo", WS_POPUP, 0, 0, screenWidth, screenHeight,
                                nullptr, 0, &demoResources, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    std::printf("ready %d %d\n", screenWidth, screenHeight);
    std::fflush(stdout);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The DC goes first, since a bitmap still selected into a DC cannot be deleted.
    DeleteDC(hidden);
    DeleteObject(hiddenBitmap);
    report("bye");
    return static_cast<int>(msg.wParam);
}

// The program's one full-screen window, its messages and message loop, timers, repaint
// requests and drawing onto the window. Everything runs on the program's one thread.
//
// Message priorities follow the classic desktop: posted messages and input first, then a
// repaint when part of the window is invalid, then due timers. GetMessageA blocks while
// nothing is due. A timer has at most one event pending: a period that passes while the
// program is busy yields one event, not several.
#pragma once

#include "platform/wintypes.h"

constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
// A key pressed (wParam its virtual-key code, input.h), and the left mouse button pressed,
// over the window. A key held down sends it again and again, those after the first with
// KEY_REPEATED set in lParam (the classic "key was down before" bit).
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr LPARAM KEY_REPEATED = LPARAM{1} << 30;
// Sent to the program's window when it loses the keyboard focus to another window or is
// minimised (wParam FALSE), and when it gets the focus back (wParam TRUE).
constexpr UINT WM_ACTIVATEAPP = 0x001C;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Class styles and window styles that the game names; only WS_CHILD, WS_VISIBLE and
// BS_OWNERDRAW (controls.h) change behaviour here.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    const void* hIcon;
    const void* hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName;
    const char* lpszClassName;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SW_SHOWNORMAL = 1;
constexpr int GWLP_HINSTANCE = -6;

// Who calls: the program entry, for the scale of the menu. Size of the logical display
// (display.h: the real one unless an enlargement or a window was asked for), read when
// first asked (the test mode sets the real one, see headless.h).
int GetSystemMetrics(int index);

// Who calls: the program entry. Registers a window class by name for CreateWindowExA.
// The system class "BUTTON" is always registered (controls.h).
BOOL RegisterClassA(const WNDCLASSA* wndClass);

// Who calls: the program entry (its window) and the menu buttons. Creates a window. A
// top-level window (no parent) becomes the program's one window:
// a borderless window at (x, y) of the given size, which covers the display when given
// its size; WM_CREATE is sent before this returns. With a parent and WS_CHILD, `menu` is
// the control id (as for "BUTTON" children, controls.h). Only one top-level window exists.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                     int y, int width, int height, HWND parent, UINT_PTR menu, HINSTANCE instance,
                     void* param);

// Who calls: the menu when a game starts (its buttons), and the desktop's close request.
// Destroys a window: a child vanishes from its parent; the top-level window is sent
// WM_DESTROY (closing it from the desktop, or Alt+F4, ends here too via WM_CLOSE).
BOOL DestroyWindow(HWND hwnd);

// Who calls: the program entry, once. The window is created hidden and shown here; any
// show command but 0 (hide) shows it.
BOOL ShowWindow(HWND hwnd, int showCommand);
// Who calls: the program entry. Delivers a pending repaint at once, if part of the window
// is invalid.
BOOL UpdateWindow(HWND hwnd);
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
std::intptr_t GetWindowLongPtrA(HWND hwnd, int index);  // GWLP_HINSTANCE only
BOOL GetClientRect(HWND hwnd, RECT* rect);

// Who calls: the program entry's message loop, and the dialogs' own loops here.
// The message loop. GetMessageA waits (without spinning) for the next message and returns
// 0 for WM_QUIT, else non-zero. TranslateMessage has nothing to do here and returns FALSE.
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
void PostQuitMessage(int exitCode);
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Who calls: the main window (its 100 ms menu timer and 50 ms tick). Periodic timers
// delivering WM_TIMER with wParam = id to the window's procedure. Setting
// an existing id restarts it with the new period. The callback argument must be null.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds, void* callback);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Who calls: every tick that changed the picture, the buttons' hover and choice.
// Repaint requests. The invalid area is kept as one bounding rectangle; `erase` is ignored
// since nothing here erases. rect null means the whole client area.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
// Who calls: the menu's repaint, to tell its animation repaint from a full one.
// The bounding rectangle of the invalid area; returns FALSE (and an empty rectangle) when
// nothing is invalid.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Who calls: the main window's repaint. Within WM_PAINT: BeginPaint gives a context for the window
// and validates the window; EndPaint releases it. Drawing is clipped to the update area, as on the
// classic desktop, but to its bounding rectangle, not to the exact region; and not at all while
// the window's context is also held through GetDC, or when nothing had asked for the repaint.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// Who calls: the get-ready banner (its gradient), a new game (the black around the field),
// the sprite masks (null: the screen). A context for drawing onto a window directly (null: the
// whole screen). What is drawn shows once the current message has been handled. Release it with
// ReleaseDC.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);

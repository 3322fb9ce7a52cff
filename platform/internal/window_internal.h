// Inside the platform layer only: what a window is, and the calls by which the window,
// message, paint, control and dialog modules reach each other.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/window.h"

// Input messages (WM_KEYDOWN and WM_LBUTTONDOWN are in window.h). They carry the mouse and
// the keyboard to the buttons and dialogs that react to them. lParam of the mouse messages
// holds the position in the target's own coordinates, x in the low and y in the high 16
// bits.
constexpr UINT WM_NULL = 0x0000;
// wParam: one typed character's Unicode code point, as a Unicode window gets it (an ANSI
// window gets a byte of its code page instead).
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr int VK_BACK = 0x08;

constexpr LPARAM pointParam(int x, int y) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                               static_cast<std::uint32_t>(x & 0xFFFF));
}
constexpr int pointParamX(LPARAM p) { return static_cast<SHORT>(p & 0xFFFF); }
constexpr int pointParamY(LPARAM p) { return static_cast<SHORT>((p >> 16) & 0xFFFF); }

enum class WindowKind { TopLevel, Button, Dialog, DialogControl };

struct DialogState;  // dialog_window.h

struct Window {
    WindowKind kind = WindowKind::TopLevel;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    Window* parent = nullptr;  // buttons and dialog controls
    Window* owner = nullptr;   // dialogs
    std::vector<Window*> children;
    int x = 0, y = 0;  // relative to the parent; dialogs and the top-level window: screen
    int width = 0, height = 0;
    DWORD style = 0;
    UINT_PTR id = 0;
    bool visible = false;
    std::string text;

    HBITMAP surface = nullptr;  // what the window shows (not for dialog controls)
    bool invalid = false;
    RECT invalidRect{};
    unsigned paintCount = 0;  // BeginPaint calls, to spot a repaint that never validates

    // Buttons (owner-drawn ones and a dialog's push buttons): held down by the mouse,
    // and shown held down while the pointer stays over them.
    bool pressed = false;
    bool selected = false;

    std::unique_ptr<DialogState> dialog;  // dialogs only

    // Dialog controls.
    DialogItemKind itemKind = DialogItemKind::Text;
    int maxChars = 0;  // an edit field's limit in bytes
    int rangeMin = 0, rangeMax = 100, position = 0;

    Window();
    ~Window();
};

// The window registry (window.cpp).
bool isLiveWindow(HWND hwnd);
HWND topLevelWindow();
std::vector<HWND> liveWindows();
// Screen position of a window's top-left corner.
POINT windowScreenOrigin(HWND hwnd);
// Adds a window to the registry; the registry owns it from then on.
HWND adoptWindow(std::unique_ptr<Window> window);
// Frees destroyed windows once no window procedure can still be using them.
void collectDestroyedWindows();

// Message plumbing (message_loop.cpp).
void postInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void dropMessagesFor(HWND hwnd);
// The next message without waiting; false when nothing is pending.
bool takeMessage(MSG* msg);
// Waits (without spinning) until input arrives, the next timer falls due or `limitMs` have
// passed (-1: no limit); false at once when the devices never wait (the test mode). A timer
// due within a tick is waited for without watching input, which is read just before it.
bool waitForInput(long long limitMs = -1);
int dispatchDepth();

// Mouse capture: a button held down gets the mouse until it is released.
void setCapture(HWND hwnd);
void releaseCapture(HWND hwnd);
HWND captureWindow();
void clearMessageQueue();

// Input from the devices (the display or the test mode), routed to windows (input_routing.cpp).
// Mouse positions in real pixels, as the devices' pointer (devices.h).
void routeMouseButton(bool down, int realX, int realY);
void routeMouseMotion(int realX, int realY);
void routeKeyDown(int virtualKey, bool alt, bool repeated);
// The program's window lost the keyboard focus or was minimised (false), or got the focus
// back (true).
void routeActivation(bool active);
void routeText(const std::string& utf8);
void routeCloseRequest();

// The display is about to take back the memory of the window's picture on the screen,
// which the program's window has been drawing into (window.cpp).
void framebufferLost();
// The display has (again) a picture on the screen that the window may draw into: the window
// takes it when it is laid out as its own (window.cpp).
void framebufferReady();

// Painting (window_paint.cpp).
HWND windowNeedingPaint();
void validateWindow(HWND hwnd);
// The whole screen, or one window's area, is to be shown again.
void markScreenChanged();
void markWindowChanged(HWND hwnd);
// Shows what was drawn into the windows on the screen, or uncovered, since it was last
// shown; nothing when nothing was.
void presentIfChanged();
void forgetWindowDc(HWND hwnd);
void clearWindowDcs();

// Timers (timers.cpp).
void killTimersOf(HWND hwnd);
bool takeDueTimer(std::uint64_t nowMs, MSG* msg);
// Milliseconds until the next timer falls due, or -1 when there is none.
long long millisecondsToNextTimer(std::uint64_t nowMs);
// When the next timer falls due (UINT64_MAX when there is none).
std::uint64_t earliestTimerDueMs();
void clearTimers();

// Buttons (controls.cpp).
LRESULT buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The mouse handling shared by owner-drawn buttons and a dialog's push buttons. Returns
// true when the button was clicked (pressed and released over it).
struct ButtonMouseResult {
    bool redraw = false;
    bool clicked = false;
};
ButtonMouseResult buttonMouse(HWND hwnd, UINT message, LPARAM lParam);

// Dialogs (dialog*.cpp).
bool isDialogOrControlOf(HWND hwnd, HWND dialog);
HWND activeModalDialog();
// The latest visible modeless dialog: it has the keyboard while no modal dialog is open.
HWND activeModelessDialog();
void forgetModalDialogs();
void destroyDialogResources(HWND dialog);
void endDialogsOwnedBy(HWND owner);

// Resets the whole window system (the test mode's fresh start).
void resetWindowSystem();

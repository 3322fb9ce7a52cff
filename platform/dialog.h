// Dialogs described in dialog units, drawn in the classic grey 3D look and centred over
// the program's window. A modal dialog runs its own message loop on the program's thread,
// which goes on delivering the main window's timers and repaints, so animations, sound
// and music continue behind it; input reaches only the dialog meanwhile.
//
// A static text is drawn within its control's rectangle and cut off at its edges, as on
// the classic desktop; "\n" in it begins a new line.
//
// Dialog units are measured from the dialog's font ("MS Sans Serif" 8 point maps to a
// sans-serif face here): a horizontal unit is a quarter of the average character width,
// a vertical unit an eighth of the character height.
#pragma once

#include "platform/wintypes.h"

struct MSG;  // window.h

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

enum class DialogItemKind {
    Text,          // static text, left-aligned, wrapped within its box
    CenteredText,  // static text, centred
    // Static text centred on one line at the top of its box; a text too wide for the box
    // is shortened in the middle with "…", keeping as much of its beginning and its end as
    // fits (the classic static text with SS_CENTER and SS_PATHELLIPSIS).
    CenteredLine,
    SunkenText,   // centred static text with a sunken edge
    SunkenBox,    // an empty grey sunken rectangle
    EtchedFrame,  // an etched rectangle; one unit high it is an etched line
    PushButton,
    DefaultButton,  // the button that Enter presses; shown with a dark outline
    Edit,           // single-line edit field with a sunken border
    ProgressBar,    // a bar that fills left to right (PBM_SETRANGE, PBM_SETPOS)
};

struct DialogItem {
    DialogItemKind kind;
    int id;            // control id; -1 for items that need none
    const char* text;  // caption or initial text; may be null
    int x, y, cx, cy;  // in dialog units
    bool visible;      // a hidden default button still takes Enter
    int maxChars;      // Edit: how many bytes of UTF-8 it accepts (0: 255)
};

struct DialogTemplate {
    const char* title;  // null: no caption bar
    int cx, cy;         // size of the client area in dialog units
    const char* fontFace;
    int fontPoints;
    const DialogItem* items;
    int itemCount;
};

// Who calls: the About and name dialogs, the installer. Runs dialog `id` of `instance`
// modally over `owner`; the dialog procedure gets WM_INITDIALOG first, then WM_COMMAND
// with the control id in the low word of wParam for every button pressed. Enter presses
// the default button, Escape sends IDCANCEL (which the procedure may ignore). There is no
// close box. Returns the value given to EndDialog, or -1 if the dialog does not exist.
INT_PTR DialogBoxParamA(HINSTANCE instance, int id, HWND owner, DLGPROC proc, LPARAM param);

// Shows dialog `id` without a loop of its own and returns its handle; the program's own
// message loop serves it. Destroy it with DestroyWindow.
HWND CreateDialogParamA(HINSTANCE instance, int id, HWND owner, DLGPROC proc, LPARAM param);
// For message loops serving a modeless dialog: handles the message if it is meant for the
// dialog and returns TRUE, else FALSE.
BOOL IsDialogMessageA(HWND dialog, MSG* msg);

// Ends a modal dialog once its procedure returns; DialogBoxParamA then returns `result`.
BOOL EndDialog(HWND dialog, INT_PTR result);

HWND GetDlgItem(HWND dialog, int id);
// Copies the control's text, at most size - 1 bytes and a terminating zero, never cutting
// a UTF-8 character in two; returns the number of bytes copied.
UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size);
BOOL SetDlgItemTextA(HWND dialog, int id, const char* text);

constexpr UINT PBM_SETRANGE = 0x0401;  // lParam: low word minimum, high word maximum
constexpr UINT PBM_SETPOS = 0x0402;    // wParam: the position
constexpr UINT PBM_GETPOS = 0x0408;    // returns the position
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

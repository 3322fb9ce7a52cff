// Child controls of the main window: push buttons that draw themselves. Create one with
// CreateWindowExA (window.h) of class "BUTTON", style WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
// the control id as `menu`. A button stays visible over whatever its parent paints.
//
// Whenever a button must be drawn (when created, when invalidated, when the mouse button
// goes down or up on it) its parent receives WM_DRAWITEM with wParam = the control id and
// lParam = a pointer to a DRAWITEMSTRUCT whose hDC draws into the button. A click (mouse
// button pressed and released over the button) sends the parent WM_COMMAND with the
// control id in the low word of wParam.
#pragma once

#include "platform/wintypes.h"

constexpr DWORD BS_OWNERDRAW = 0x0000000B;

constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 1;
constexpr UINT ODA_SELECT = 2;
constexpr UINT ODS_SELECTED = 0x0001;  // the button is held down

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;  // the button's own area: (0, 0, width, height)
    std::uintptr_t itemData;
};

// The About dialog, opened from the menu.
#pragma once

#include "platform/window.h"
// After window.h, whose message record it uses.
#include "platform/dialog.h"

// Shows the dialog modally over hwnd; returns 0 once it is closed.
int about(HWND hwnd);
INT_PTR ShowAbout(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// Inside the platform layer only: a dialog's window, its layout on the screen and its drawing.
#pragma once

#include "platform/dialog.h"
#include "platform/internal/window_internal.h"

struct DialogState {
    DLGPROC proc = nullptr;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    // The dialog's own context: its picture and font stay selected in it.
    HDC dc = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    HFONT font = nullptr;
    HFONT captionFont = nullptr;
    HGDIOBJ previousFont = nullptr;
    int lineHeight = 13;
    RECT client{};  // the client area within the dialog's picture
    bool hasCaption = false;
};

// Makes the dialog window with its controls from the layout, centred over `owner` (or
// the screen), hidden; the caller sends WM_INITDIALOG and shows it.
HWND createDialogWindow(const DialogTemplate& layout, HINSTANCE instance, HWND owner, DLGPROC proc,
                        bool modal);
RECT dialogClientRect(HWND dialog);
HWND dialogEditControl(HWND dialog);

// Draws the whole dialog into its picture.
void drawDialog(HWND dialog);

// Enter: the default button, or IDOK when there is none.
void pressDefaultButton(HWND dialog);
bool dialogStillOpen(HWND dialog);
// Handles messages while the modal dialog is open: the owner's timers and repaints go on,
// input meant for other windows is dropped. Returns once the dialog has ended, or when
// nothing is pending and the devices never wait (the test mode).
void runModalLoop(HWND dialog);

#include "shell/About.h"

#include "resources/dialogs.h"
#include "stage/stage.h"

int about(HWND hwnd) {
    DialogBoxParamA(hGlobalInstance, ABOUT_DIALOG, hwnd, ShowAbout, 0);
    return 0;
}

// Only OK (or Enter, OK being the default button) closes the dialog; Escape's cancel
// command is left unhandled on purpose.
INT_PTR ShowAbout(HWND hDlg, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    if (message == WM_INITDIALOG) {
        return 1;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == ID_ABOUT_OK) {
        EndDialog(hDlg, 0);
        return 1;
    }
    return 0;
}

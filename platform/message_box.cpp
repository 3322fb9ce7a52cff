// The message box as a dialog layout made on the spot.
#include "platform/message_box.h"

#include <algorithm>
#include <cstring>

#include "platform/dialog.h"
#include "platform/window.h"
#include "platform/resources.h"

namespace {

INT_PTR messageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    if (message == WM_INITDIALOG) {
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT /*type*/) {
    const char* shown = text ? text : "";
    // A dialog unit is a quarter of an average character, and the text is kept clear of
    // the edges by a margin of 14 units on either side.
    const int textWidth = std::max(64, static_cast<int>(std::strlen(shown)) * 4 + 8);
    const int width = textWidth + 28;
    const DialogItem items[] = {
        {DialogItemKind::CenteredText, messageBoxText, shown, 14, 12, textWidth, 10, true, 0},
        {DialogItemKind::DefaultButton, IDOK, "OK", (width - 50) / 2, 32, 50, 14, true, 0},
    };
    const DialogTemplate layout{caption ? caption : "", width, 54, "MS Sans Serif", 8, items, 2};
    const DialogResource dialogs[] = {{0, &layout}};
    const ResourceTable table{nullptr, 0, dialogs, 1};
    DialogBoxParamA(&table, 0, owner, messageBoxProc, 0);
    return IDOK;
}

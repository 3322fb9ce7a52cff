// The message box as a dialog layout made on the spot.
#include "platform/message_box.h"

#include <algorithm>
#include <string>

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
    const std::string shown = text ? text : "";
    // A dialog unit is a quarter of an average character, and the text is kept clear of
    // the edges by a margin of 14 units on either side; each line is 8 units high. A line
    // wider than the screen is cut off at the dialog's edge.
    std::size_t longest = 0;
    int lines = 1;
    for (std::size_t start = 0;;) {
        const std::size_t end = shown.find('\n', start);
        longest = std::max(longest, (end == std::string::npos ? shown.size() : end) - start);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
        ++lines;
    }
    const int screenUnits = GetSystemMetrics(SM_CXSCREEN) * 4 / 6 - 40;
    const int textWidth =
        std::clamp(static_cast<int>(longest) * 4 + 8, 64, std::max(64, screenUnits));
    const int width = textWidth + 28;
    const int more = 8 * (lines - 1);
    const DialogItem items[] = {
        {DialogItemKind::CenteredText, messageBoxText, shown.c_str(), 14, 12, textWidth, 10 + more,
         true, 0},
        {DialogItemKind::DefaultButton, IDOK, "OK", (width - 50) / 2, 32 + more, 50, 14, true, 0},
    };
    const DialogTemplate layout{
        caption ? caption : "", width, 54 + more, "MS Sans Serif", 8, items, 2};
    const DialogResource dialogs[] = {{0, &layout}};
    const ResourceTable table{nullptr, 0, dialogs, 1};
    DialogBoxParamA(&table, 0, owner, messageBoxProc, 0);
    return IDOK;
}

// Dialogs: the modal loop, the modeless dialog served by the program's own loop, and what
// the keys and buttons of a dialog do.
#include "platform/dialog.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/internal/devices.h"
#include "platform/internal/dialog_window.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "platform/utf8.h"

namespace {

constexpr WORD BN_CLICKED = 0;

// May still hold dialogs that have ended or been destroyed; activeModalDialog drops those from the
// back.
std::vector<HWND> modalDialogs;  // innermost last

bool isDialog(HWND hwnd) { return isLiveWindow(hwnd) && hwnd->kind == WindowKind::Dialog; }

bool isInputMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_CHAR || message == WM_MOUSEMOVE ||
           message == WM_LBUTTONDOWN || message == WM_LBUTTONUP;
}

// Keys and buttons both report through this one WM_COMMAND form; `control` is null when no button
// stands behind the command. The id is cut to 16 bits, so -1 arrives as 0xFFFF.
void sendCommand(HWND dialog, int id, HWND control) {
    WPARAM command = (static_cast<WPARAM>(BN_CLICKED) << 16) | (static_cast<WPARAM>(id) & 0xFFFF);
    SendMessageA(dialog, WM_COMMAND, command, reinterpret_cast<LPARAM>(control));
}

}  // namespace

// The first default button among the children wins; without one, Enter still sends IDOK. The loop
// is left right after sending, since the handler may destroy the dialog and its children.
void pressDefaultButton(HWND dialog) {
    for (HWND control : dialog->children) {
        if (control->itemKind == DialogItemKind::DefaultButton) {
            sendCommand(dialog, static_cast<int>(control->id), control);
            return;
        }
    }
    sendCommand(dialog, IDOK, nullptr);
}

namespace {

void redraw(HWND dialog) {
    drawDialog(dialog);
    // A modeless dialog is updated while its program is busy in one long handler (the
    // installer's copying), so its changes are shown at once.
    if (!dialog->dialog->modal && dialog->visible) {
        presentIfChanged();
    }
}

// The field's text is UTF-8 and its limit counts bytes: a character that does not fit
// whole is not taken.
void typeInto(HWND dialog, char32_t c) {
    HWND edit = dialogEditControl(dialog);
    // Refuses control characters, surrogates and values beyond Unicode, none of which belong in
    // the UTF-8 text.
    if (!edit || c < 0x20 || (c >= 0x7F && c < 0xA0) || c > 0x10FFFF ||
        (c >= 0xD800 && c <= 0xDFFF)) {
        return;
    }
    const std::string bytes = utf8Encoded(c);
    // With a limit of 10 and 9 bytes present, "e" still fits but the two bytes of "é" do not.
    if (edit->text.size() + bytes.size() <= static_cast<std::size_t>(edit->maxChars)) {
        edit->text += bytes;
        redraw(dialog);
    }
}

void backspace(HWND dialog) {
    HWND edit = dialogEditControl(dialog);
    if (edit && !edit->text.empty()) {
        // Erases from the start of the last character to the end, so a character of several bytes
        // goes as a whole.
        edit->text.erase(lastCharacterStart(edit->text));
        redraw(dialog);
    }
}

INT_PTR callDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DLGPROC proc = dialog->dialog->proc;
    return proc ? proc(dialog, message, wParam, lParam) : 0;
}

// Creates and draws the dialog, then lets its procedure set it up through WM_INITDIALOG while it
// is still hidden. Null means that the template is missing or the dialog was destroyed during that
// message.
HWND openDialog(HINSTANCE instance, int id, HWND owner, DLGPROC proc, LPARAM param, bool modal) {
    const DialogTemplate* layout = FindDialogResource(instance, id);
    if (!layout) {
        return nullptr;
    }
    HWND dialog = createDialogWindow(*layout, instance, owner, proc, modal);
    drawDialog(dialog);
    if (modal) {
        // Listed before WM_INITDIALOG is sent, so a dialog opened by that handler lands above this
        // one.
        modalDialogs.push_back(dialog);
    }
    HWND focus = dialogEditControl(dialog);
    if (!focus && !dialog->children.empty()) {
        focus = dialog->children.front();
    }
    SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), param);
    // The handler may already have destroyed or ended the dialog; then it is not shown.
    if (isLiveWindow(dialog) && !dialog->dialog->ended) {
        dialog->visible = true;
        drawDialog(dialog);
        if (dialogEditControl(dialog)) {
            devices().textInput(true);
        }
    }
    // A dialog that ended during set-up is still returned, so that DialogBoxParamA can fetch its
    // result and destroy it.
    return isLiveWindow(dialog) ? dialog : nullptr;
}

}  // namespace

bool dialogStillOpen(HWND dialog) { return isLiveWindow(dialog) && !dialog->dialog->ended; }

// Runs until the dialog is ended or destroyed, a quit arrives, or waitForInput gives false. In the
// last two cases the dialog may not have ended, and DialogBoxParamA then answers -1.
void runModalLoop(HWND dialog) {
    while (dialogStillOpen(dialog)) {
        // Comes before the wait, so that what the last message changed is on screen while the loop
        // is idle.
        presentIfChanged();
        MSG msg;
        if (!takeMessage(&msg)) {
            if (!waitForInput()) {
                return;
            }
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The program is ending: the dialog ends with it, and the quit goes on to the
            // program's own loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        // Dropping input meant for other windows is what makes the dialog modal; their other
        // messages are still dispatched.
        if (isInputMessage(msg.message) && !isDialogOrControlOf(msg.hwnd, dialog)) {
            continue;
        }
        DispatchMessageA(&msg);
    }
}

// Keys and characters are handled here and, like mouse messages to the dialog's own area, do not
// reach the dialog procedure directly. It sees Enter and Escape as WM_COMMAND.
LRESULT dialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            if (wParam == static_cast<WPARAM>(VK_RETURN)) {
                pressDefaultButton(hwnd);
            } else if (wParam == static_cast<WPARAM>(VK_ESCAPE)) {
                sendCommand(hwnd, IDCANCEL, nullptr);
            } else if (wParam == static_cast<WPARAM>(VK_BACK)) {
                backspace(hwnd);
            }
            return 0;
        case WM_CHAR: typeInto(hwnd, static_cast<char32_t>(wParam)); return 0;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: return 0;
        default: return callDialogProc(hwnd, message, wParam, lParam);
    }
}

LRESULT dialogControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND dialog = hwnd->parent;
    switch (message) {
        case PBM_SETRANGE: {
            // The former range is packed before it is overwritten, minimum in the low word: 0 to
            // 100 gives 0x00640000.
            LRESULT old =
                (static_cast<LRESULT>(hwnd->rangeMax & 0xFFFF) << 16) | (hwnd->rangeMin & 0xFFFF);
            hwnd->rangeMin = LOWORD(static_cast<std::uintptr_t>(lParam));
            hwnd->rangeMax = HIWORD(static_cast<std::uintptr_t>(lParam));
            // std::clamp needs an upper bound no lower than the lower one. A range given as 10 to
            // 5 therefore pins the position to 10.
            hwnd->position = std::clamp(hwnd->position, hwnd->rangeMin,
                                        std::max(hwnd->rangeMin, hwnd->rangeMax));
            redraw(dialog);
            return old;
        }
        case PBM_SETPOS: {
            LRESULT old = hwnd->position;
            // Passing through a signed type keeps a negative position negative, so it is clamped
            // to the minimum and not to the maximum.
            int wanted = static_cast<int>(static_cast<std::intptr_t>(wParam));
            hwnd->position =
                std::clamp(wanted, hwnd->rangeMin, std::max(hwnd->rangeMin, hwnd->rangeMax));
            redraw(dialog);
            return old;
        }
        case PBM_GETPOS: return hwnd->position;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: {
            ButtonMouseResult r = buttonMouse(hwnd, message, lParam);
            if (r.redraw) {
                redraw(dialog);
            }
            // The command goes out after the redraw because its handler may destroy the dialog and
            // this button; neither is touched afterwards.
            if (r.clicked) {
                sendCommand(dialog, static_cast<int>(hwnd->id), hwnd);
            }
            return 0;
        }
        default: return 0;
    }
}

bool isDialogOrControlOf(HWND hwnd, HWND dialog) {
    return hwnd && (hwnd == dialog || hwnd->parent == dialog);
}

// Gives the innermost modal dialog still open, forgetting closed ones on the way. A closed one
// below an open one stays listed until it comes to the back.
HWND activeModalDialog() {
    while (!modalDialogs.empty() && !dialogStillOpen(modalDialogs.back())) {
        modalDialogs.pop_back();
    }
    return modalDialogs.empty() ? nullptr : modalDialogs.back();
}

HWND activeModelessDialog() {
    std::vector<HWND> all = liveWindows();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->kind == WindowKind::Dialog && (*it)->visible && !(*it)->dialog->modal) {
            return *it;
        }
    }
    return nullptr;
}

void endDialogsOwnedBy(HWND owner) {
    for (HWND hwnd : liveWindows()) {
        // Checked again for each entry, since destroying one window may have taken others with it.
        if (!isLiveWindow(hwnd) || hwnd->kind != WindowKind::Dialog || hwnd->owner != owner) {
            continue;
        }
        if (hwnd->dialog->modal) {
            // Only marked as ended: the DialogBoxParamA call that opened it is still running and
            // destroys it after reading the result.
            EndDialog(hwnd, -1);
        } else {
            DestroyWindow(hwnd);
        }
    }
}

void forgetModalDialogs() { modalDialogs.clear(); }

INT_PTR DialogBoxParamA(HINSTANCE instance, int id, HWND owner, DLGPROC proc, LPARAM param) {
    HWND dialog = openDialog(instance, id, owner, proc, param, true);
    if (!dialog) {
        return -1;
    }
    devices().runModalDialog(dialog, id);
    // Stays -1 when the dialog was destroyed by a handler or its loop stopped before EndDialog was
    // called.
    INT_PTR result = -1;
    if (isLiveWindow(dialog)) {
        if (dialog->dialog->ended) {
            result = dialog->dialog->result;
        }
        DestroyWindow(dialog);
    }
    // Removed by value and not from the back, because activeModalDialog may already have dropped
    // it.
    modalDialogs.erase(std::remove(modalDialogs.begin(), modalDialogs.end(), dialog),
                       modalDialogs.end());
    // Text input follows the dialog that is uncovered: it stays on if that one has an edit field
    // and goes off otherwise.
    HWND still = activeModalDialog();
    devices().textInput(still && dialogEditControl(still));
    return result;
}

HWND CreateDialogParamA(HINSTANCE instance, int id, HWND owner, DLGPROC proc, LPARAM param) {
    HWND dialog = openDialog(instance, id, owner, proc, param, false);
    if (dialog) {
        redraw(dialog);
    }
    return dialog;
}

// TRUE means the message has been dispatched here, so the caller's loop must not dispatch it
// again.
BOOL IsDialogMessageA(HWND dialog, MSG* msg) {
    if (!isDialog(dialog) || !msg || !isDialogOrControlOf(msg->hwnd, dialog)) {
        return FALSE;
    }
    DispatchMessageA(msg);
    return TRUE;
}

// Records the result without destroying the window. A modal dialog is destroyed by
// DialogBoxParamA; a modeless one is hidden and lives on until DestroyWindow.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    if (!isDialog(dialog)) {
        return FALSE;
    }
    DialogState& state = *dialog->dialog;
    state.ended = true;
    state.result = result;
    if (!state.modal && dialog->visible) {
        ShowWindow(dialog, 0);
        POINT o = dialog->owner ? windowScreenOrigin(dialog->owner) : POINT{0, 0};
        // The area the dialog covered, in the owner's coordinates: x 300 over an owner whose
        // origin is at 100 gives 200. The owner must repaint it.
        RECT covered{dialog->x - o.x, dialog->y - o.y, dialog->x - o.x + dialog->width,
                     dialog->y - o.y + dialog->height};
        if (dialog->owner) {
            InvalidateRect(dialog->owner, &covered, FALSE);
        }
    }
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
    if (!isDialog(dialog)) {
        return nullptr;
    }
    for (HWND control : dialog->children) {
        if (static_cast<int>(control->id) == id) {
            return control;
        }
    }
    return nullptr;
}

UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size) {
    if (!buffer || size <= 0) {
        return 0;
    }
    HWND control = GetDlgItem(dialog, id);
    // One byte is kept for the terminator and no character is split: with size 3, "aé" yields "a"
    // and 1. An unknown id yields an empty string.
    const std::size_t length =
        control ? wholeCharactersWithin(control->text.data(), control->text.size(),
                                        static_cast<std::size_t>(size - 1))
                : 0;
    if (length > 0) {
        std::memcpy(buffer, control->text.data(), length);
    }
    buffer[length] = '\0';
    return static_cast<UINT>(length);
}

BOOL SetDlgItemTextA(HWND dialog, int id, const char* text) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        return FALSE;
    }
    // Not held to maxChars, unlike typing; after a longer text, typeInto refuses characters until
    // enough is erased.
    control->text = text ? text : "";
    redraw(dialog);
    return TRUE;
}

// A missing control gives 0, which the caller cannot tell from a control's own answer of 0.
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageA(control, message, wParam, lParam) : 0;
}

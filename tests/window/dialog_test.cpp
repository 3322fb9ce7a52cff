// Modal and modeless dialogs in the test mode: keys, buttons, the edit field, the
// progress bar, and the owner's timers going on behind a modal dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "recorder.h"

namespace {

// Runs small dialogs built from static tables and checks what keys, buttons and timers do to them.
// The modal tests go through run, which installs a responder and then blocks in DialogBoxParamA;
// the responder plays the person at the open dialog, while nameProc records commands and the name
// and ends the dialog. The responders capture nothing, so what they learn goes out through static
// variables that the test checks after the dialog has closed. The last test creates a modeless
// dialog instead and talks to it directly.
constexpr int nameDialog = 1;
constexpr int aboutDialog = 2;
constexpr int progressDialog = 3;

// The edit field takes 5 bytes, the last value of its entry. The button has no size and is not
// visible, yet it is the default button that Enter presses.
const DialogItem nameItems[] = {
    {DialogItemKind::Edit, 101, "", 15, 12, 136, 12, true, 5},
    {DialogItemKind::DefaultButton, 102, "", 80, 28, 0, 0, false, 0},
};
const DialogItem aboutItems[] = {
    {DialogItemKind::EtchedFrame, -1, nullptr, 28, 13, 184, 90, true, 0},
    {DialogItemKind::CenteredText, -1, "Grubzilla-Mites", 80, 21, 80, 10, true, 0},
    {DialogItemKind::DefaultButton, 102, "OK", 96, 112, 36, 13, true, 0},
};
const DialogItem progressItems[] = {
    {DialogItemKind::CenteredText, 10, "Installing Files ...", 62, 17, 124, 11, true, 0},
    {DialogItemKind::ProgressBar, 101, nullptr, 34, 39, 172, 14, true, 0},
};
// The last number is the length of the item array and must follow it when items are added or
// removed.
const DialogTemplate nameLayout{nullptr, 167, 36, "MS Sans Serif", 8, nameItems, 2};
const DialogTemplate aboutLayout{"About Grubz-Mites", 240, 129, "MS Sans Serif", 8, aboutItems, 3};
const DialogTemplate progressLayout{nullptr, 240, 71, "MS Sans Serif", 8, progressItems, 2};
const DialogResource dialogs[] = {
    {nameDialog, &nameLayout}, {aboutDialog, &aboutLayout}, {progressDialog, &progressLayout}};
const ResourceTable resources{nullptr, 0, dialogs, 3};

std::vector<UINT> commandsSeen;
std::string nameRead;

// As the game's dialog procedures: OK or the hidden button ends with 0 after reading the
// name; the Escape key's cancel command is left unhandled.
INT_PTR nameProc(HWND dlg, UINT m, WPARAM w, LPARAM) {
    if (m == WM_INITDIALOG) {
        return 1;
    }
    if (m == WM_COMMAND) {
        commandsSeen.push_back(LOWORD(w));
        if (LOWORD(w) == 102) {
            char buffer[50];
            GetDlgItemTextA(dlg, 101, buffer, sizeof buffer);
            nameRead = buffer;
            EndDialog(dlg, 0);
            return 1;
        }
    }
    return 0;
}

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        owner = openTestWindow(1024, 768);
        pumpMessages();
        commandsSeen.clear();
        // A value no test types, so a name that was never read cannot pass for an empty one.
        nameRead = "unset";
    }
    // The responder has to be set first, because the modal call returns only once the dialog is
    // over. A null responder is allowed and leads to the default button.
    INT_PTR run(int id, HeadlessDialogResponder responder) {
        setHeadlessDialogResponder(responder);
        return DialogBoxParamA(&resources, id, owner, nameProc, 0);
    }
    HWND owner = nullptr;
};

TEST_F(Dialogs, EnterPressesTheHiddenDefaultButton) {
    INT_PTR result = run(nameDialog, [](HWND dlg, int) {
        typeHeadlessText(dlg, "Ann");
        pressHeadlessKey(dlg, VK_RETURN);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(commandsSeen, std::vector<UINT>{102});
    EXPECT_EQ(nameRead, "Ann");
}

TEST_F(Dialogs, EscapeSendsCancelWhichTheProcedureMayIgnore) {
    static bool openAfterEscape;
    openAfterEscape = false;
    INT_PTR result = run(aboutDialog, [](HWND dlg, int) {
        pressHeadlessKey(dlg, VK_ESCAPE);
        // Finding the button after Escape proves that the dialog still stands; only the press that
        // follows ends it.
        openAfterEscape = GetDlgItem(dlg, 102) != nullptr;
        pressHeadlessButton(dlg, 102);
    });
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(commandsSeen, (std::vector<UINT>{IDCANCEL, 102}));
    EXPECT_EQ(result, 0);
}

TEST_F(Dialogs, WithoutResponderTheDefaultButtonIsPressed) {
    EXPECT_EQ(run(aboutDialog, nullptr), 0);
    EXPECT_EQ(commandsSeen, std::vector<UINT>{102});
}

TEST_F(Dialogs, LeftOpenItEndsWithMinusOneAndMissingOnesFail) {
    // This responder returns without ending the dialog, which gives -1. An id that is not in the
    // resource table, such as 42, gives -1 as well.
    EXPECT_EQ(run(aboutDialog, [](HWND, int) {}), -1);
    EXPECT_EQ(run(42, nullptr), -1);
}

TEST_F(Dialogs, EditTakesAtMostItsLimitAndTextIsCutToTheBuffer) {
    static char shortCopy[3];
    static UINT copied;
    run(nameDialog, [](HWND dlg, int) {
        typeHeadlessText(dlg, "abcdefgh");
        // The field kept "abcde" of the eight letters. The 3-byte buffer has room for two of them
        // and the terminating zero, and the returned length leaves out the zero.
        copied = GetDlgItemTextA(dlg, 101, shortCopy, sizeof shortCopy);
        pressHeadlessKey(dlg, VK_RETURN);
    });
    EXPECT_EQ(nameRead, "abcde");
    EXPECT_EQ(copied, 2u);
    EXPECT_STREQ(shortCopy, "ab");
}

// What the name field (5 bytes) holds after typing and taking back, and what a buffer of
// the given size gets of it: UTF-8 throughout, whole characters only.
struct TypingCase {
    const char* name;
    std::string typed;
    int backspaces;
    std::string held;
    // The size includes the terminating zero: "a" and an umlaut take 3 bytes, so a buffer of 4
    // holds both, while one of 3 has 2 bytes for text and gets only "a".
    int buffer;
    std::string read;
};
std::vector<TypingCase> typingCases() {
    // The limit counts bytes, with 2 for an umlaut and 3 for a kana. After "abcd" an umlaut would
    // make 6, so it is dropped whole; two kana would make 6 too, so only the first stays.
    return {
        {"umlautFits", "Gr\xC3\xBC", 0, "Gr\xC3\xBC", 50, "Gr\xC3\xBC"},
        {"umlautPastTheLimit", "abcd\xC3\xBC", 0, "abcd", 50, "abcd"},
        {"kanaPastTheLimit", "ab\xC3\xBC\xE3\x83\x9F", 0, "ab\xC3\xBC", 50, "ab\xC3\xBC"},
        {"secondKana", "\xE3\x83\x9F\xE3\x83\x9F", 0, "\xE3\x83\x9F", 50, "\xE3\x83\x9F"},
        {"backspaceTakesTheWholeUmlaut", "a\xC3\xBC", 1, "a", 50, "a"},
        {"backspaceTakesTheWholeKana", "\xE3\x83\x9F", 1, "", 50, ""},
        // A byte that is no UTF-8 comes as its Latin-1 character.
        {"latin1Byte", "a\xFF", 0, "a\xC3\xBF", 50, "a\xC3\xBF"},
        {"bufferCutsBeforeTheUmlaut", "a\xC3\xBC", 0, "a\xC3\xBC", 3, "a"},
        {"bufferHoldsTheUmlaut", "a\xC3\xBC", 0, "a\xC3\xBC", 4, "a\xC3\xBC"},
    };
}

TEST_F(Dialogs, EditHoldsWholeUtf8CharactersWithinItsByteLimit) {
    static const TypingCase* current;
    static std::string held;
    static std::string read;
    for (const TypingCase& c : typingCases()) {
        SCOPED_TRACE(c.name);
        // The pointer stays valid while the dialog runs, as the vector lives until the loop ends
        // and run returns before the next case.
        current = &c;
        run(nameDialog, [](HWND dlg, int) {
            typeHeadlessText(dlg, current->typed.c_str());
            for (int i = 0; i < current->backspaces; ++i) {
                pressHeadlessKey(dlg, 0x08);  // Backspace
            }
            char whole[64];
            // Both reads come before Enter, which closes the dialog and takes the field with it.
            GetDlgItemTextA(dlg, 101, whole, sizeof whole);
            held = whole;
            char part[64];
            GetDlgItemTextA(dlg, 101, part, current->buffer);
            read = part;
            pressHeadlessKey(dlg, VK_RETURN);
        });
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(read, c.read);
    }
}

TEST_F(Dialogs, OwnersTimersAndRepaintsGoOnWhileItIsOpen) {
    static HWND openDialog;
    static int ticksWhileOpen;
    static int paintsWhileOpen;
    openDialog = nullptr;
    ticksWhileOpen = paintsWhileOpen = 0;
    SetTimer(owner, 2, 50, nullptr);
    onMessage = [](HWND h, UINT m, WPARAM, LPARAM) {
        // Ticks and repaints from before the responder has noted its dialog are not counted.
        if (!openDialog) {
            return;
        }
        if (m == WM_TIMER) {
            ++ticksWhileOpen;
            InvalidateRect(h, nullptr, FALSE);
            if (ticksWhileOpen == 2) {
                // Only a second tick ends the dialog, with 5, so the result tells whether the
                // owner's timer ran twice while it was open.
                EndDialog(openDialog, 5);
            }
        } else if (m == WM_PAINT) {
            ++paintsWhileOpen;
        }
    };
    INT_PTR result = run(aboutDialog, [](HWND dlg, int) {
        openDialog = dlg;
        advanceHeadlessMilliseconds(50);  // one tick, then the person waits
    });
    EXPECT_EQ(result, -1);  // nobody ended it during the first tick
    EXPECT_EQ(ticksWhileOpen, 1);
    EXPECT_GE(paintsWhileOpen, 1);

    // The second run needs two ticks: the first is delivered by the pump inside the responder, the
    // second falls due after it, and its handler ends the dialog.
    ticksWhileOpen = 0;
    result = run(aboutDialog, [](HWND dlg, int) {
        openDialog = dlg;
        advanceHeadlessMilliseconds(50);
        pumpMessages();  // not the dialog's loop: the tick must reach the owner anyway
        advanceHeadlessMilliseconds(50);
    });
    EXPECT_EQ(result, 5);
    EXPECT_EQ(ticksWhileOpen, 2);
}

TEST_F(Dialogs, ClosingRepaintsWhatItCovered) {
    run(aboutDialog, nullptr);
    RECT update;
    // Nothing is pumped after the dialog closes, so the area it left invalid is still pending
    // here.
    ASSERT_TRUE(GetUpdateRect(owner, &update, FALSE));
    // Centred over the owner.
    EXPECT_EQ(update.left + update.right, 1024);
    EXPECT_EQ(update.top + update.bottom, 768);
    EXPECT_GT(update.right - update.left, 240);  // dialog units are larger than pixels
}

TEST_F(Dialogs, ModelessProgressDialogIsServedByTheProgramsLoop) {
    static HWND fromInit;
    fromInit = nullptr;
    HWND dlg = CreateDialogParamA(
        &resources, progressDialog, owner,
        [](HWND d, UINT m, WPARAM, LPARAM) -> INT_PTR {
            if (m == WM_INITDIALOG) {
                fromInit = d;
                return 1;
            }
            return 0;
        },
        0);
    ASSERT_NE(dlg, nullptr);
    // WM_INITDIALOG runs inside the creating call, so the procedure has the handle before the
    // caller does.
    EXPECT_EQ(fromInit, dlg);
    // The range is packed with its minimum in the low word and its maximum in the high word, so
    // this sets 0 to 1714. The old range comes back in the same form.
    EXPECT_EQ(SendDlgItemMessageA(dlg, 101, PBM_SETRANGE, 0, static_cast<LPARAM>(1714) << 16),
              static_cast<LRESULT>(100) << 16);  // the previous range: 0 to 100
    SendDlgItemMessageA(dlg, 101, PBM_SETPOS, 1024, 0);
    // Setting a position returns the one before it, so the effect of each call shows in the result
    // of the next: 5000 is seen as 1714 one call later.
    EXPECT_EQ(SendDlgItemMessageA(dlg, 101, PBM_SETPOS, 5000, 0), 1024);
    EXPECT_EQ(SendDlgItemMessageA(dlg, 101, PBM_SETPOS, 0, 0), 1714);  // clamped to the range

    EXPECT_TRUE(SetDlgItemTextA(dlg, 10, "Installing: cn.mid"));
    char text[64];
    GetDlgItemTextA(dlg, 10, text, sizeof text);
    EXPECT_STREQ(text, "Installing: cn.mid");

    // The message is addressed to the dialog, so it is consumed there; the owner's timer message
    // is refused and left for the program's loop to dispatch.
    MSG forDialog{dlg, WM_COMMAND, 0x10000u | 7u, 0};
    MSG forOwner{owner, WM_TIMER, 1, 0};
    EXPECT_TRUE(IsDialogMessageA(dlg, &forDialog));
    EXPECT_FALSE(IsDialogMessageA(dlg, &forOwner));
    // A null dialog takes no message, so a loop may ask even when no dialog is open.
    EXPECT_FALSE(IsDialogMessageA(nullptr, &forOwner));
    EXPECT_TRUE(DestroyWindow(dlg));
    EXPECT_EQ(GetDlgItem(dlg, 10), nullptr);
}

}  // namespace

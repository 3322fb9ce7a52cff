/*
 * Runs the installer, or just its path dialog, without a screen and answers the dialogs it opens.
 * The responder receives only a dialog and its id, so answered leaves the planned answer and a
 * pointer to the result in globals, which respond uses while the run lasts. Runs therefore cannot
 * be nested.
 */
#include "installerrun.h"

#include "platform/headless.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "setup.h"
#include "setupdialogs.h"

namespace {

std::string typedPath;
PathAnswer pathAnswer = PathAnswer::TypeAndEnter;
// Points to a local of answered, so it is cleared before that returns.
InstallerRun* current = nullptr;

std::string fieldText(HWND dialog, int id) {
    char text[1024];
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

void respond(HWND dialog, int dialogId) {
    if (dialogId == 0) {
        // Each further message box overwrites the text, so the last one remains.
        current->message = fieldText(dialog, messageBoxText);
        pressHeadlessKey(dialog, VK_RETURN);
        return;
    }
    current->proposed = fieldText(dialog, pathField);
    if (pathAnswer == PathAnswer::KeepProposal) {
        pressHeadlessKey(dialog, VK_RETURN);
        return;
    }
    // Emptied first, so that the typed path does not join the proposal, which has been read above.
    SetDlgItemTextA(dialog, pathField, "");
    typeHeadlessText(dialog, typedPath.c_str());
    switch (pathAnswer) {
        case PathAnswer::TypeAndEnter: pressHeadlessKey(dialog, VK_RETURN); break;
        case PathAnswer::TypeAndInstall: pressHeadlessButton(dialog, IDOK); break;
        case PathAnswer::Cancel: pressHeadlessButton(dialog, IDCANCEL); break;
        case PathAnswer::Escape: pressHeadlessKey(dialog, VK_ESCAPE); break;
        case PathAnswer::KeepProposal: break;
    }
}

template <typename Run>
InstallerRun answered(const std::string& typed, PathAnswer answer, Run run) {
    InstallerRun result;
    current = &result;
    typedPath = typed;
    pathAnswer = answer;
    startHeadless(1024, 768);
    setHeadlessDialogResponder(respond);
    result.exitCode = run();
    setHeadlessDialogResponder(nullptr);
    current = nullptr;
    return result;
}

}  // namespace

InstallerRun runInstaller(const std::string& typed, PathAnswer answer) {
    return answered(typed, answer, [] { return WinMain(&setupResources, nullptr, "", 5); });
}

InstallerRun askForPath(const std::string& typed, PathAnswer answer) {
    return answered(typed, answer, [] {
        // Clears what an earlier run in the same process may have left.
        installPath[0] = '\0';
        return static_cast<int>(DialogBoxParamA(&setupResources, 1, nullptr, Install, 0));
    });
}

/*
 * Lays out the installer's two dialogs as constant tables: control lists feed the templates, the
 * templates are listed by number, and the resource table that the installer passes as its instance
 * points at that list.
 */
#include "setupdialogs.h"

#include <iterator>

#include "platform/dialog.h"

namespace {

constexpr const char* dialogFont = "MS Sans Serif";
constexpr int dialogFontPoints = 8;

// Enter presses "Install" and Escape "Cancel", as the buttons' ids 1 and 2 say.
constexpr DialogItem pathItems[] = {
    {DialogItemKind::CenteredText, -1,
     "Please select the directory where the GrubzMites files are to be installed.", 38, 4, 164, 20,
     true, 0},
    {DialogItemKind::Text, -1, "Install Path:", 8, 48, 40, 8, true, 0},
    {DialogItemKind::Edit, pathField, "", 48, 45, 152, 13, true, 255},
    {DialogItemKind::DefaultButton, IDOK, "Install", 37, 81, 50, 14, true, 0},
    {DialogItemKind::PushButton, IDCANCEL, "Cancel", 153, 81, 50, 14, true, 0},
};

// The frame and the bar share left edge 34 and width 172, which leaves 34 units free on either
// side of the 240 wide dialog.
constexpr DialogItem progressItems[] = {
    {DialogItemKind::EtchedFrame, -1, nullptr, 34, 12, 172, 17, true, 0},
    // One line inside the frame, a file's name too long for it shortened in the middle.
    {DialogItemKind::CenteredLine, statusText, "Installing Files ...", 62, 17, 124, 11, true, 0},
    {DialogItemKind::ProgressBar, progressBar, nullptr, 34, 39, 172, 14, true, 0},
};

// The item count is taken from the array, so a control added there is counted without a change
// here.
constexpr DialogTemplate pathDialog{nullptr,
                                    240,
                                    112,
                                    dialogFont,
                                    dialogFontPoints,
                                    pathItems,
                                    static_cast<int>(std::size(pathItems))};
constexpr DialogTemplate progressDialog{nullptr,
                                        240,
                                        71,
                                        dialogFont,
                                        dialogFontPoints,
                                        progressItems,
                                        static_cast<int>(std::size(progressItems))};

// These numbers are the ones setup.cpp opens the dialogs by, so both places must change together.
constexpr DialogResource dialogs[] = {
    {1, &pathDialog},
    {2, &progressDialog},
};

}  // namespace

// The table holds pointers into the constants above, and constinit makes the compiler refuse any
// initialization left to run time.
constinit const ResourceTable setupResources{nullptr, 0, dialogs, std::size(dialogs)};

/*
 * Lays out both dialogs as constant data: item arrays feed two templates, and the table at the end
 * pairs each template with its resource number. The templates point at the arrays and the table at
 * the templates, so all of them need static storage. Item ids count within their own dialog, which
 * lets both closing buttons use 102.
 */
#include "resources/dialogs.h"

#include <iterator>

#include "platform/dialog.h"

namespace {

constexpr const char* dialogFont = "MS Sans Serif";
constexpr int dialogFontPoints = 8;

// Asks for the player's name after a high score. Enter presses the hidden default button,
// which is how the dialog is closed.
constexpr DialogItem nameItems[] = {
    {DialogItemKind::Edit, ID_NAME_EDIT, "", 15, 12, 136, 12, true, 49},
    {DialogItemKind::DefaultButton, ID_NAME_DONE, "", 80, 28, 0, 0, false, 0},
};

// The second frame, 1 unit high, is a dividing line halfway down the first: 13 + 90 / 2 = 58.
// Frames and texts carry the id -1; only the button has one to report.
constexpr DialogItem aboutItems[] = {
    {DialogItemKind::EtchedFrame, -1, nullptr, 28, 13, 184, 90, true, 0},
    {DialogItemKind::EtchedFrame, -1, nullptr, 28, 58, 184, 1, true, 0},
    {DialogItemKind::SunkenBox, -1, nullptr, 78, 17, 84, 17, true, 0},
    {DialogItemKind::SunkenText, -1, "Grubzilla-Mites", 80, 21, 80, 10, true, 0},
    {DialogItemKind::CenteredText, -1, "Made by the GrubzMites team", 52, 45, 128, 8, true, 0},
    {DialogItemKind::CenteredText, -1, "Contact:", 100, 60, 32, 9, true, 0},
    {DialogItemKind::CenteredText, -1, "team@grubzmites.example", 60, 72, 108, 8, true, 0},
    {DialogItemKind::CenteredText, -1, "https://grubzmites.example/", 54, 84, 124, 10, true, 0},
    {DialogItemKind::DefaultButton, ID_ABOUT_OK, "OK", 96, 112, 36, 13, true, 0},
};

// The item count is taken from the array, here 2, so adding an item needs no second edit.
constexpr DialogTemplate nameDialog{nullptr,
                                    167,
                                    36,
                                    dialogFont,
                                    dialogFontPoints,
                                    nameItems,
                                    static_cast<int>(std::size(nameItems))};
constexpr DialogTemplate aboutDialog{"About Grubz-Mites",
                                     240,
                                     129,
                                     dialogFont,
                                     dialogFontPoints,
                                     aboutItems,
                                     static_cast<int>(std::size(aboutItems))};

}  // namespace

// constinit guarantees the table is ready before any dynamic initialiser runs.
constinit const DialogResource gameDialogs[2] = {
    {NAME_DIALOG, &nameDialog},
    {ABOUT_DIALOG, &aboutDialog},
};

// The progress dialog's status line with every text the installation shows in it: on one
// line inside its etched frame, and a file's name too long for it shortened in the middle,
// the line's beginning and the name's end kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "installfiles.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/internal/dialog_window.h"
#include "platform/text.h"
#include "setup.h"
#include "setupdialogs.h"
#include "tests/support/dialogtext.h"

namespace {

constexpr COLORREF face = RGB(192, 192, 192);

DrawnPicture blackText(const char* text) { return dialogText(text, 400, RGB(0, 0, 0), face); }

RECT rectOf(HWND control) {
    return RECT{control->x, control->y, control->x + control->width, control->y + control->height};
}

TEST(StatusLine, EveryTextStaysOnOneLineInsideTheFrameAndALongNameKeepsItsEnds) {
    std::vector<std::string> texts = {"Installing Files ..."};
    for (const InstallFile& f : installFiles) {
        texts.push_back(std::string("Installing: ") + f.name);
    }
    texts.push_back("Installation Complete");
    // Of the longest name, what the line keeps: its beginning, the mark, the name's end.
    const std::string longest = "Installing: GrubzMites-Documentation.html";
    const std::vector<DrawnPicture> keptOfTheLongest = {
        blackText("Installing: Grubz"), blackText("\xE2\x80\xA6"), blackText("tion.html")};

    startHeadless(1024, 768);
    HWND dialog = CreateDialogParamA(&setupResources, 2, nullptr, DoInstall, 0);
    ASSERT_NE(dialog, nullptr);
    const RECT frame = rectOf(GetDlgItem(dialog, -1));
    const RECT status = rectOf(GetDlgItem(dialog, statusText));
    const RECT inside{frame.left + 2, frame.top + 2, frame.right - 2, frame.bottom - 2};
    const int line = blackText("Ag").h;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        SetDlgItemTextA(dialog, statusText, text.c_str());
        // The dialog's own context holds its picture.
        const DrawnPicture shown = readBack(dialog->dialog->dc, dialog->width, dialog->height);
        const auto dialogPixel = [&](int x, int y) { return shown.at(x, y); };
        // Between the dialog's edge and the bar, only the frame's lines and the text.
        RECT ink{shown.w, shown.h, -1, -1};
        for (int y = 3; y < frame.bottom + 4; ++y) {
            for (int x = 3; x < shown.w - 3; ++x) {
                const bool frameLine =
                    x >= frame.left && x < frame.right && y >= frame.top && y < frame.bottom &&
                    !(x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom);
                if (!frameLine && shown.at(x, y) != face) {
                    ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                           std::max<LONG>(ink.right, x + 1), std::max<LONG>(ink.bottom, y + 1)};
                }
            }
        }
        ASSERT_LT(ink.left, ink.right);
        EXPECT_GE(ink.left, inside.left);
        EXPECT_LE(ink.right, inside.right);
        EXPECT_GE(ink.top, status.top);
        EXPECT_LE(ink.bottom, std::min<LONG>(inside.bottom, status.top + line));
        if (text == longest) {
            for (const DrawnPicture& part : keptOfTheLongest) {
                EXPECT_TRUE(part.foundIn(dialogPixel, status));
            }
        } else {
            EXPECT_TRUE(blackText(text.c_str()).foundIn(dialogPixel, status)) << "the whole text";
        }
    }
    DestroyWindow(dialog);
    globalhDlg = nullptr;
}

}  // namespace

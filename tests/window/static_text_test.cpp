// Static texts on a dialog's picture: each is drawn within its control's rectangle and cut
// off at its edges, as the classic desktop draws it, and the one-line kind stays on its
// one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/internal/dialog_window.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "recorder.h"
#include "tests/support/dialogtext.h"

namespace {

constexpr COLORREF face = RGB(192, 192, 192);
constexpr int textId = 7;

// The dialog's picture with only the text on it, and where its control lies in it.
struct Shown {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    RECT control{};
    COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    // The bounding box of what is not the dialog's face, inside its raised edge.
    RECT ink() const {
        RECT box{width, height, -1, -1};
        for (int y = 3; y < height - 3; ++y) {
            for (int x = 3; x < width - 3; ++x) {
                if (at(x, y) != face) {
                    box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
                }
            }
        }
        return box;
    }
};

Shown shown(DialogItemKind kind, const std::string& text) {
    HWND owner = openTestWindow(1024, 768);
    const DialogItem items[] = {{kind, textId, text.c_str(), 20, 10, 60, 11, true, 0}};
    const DialogTemplate layout{nullptr, 100, 40, "MS Sans Serif", 8, items, 1};
    const DialogResource dialogs[] = {{1, &layout}};
    const ResourceTable table{nullptr, 0, dialogs, 1};
    HWND dialog = CreateDialogParamA(&table, 1, owner, nullptr, 0);
    Shown s;
    s.width = dialog->width;
    s.height = dialog->height;
    const HWND control = GetDlgItem(dialog, textId);
    s.control =
        RECT{control->x, control->y, control->x + control->width, control->y + control->height};
    // The dialog's own context holds its picture.
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            s.pixels.push_back(GetPixel(dialog->dialog->dc, x, y));
        }
    }
    DestroyWindow(dialog);
    return s;
}

// The height of a line of the dialog's font.
int lineHeight() {
    const LOGFONTA lf = dialogFontRecord();
    HFONT font = CreateFontIndirectA(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, "Ag", 2, &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return size.cy;
}

struct StaticCase {
    const char* name;
    DialogItemKind kind;
    std::string text;
    bool oneLine;  // all of it on the first line
};
void PrintTo(const StaticCase& c, std::ostream* out) { *out << c.text; }

class StaticText : public ::testing::TestWithParam<StaticCase> {};

TEST_P(StaticText, IsDrawnWithinItsControl) {
    const StaticCase& c = GetParam();
    const Shown s = shown(c.kind, c.text);
    const RECT ink = s.ink();
    ASSERT_LT(ink.left, ink.right) << "something is drawn";
    EXPECT_GE(ink.left, s.control.left);
    EXPECT_GE(ink.top, s.control.top);
    EXPECT_LE(ink.right, s.control.right);
    EXPECT_LE(ink.bottom, s.control.bottom);
    if (c.oneLine) {
        EXPECT_LE(ink.bottom, s.control.top + lineHeight());
    }
}

const std::string wrapping = "a text that wraps onto more lines than its box has room for";
const std::string oneWord = "Installing:GrubzMites-Documentation.html";
const std::string longName = "Installing: GrubzMites-Documentation.html";

INSTANTIATE_TEST_SUITE_P(
    Kinds, StaticText,
    ::testing::Values(
        StaticCase{"wrappedLines", DialogItemKind::Text, wrapping, false},
        StaticCase{"centredWrappedLines", DialogItemKind::CenteredText, wrapping, false},
        StaticCase{"wordWiderThanTheBox", DialogItemKind::Text, oneWord, false},
        StaticCase{"centredWordWiderThanTheBox", DialogItemKind::CenteredText, oneWord, false},
        StaticCase{"newlines", DialogItemKind::CenteredText, "first\nsecond\nthird", false},
        StaticCase{"oneLineShortened", DialogItemKind::CenteredLine, longName, true},
        StaticCase{"oneLineWordShortened", DialogItemKind::CenteredLine, oneWord, true},
        StaticCase{"oneLineFits", DialogItemKind::CenteredLine, "Done", true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

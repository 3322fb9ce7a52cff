// Drawing a dialog in the classic grey 3D look: a raised frame, an optional dark blue
// caption, and its texts, edges, buttons, edit field and progress bar.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/internal/dialog_window.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/utf8.h"

namespace {

constexpr COLORREF faceColour = RGB(192, 192, 192);
constexpr COLORREF highlightColour = RGB(255, 255, 255);
constexpr COLORREF shadowColour = RGB(128, 128, 128);
constexpr COLORREF darkColour = RGB(0, 0, 0);
constexpr COLORREF captionColour = RGB(0, 0, 128);
constexpr COLORREF barColour = RGB(0, 0, 128);

void fill(HDC dc, RECT r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// One ring of an edge: the colour of its top and left sides, then of its bottom and right.
void ring(HDC dc, RECT r, COLORREF topLeft, COLORREF bottomRight) {
    fill(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

RECT inset(RECT r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

void raised(HDC dc, RECT r) {
    ring(dc, r, highlightColour, darkColour);
    ring(dc, inset(r, 1), faceColour, shadowColour);
}

void sunkenDeep(HDC dc, RECT r) {
    ring(dc, r, shadowColour, highlightColour);
    ring(dc, inset(r, 1), darkColour, faceColour);
}

void etched(HDC dc, RECT r) {
    if (r.bottom - r.top <= 3) {
        fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, shadowColour);
        fill(dc, RECT{r.left, r.top + 1, r.right, r.top + 2}, highlightColour);
        return;
    }
    ring(dc, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, shadowColour, shadowColour);
    ring(dc, RECT{r.left + 1, r.top + 1, r.right, r.bottom}, highlightColour, highlightColour);
}

int textWidth(HDC dc, const std::string& s) {
    SIZE size{};
    GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &size);
    return size.cx;
}

// Breaks the text into lines at its newlines, and each into lines that fit the width at
// spaces where it can.
std::vector<std::string> wrap(HDC dc, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t newline = text.find('\n', start);
        const std::string paragraph = text.substr(start, newline - start);
        std::string line;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            std::size_t end = paragraph.find(' ', i);
            std::string word =
                paragraph.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? paragraph.size() : end + 1;
            std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && textWidth(dc, candidate) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        lines.push_back(line);
        if (newline == std::string::npos) {
            return lines;
        }
        start = newline + 1;
    }
}

// A static text as the classic desktop draws one: lines wrapped within the box, each drawn
// no further than the box, the last one cut off at its bottom.
void wrappedText(HDC dc, RECT r, const std::string& text, bool centred, int lineHeight) {
    int y = r.top;
    for (const std::string& line : wrap(dc, text, r.right - r.left)) {
        if (y >= r.bottom) {
            break;
        }
        RECT within{r.left, y, r.right, r.bottom};
        DrawTextA(dc, line.c_str(), static_cast<int>(line.size()), &within,
                  centred ? DT_CENTER : DT_LEFT);
        y += lineHeight;
    }
}

// The text as it fits the width on one line: whole, or as many of its first and its last
// characters as fit with "…" between them, the end getting the odd one.
std::string shortenedInTheMiddle(HDC dc, const std::string& text, int width) {
    if (textWidth(dc, text) <= width) {
        return text;
    }
    std::vector<std::size_t> starts;  // where each character begins
    forEachCharacter(text.data(), text.size(),
                     [&](std::size_t start, char32_t) { starts.push_back(start); });
    const std::string ellipsis = "\xE2\x80\xA6";
    auto keeping = [&](std::size_t kept) {
        const std::size_t head = kept / 2;     // characters kept at the beginning
        const std::size_t tail = kept - head;  // and at the end
        return text.substr(0, starts[head]) + ellipsis +
               (tail == 0 ? std::string() : text.substr(starts[starts.size() - tail]));
    };
    // Keeping one more character keeps all the others too, so the width only grows with
    // `kept`: the most that fit are found by halving. None kept is taken even if too wide.
    std::size_t fits = 0;
    std::size_t tooMany = starts.size();
    while (tooMany - fits > 1) {
        const std::size_t kept = fits + (tooMany - fits) / 2;
        (textWidth(dc, keeping(kept)) <= width ? fits : tooMany) = kept;
    }
    return keeping(fits);
}

void centredLine(HDC dc, RECT r, const std::string& text) {
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void pushButton(HDC dc, HWND control, RECT r) {
    if (control->itemKind == DialogItemKind::DefaultButton) {
        ring(dc, r, darkColour, darkColour);
        r = inset(r, 1);
    }
    fill(dc, r, faceColour);
    if (control->selected) {
        ring(dc, r, shadowColour, shadowColour);
        r.left += 1;
        r.top += 1;
        r.right += 1;
        r.bottom += 1;
    } else {
        raised(dc, r);
    }
    centredLine(dc, r, control->text);
}

void editField(HDC dc, HWND control, RECT r, int lineHeight) {
    sunkenDeep(dc, r);
    RECT inner = inset(r, 2);
    fill(dc, inner, highlightColour);
    // Show the end of a text too long for the field, where the caret is.
    int room = inner.right - inner.left - 4;
    std::string shown = control->text;
    while (!shown.empty() && textWidth(dc, shown) > room) {
        char32_t code = 0;
        shown.erase(
            0, static_cast<std::size_t>(utf8Character(
                   reinterpret_cast<const unsigned char*>(shown.data()), shown.size(), &code)));
    }
    int x = inner.left + 1;
    int y = inner.top + (inner.bottom - inner.top - lineHeight) / 2;
    TextOutA(dc, x, y, shown.c_str(), static_cast<int>(shown.size()));
    int caretX = x + textWidth(dc, shown);
    fill(dc, RECT{caretX, inner.top + 1, caretX + 1, inner.bottom - 1}, darkColour);
}

void progressBar(HDC dc, HWND control, RECT r) {
    ring(dc, r, shadowColour, highlightColour);
    RECT inner = inset(r, 2);
    int span = control->rangeMax - control->rangeMin;
    int width = inner.right - inner.left;
    if (span <= 0 || width <= 0) {
        return;
    }
    long long done = static_cast<long long>(control->position - control->rangeMin) * width / span;
    int filled = static_cast<int>(std::clamp<long long>(done, 0, width));
    int block = std::max<int>(2, (inner.bottom - inner.top) * 2 / 3);
    for (int x = inner.left; x < inner.left + filled; x += block + 2) {
        fill(dc, RECT{x, inner.top, std::min<int>(x + block, inner.right), inner.bottom},
             barColour);
    }
}

void drawControl(HDC dc, HWND control, int lineHeight) {
    if (!control->visible) {
        return;
    }
    RECT r{control->x, control->y, control->x + control->width, control->y + control->height};
    switch (control->itemKind) {
        case DialogItemKind::Text: wrappedText(dc, r, control->text, false, lineHeight); break;
        case DialogItemKind::CenteredText:
            wrappedText(dc, r, control->text, true, lineHeight);
            break;
        case DialogItemKind::CenteredLine: {
            const std::string shown = shortenedInTheMiddle(dc, control->text, r.right - r.left);
            DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &r, DT_CENTER);
            break;
        }
        case DialogItemKind::SunkenText:
            ring(dc, r, shadowColour, highlightColour);
            centredLine(dc, r, control->text);
            break;
        case DialogItemKind::SunkenBox: ring(dc, r, shadowColour, highlightColour); break;
        case DialogItemKind::EtchedFrame: etched(dc, r); break;
        case DialogItemKind::PushButton:
        case DialogItemKind::DefaultButton: pushButton(dc, control, r); break;
        case DialogItemKind::Edit: editField(dc, control, r, lineHeight); break;
        case DialogItemKind::ProgressBar: progressBar(dc, control, r); break;
    }
}

}  // namespace

void drawDialog(HWND dialog) {
    DialogState& state = *dialog->dialog;
    HDC dc = state.dc;
    if (!dc) {
        return;
    }
    RECT whole{0, 0, dialog->width, dialog->height};
    fill(dc, whole, faceColour);
    raised(dc, whole);
    SetBkMode(dc, TRANSPARENT);
    if (state.hasCaption) {
        RECT bar{3, 3, dialog->width - 3, state.client.top - 1};
        fill(dc, bar, captionColour);
        if (state.captionFont) {
            SelectObject(dc, state.captionFont);
        }
        SetTextColor(dc, highlightColour);
        RECT title{bar.left + 3, bar.top, bar.right, bar.bottom};
        DrawTextA(dc, dialog->text.c_str(), static_cast<int>(dialog->text.size()), &title,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (state.font) {
            SelectObject(dc, state.font);
        }
    }
    SetTextColor(dc, darkColour);
    for (HWND control : dialog->children) {
        drawControl(dc, control, state.lineHeight);
    }
    markWindowChanged(dialog);
}

// Pictures drawn in the test's own process with the platform's drawing, to be found pixel
// for pixel in a dialog's picture or a screenshot: above all a line of text as a dialog
// draws it.
#pragma once

#include <cstring>
#include <vector>

#include "platform/gdi.h"
#include "platform/text.h"

// The dialogs' font: "MS Sans Serif" at 8 points on a screen of 96 dots an inch.
inline LOGFONTA dialogFontRecord(LONG weight = 400) {
    LOGFONTA lf{};
    lf.lfHeight = -11;
    lf.lfWeight = weight;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    return lf;
}

struct DrawnPicture {
    int w = 0, h = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }

    // Whether it is found whole anywhere in the area of a picture read through `other`
    // (a COLORREF for x, y).
    template <typename Other>
    bool foundIn(Other other, RECT area) const {
        for (int y = area.top; y + h <= area.bottom; ++y) {
            for (int x = area.left; x + w <= area.right; ++x) {
                bool same = true;
                for (int j = 0; j < h && same; ++j) {
                    for (int i = 0; i < w && same; ++i) {
                        same = other(x + i, y + j) == at(i, j);
                    }
                }
                if (same) {
                    return true;
                }
            }
        }
        return false;
    }
};

inline DrawnPicture readBack(HDC dc, int w, int h) {
    DrawnPicture p{w, h, {}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            p.pixels.push_back(GetPixel(dc, x, y));
        }
    }
    return p;
}

// One line of text as a dialog draws it: the dialog's face at the dialog's size (bold for
// a caption), in `ink` on `paper`, cut to the text's own cell.
inline DrawnPicture dialogText(const char* text, LONG weight, COLORREF ink, COLORREF paper) {
    const LOGFONTA lf = dialogFontRecord(weight);
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text, -1, &size);
    HBITMAP picture = CreateCompatibleBitmap(nullptr, size.cx, size.cy);
    HGDIOBJ oldPicture = SelectObject(dc, picture);
    HBRUSH brush = CreateSolidBrush(paper);
    RECT all{0, 0, size.cx, size.cy};
    FillRect(dc, &all, brush);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);
    TextOutA(dc, 0, 0, text, -1);
    DrawnPicture p = readBack(dc, size.cx, size.cy);
    SelectObject(dc, oldPicture);
    SelectObject(dc, oldFont);
    DeleteObject(picture);
    DeleteObject(font);
    DeleteObject(brush);
    DeleteDC(dc);
    return p;
}

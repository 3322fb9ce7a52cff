#include "media/bitmap.h"

#include "platform/window.h"

HBITMAP CreateTransMask(HBITMAP hbmpSrc, COLORREF rgbTransparent) {
    // A picture that failed to load has no mask either.
    BITMAP bm{};
    if (GetObjectA(hbmpSrc, sizeof(bm), &bm) == 0) {
        return nullptr;
    }

    HDC screen = GetDC(nullptr);
    HDC hdcSprite = CreateCompatibleDC(screen);
    HDC hdcMask = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);

    HGDIOBJ oldSprite = SelectObject(hdcSprite, hbmpSrc);
    HBITMAP hbmpMask = CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(hdcMask, hbmpMask);

    // Colour to one bit: pixels equal to the sprite context's background colour become 1.
    SetBkColor(hdcSprite, rgbTransparent);
    BitBlt(hdcMask, 0, 0, bm.bmWidth, bm.bmHeight, hdcSprite, 0, 0, SRCCOPY);

    // One bit back to colour: 1 becomes black, 0 white; ANDed in, the transparent pixels
    // turn black and the opaque ones keep their colour.
    SetBkColor(hdcSprite, RGB(0, 0, 0));
    SetTextColor(hdcSprite, RGB(255, 255, 255));
    BitBlt(hdcSprite, 0, 0, bm.bmWidth, bm.bmHeight, hdcMask, 0, 0, SRCAND);

    SelectObject(hdcMask, oldMask);
    SelectObject(hdcSprite, oldSprite);
    DeleteDC(hdcMask);
    DeleteDC(hdcSprite);
    return hbmpMask;
}

void BitBltT(HDC hdc, HDC hdcSrc, HBITMAP hbmpSrc, HBITMAP hbmpMsk, int x, int y, int cx, int cy,
             int sx, int sy) {
    if (hbmpSrc == nullptr || hbmpMsk == nullptr) {
        return;
    }
    // One pass with the result of the two: where the mask is 1 the destination ANDed with
    // white and ORed with the sprite, where it is 0 the sprite alone.
    HGDIOBJ oldSrc = SelectObject(hdcSrc, hbmpSrc);
    MaskBlt(hdc, x, y, cx, cy, hdcSrc, sx, sy, hbmpMsk, sx, sy, MAKEROP4(SRCPAINT, SRCCOPY));
    SelectObject(hdcSrc, oldSrc);
}

void StretchBltT(HDC hdc, HDC hdcSrc, HBITMAP hbmpSrc, HBITMAP hbmpMsk, int x, int y, int cx,
                 int cy, int sx, int sy, int scx, int scy) {
    // A sprite that failed to load draws nothing, rather than whatever the scratch context
    // still holds from the sprite before.
    if (hbmpSrc == nullptr || hbmpMsk == nullptr) {
        return;
    }
    // The two passes: the mask ANDed in (transparent places keep the destination, opaque
    // ones turn black), then the sprite ORed over it.
    HDC hdcMask = CreateCompatibleDC(hdc);
    HGDIOBJ oldSrc = SelectObject(hdcSrc, hbmpSrc);
    HGDIOBJ oldMask = SelectObject(hdcMask, hbmpMsk);
    COLORREF tc = SetTextColor(hdc, RGB(0, 0, 0));
    COLORREF bc = SetBkColor(hdc, RGB(255, 255, 255));

    StretchBlt(hdc, x, y, cx, cy, hdcMask, sx, sy, scx, scy, SRCAND);
    StretchBlt(hdc, x, y, cx, cy, hdcSrc, sx, sy, scx, scy, SRCPAINT);

    SelectObject(hdcSrc, oldSrc);
    SelectObject(hdcMask, oldMask);
    SetTextColor(hdc, tc);
    SetBkColor(hdc, bc);
    DeleteDC(hdcMask);
}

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

namespace {

// The two passes shared by both copies: the mask ANDed in (transparent places keep the
// destination, opaque ones turn black), then the sprite ORed over it.
template <typename Copy>
void maskedCopy(HDC hdc, HDC hdcSrc, HBITMAP hbmpSrc, HBITMAP hbmpMsk, Copy copy) {
    // A sprite that failed to load draws nothing, rather than whatever the scratch
    // context still holds from the sprite before.
    if (hbmpSrc == nullptr || hbmpMsk == nullptr) {
        return;
    }
    HDC hdcMask = CreateCompatibleDC(hdc);
    HGDIOBJ oldSrc = SelectObject(hdcSrc, hbmpSrc);
    HGDIOBJ oldMask = SelectObject(hdcMask, hbmpMsk);
    COLORREF tc = SetTextColor(hdc, RGB(0, 0, 0));
    COLORREF bc = SetBkColor(hdc, RGB(255, 255, 255));

    copy(hdcMask, SRCAND);
    copy(hdcSrc, SRCPAINT);

    SelectObject(hdcSrc, oldSrc);
    SelectObject(hdcMask, oldMask);
    SetTextColor(hdc, tc);
    SetBkColor(hdc, bc);
    DeleteDC(hdcMask);
}

}  // namespace

void BitBltT(HDC hdc, HDC hdcSrc, HBITMAP hbmpSrc, HBITMAP hbmpMsk, int x, int y, int cx, int cy,
             int sx, int sy) {
    maskedCopy(hdc, hdcSrc, hbmpSrc, hbmpMsk,
               [&](HDC from, DWORD rop) { BitBlt(hdc, x, y, cx, cy, from, sx, sy, rop); });
}

void StretchBltT(HDC hdc, HDC hdcSrc, HBITMAP hbmpSrc, HBITMAP hbmpMsk, int x, int y, int cx,
                 int cy, int sx, int sy, int scx, int scy) {
    maskedCopy(hdc, hdcSrc, hbmpSrc, hbmpMsk, [&](HDC from, DWORD rop) {
        StretchBlt(hdc, x, y, cx, cy, from, sx, sy, scx, scy, rop);
    });
}

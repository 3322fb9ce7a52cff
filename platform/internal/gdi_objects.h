// Inside the platform layer only: what the drawing handles point at. Bitmaps, brushes,
// pens and fonts are drawing objects; a device context holds one of each kind selected,
// plus its colours and background mode. Every live object and context is registered, so
// a stale or foreign handle is refused instead of being followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi.h"
#include "platform/internal/rect_list.h"

enum class GdiKind { Bitmap, Brush, Pen, Font };

struct GdiObject {
    explicit GdiObject(GdiKind k) : kind(k) {}
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    virtual ~GdiObject() = default;

    GdiKind kind;
    // Stock objects are shared by every new context and are never deleted.
    bool stock = false;
    // How many contexts have the object selected; a selected object cannot be deleted.
    int selections = 0;
};

// Where each row of a bitmap holds pixels other than one colour: begin and end columns
// (end exclusive) of its spans, ascending; in a colour bitmap short gaps of that colour are
// bridged, a one-bit bitmap's spans are exact. Made
// when a copy first asks for it and again after the bitmap has been drawn into.
struct RowSpans {
    std::vector<int> rowStart;  // row y's spans are edges[rowStart[y] .. rowStart[y + 1])
    std::vector<int> edges;     // begin, end, begin, end, ...
    // The columns from the leftmost span of any row to the rightmost (left >= right: none).
    int left = 0;
    int right = 0;
    bool stale = true;
};

// A colour bitmap's pixels: its own memory, or memory the display lends it (the window's
// picture on the screen, which is then drawn into directly instead of copied there).
struct ColourPixels {
    std::vector<std::uint32_t> own;
    std::uint32_t* lent = nullptr;
    std::uint32_t* data() { return lent != nullptr ? lent : own.data(); }
    const std::uint32_t* data() const { return lent != nullptr ? lent : own.data(); }
    std::uint32_t& operator[](std::size_t i) { return data()[i]; }
    std::uint32_t operator[](std::size_t i) const { return data()[i]; }
};

// For a sprite drawn through a mask read `dx` columns and `dy` rows on from it (MaskBlt): the
// columns of each sprite row from the first pixel such a copy changes to the last (where the
// mask is black or the sprite is not), as begin and end, begin >= end for none. Made for the
// sprite and the mask of the versions kept, since the game draws the same few dozen sprites
// every frame. Each row's columns lie within the sprite.
struct ChangingColumns {
    std::uint64_t maskSerial;
    int dx;
    int dy;
    std::uint64_t spriteVersion;
    std::uint64_t maskVersion;
    std::vector<int> edges;
    // The columns and rows (right and bottom exclusive) that a copy of the whole sprite changes.
    RECT bounds;
};

// A colour bitmap keeps 0x00RRGGBB pixels (the top byte always 0); a one-bit bitmap keeps
// one byte per pixel, 0 (black) or 1 (white), so that copies never have to pick bits out
// of bytes.
struct BitmapObject : GdiObject {
    BitmapObject(int w, int h, bool isMono);

    int width;
    int height;
    bool mono;
    ColourPixels colour;
    std::vector<std::uint8_t> bits;
    // The one context the bitmap is selected into (stock bitmaps: any number).
    DeviceContext* selectedIn = nullptr;
    // The pixels that are not black and those that are not white: an OR with black and an
    // AND with white change nothing, so those copies visit only these spans.
    RowSpans notBlack;
    RowSpans notWhite;
    // A one-bit bitmap's bits as colour words, 0 for 0 and all ones for 1, for a mask that
    // colour pixels are ANDed with (MaskBlt); made from the bits of version `wideVersion` - 1,
    // 0 while never made.
    std::vector<std::uint32_t> wideBits;
    std::uint64_t wideVersion = 0;
    // A colour bitmap's changing columns through the masks it has been drawn with lately.
    std::vector<ChangingColumns> changingColumns;
    // What has been drawn since the display last took it (window surfaces).
    RectList drawn;
    // The bounds of what has changed since a magnifying copy last read the bitmap, so that
    // the copy made again compares only that part (gdi_magnify.cpp).
    RECT changedSinceMagnified{0, 0, 0, 0};
    // What has been drawn since StartDrawnList, while `listing`, in the order drawn.
    bool listing = false;
    std::vector<RECT> listed;
    // One number for each bitmap there ever was, and a count of the changes to its pixels
    // (drawing, writing through a view, lending): a copy that remembers both can tell
    // whether the pixels it left are still there.
    std::uint64_t serial;
    std::uint64_t version = 0;
};

// Every drawing call reports the rectangle it wrote, already clipped to the bitmap (right
// and bottom exclusive): the spans are made again before the next copy from it, the
// rectangle joins the drawn area and the bitmap's version moves on.
void noteDrawn(BitmapObject& bitmap, int left, int top, int right, int bottom);
// The bitmap's pixels changed other than by drawing: the spans are made again and the
// version moves on, but nothing counts as drawn.
void notePixelsChanged(BitmapObject& bitmap);
// Widens `into` to hold `area` as well; an empty rectangle on either side adds nothing.
// A window's update area grows this way.
void joinRect(RECT& into, const RECT& area);

// Source pixels of a copy within one bitmap are read from a snapshot, so that overlapping
// rectangles copy what was there before.
template <typename T>
const T* sourceSnapshot(const BitmapObject& bitmap, const T* pixels, bool overlaps) {
    if (!overlaps) {
        return pixels;
    }
    static std::vector<T> snapshot;
    snapshot.assign(pixels, pixels + static_cast<std::size_t>(bitmap.width) *
                                         static_cast<std::size_t>(bitmap.height));
    return snapshot.data();
}
// What has been drawn since the last call, which starts anew; empty when nothing was drawn.
RectList takeDrawn(BitmapObject& bitmap);
// The bitmap's spans of pixels that are not black (`white` false) or not white (true),
// made afresh if it was drawn into since they were last made.
const RowSpans& inkSpans(BitmapObject& bitmap, bool white);

struct BrushObject : GdiObject {
    explicit BrushObject(COLORREF c) : GdiObject(GdiKind::Brush), color(c) {}
    COLORREF color;
};

struct PenObject : GdiObject {
    PenObject(int w, COLORREF c) : GdiObject(GdiKind::Pen), width(w), color(c) {}
    int width;
    COLORREF color;
};

struct FontFace;  // text_glyphs.h

struct FontObject : GdiObject {
    // face null: the default face, found when text is first drawn with it.
    explicit FontObject(FontFace* f) : GdiObject(GdiKind::Font), face(f) {}
    FontFace* face;  // owned by the font cache, shared by equal requests
};

struct DeviceContext {
    BitmapObject* bitmap;
    BrushObject* brush;
    PenObject* pen;
    FontObject* font;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    // During a window's repaint, its update area: as on the classic desktop, drawing there
    // changes nothing outside it, so repainting a small part does not redraw the rest.
    bool clipped = false;
    RECT clip{0, 0, 0, 0};
};

// Fills [left, right) x [top, bottom) with one colour, as far as it lies within `area` (a
// part of the bitmap); rectangle fills, pens and text backgrounds all come here.
void fillWithin(BitmapObject& bitmap, const RECT& area, int left, int top, int right, int bottom,
                COLORREF color);

// The part of the context's bitmap that drawing may change: the whole bitmap, or the clip
// rectangle cut down to it. Every drawing call keeps inside it.
RECT drawableArea(const DeviceContext& dc);

// Registers a new object so that handles to it are accepted; returns it.
GdiObject* registerGdiObject(GdiObject* obj);
// The stock font every new context starts with (its face is the default one).
FontObject* stockFont();

// The live object behind a handle, or null when the handle is null, stale or of another kind.
BitmapObject* liveBitmap(HGDIOBJ obj);
FontObject* liveFont(HGDIOBJ obj);
BrushObject* liveBrush(HGDIOBJ obj);
// The live context behind a handle, or null.
DeviceContext* liveDC(HDC dc);

// 0x00BBGGRR to the pixel layout 0x00RRGGBB and back.
constexpr std::uint32_t pixelFromColorref(COLORREF c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF colorrefFromPixel(std::uint32_t p) {
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}
// A colour drawn into a one-bit bitmap becomes whichever of black and white is nearer.
constexpr std::uint8_t monoFromColorref(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c) >= 383 ? 1 : 0;
}

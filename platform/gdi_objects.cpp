// Drawing objects and memory device contexts: making, selecting, deleting, colours and
// single pixels.
#include "platform/internal/gdi_objects.h"

#include <malloc.h>

#include <algorithm>
#include <cstring>

#include "platform/internal/bitmap_pixels.h"
#include "platform/internal/live_handles.h"

namespace {

// Never freed: they live as long as the program, and a leak checker sees every object the
// game keeps (or forgets) as still reachable.
LiveHandles<GdiObject>& liveObjects() {
    static auto* live = new LiveHandles<GdiObject>();
    return *live;
}
// Contexts have a set of their own, apart from the drawing objects: liveDC looks here and
// liveObject in the other.
LiveHandles<DeviceContext>& liveContexts() {
    static auto* live = new LiveHandles<DeviceContext>();
    return *live;
}

// Marks the object as stock before registering it. The mark makes DeleteObject leave it alone and
// lets a stock bitmap sit in several contexts at once. The callers keep the result in a function
// static, so each stock object is made once, on first use.
template <typename T>
T* makeStock(T* made) {
    made->stock = true;
    registerGdiObject(made);
    return made;
}

// A new context starts with these selected, as the classic desktop gives every context
// its stock bitmap, pen, brush and font.
BitmapObject* stockBitmap() {
    // One pixel, one bit deep: until another bitmap is selected, a new context can draw at (0, 0)
    // and nowhere else.
    static BitmapObject* bitmap = makeStock(new BitmapObject(1, 1, true));
    return bitmap;
}
PenObject* stockPen() {
    static PenObject* pen = makeStock(new PenObject(1, RGB(0, 0, 0)));
    return pen;
}
BrushObject* stockBrush() {
    static BrushObject* brush = makeStock(new BrushObject(RGB(255, 255, 255)));
    return brush;
}

// Every handle from a caller goes through this lookup before its fields are read; one whose object
// has been deleted gives null.
GdiObject* liveObject(HGDIOBJ obj) { return liveObjects().has(obj) ? obj : nullptr; }

// The cast relies on the kind check before it, so T and the kind passed in must belong together.
template <typename T>
T* liveOfKind(HGDIOBJ obj, GdiKind kind) {
    GdiObject* found = liveObject(obj);
    return found != nullptr && found->kind == kind ? static_cast<T*>(found) : nullptr;
}

// Puts `next` into the slot and returns what was there; the selection counts follow.
template <typename T>
T* swapSelection(T*& slot, T* next) {
    // The slot must already be filled, which CreateCompatibleDC sees to with the stock objects.
    // Selecting what is already selected leaves its count as it was: 1 goes down to 0 and back to
    // 1.
    T* previous = slot;
    previous->selections -= 1;
    next->selections += 1;
    slot = next;
    return previous;
}

// A bitmap that is not stock can be selected in one context at a time. If another context holds
// it, the answer is null and nothing has changed; selecting it again where it already is succeeds.
HGDIOBJ selectBitmap(DeviceContext* dc, BitmapObject* bitmap) {
    if (!bitmap->stock && bitmap->selectedIn != nullptr && bitmap->selectedIn != dc) {
        return nullptr;
    }
    BitmapObject* previous = swapSelection(dc->bitmap, bitmap);
    // The old bitmap is released before the new one is claimed. When both are the same bitmap, the
    // other order would leave selectedIn null although the bitmap is still selected.
    if (!previous->stock) {
        previous->selectedIn = nullptr;
    }
    if (!bitmap->stock) {
        bitmap->selectedIn = dc;
    }
    return previous;
}

// The context's bitmap when (x, y) lies where it may draw, else null: as on the classic
// desktop, a pixel outside a repaint's update area can be neither read nor set.
BitmapObject* bitmapAt(HDC dc, int x, int y) {
    DeviceContext* context = liveDC(dc);
    if (context == nullptr) {
        return nullptr;
    }
    const RECT area = drawableArea(*context);
    // Right and bottom are exclusive: in an area 10 wide starting at 0, x = 9 passes and x = 10
    // does not. Since drawableArea never reaches beyond the bitmap, a point that passes is also a
    // valid one for pixelIndex.
    if (x < area.left || y < area.top || x >= area.right || y >= area.bottom) {
        return nullptr;
    }
    return context->bitmap;
}

// Rows follow each other without padding: in a bitmap 10 wide, (3, 2) is at 2 * 10 + 3 = 23.
// Coordinates must already be checked, as a negative one would turn into a huge index.
std::size_t pixelIndex(const BitmapObject* bitmap, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap->width) +
           static_cast<std::size_t>(x);
}

}  // namespace

// Only one of the two stores is filled: a byte per pixel in bits for a one-bit bitmap, a 32-bit
// word per pixel in colour.own otherwise. Both start at zero, which is black. The sizes must be
// positive; the two creating functions check that before coming here.
BitmapObject::BitmapObject(int w, int h, bool isMono)
    : GdiObject(GdiKind::Bitmap), width(w), height(h), mono(isMono) {
    static std::uint64_t bitmapsMade = 0;
    // Numbers start at 1 and are not given out again, so they tell two bitmaps apart even when the
    // second is allocated at the address of a deleted first.
    serial = ++bitmapsMade;
    const auto count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (mono) {
        bits.assign(count, 0);
    } else {
        colour.own.assign(count, 0);
    }
}

// An object has to pass through here before its handle is given out; otherwise SelectObject and
// DeleteObject would not find it and would fail.
GdiObject* registerGdiObject(GdiObject* obj) {
    liveObjects().add(obj);
    return obj;
}

FontObject* stockFont() {
    static FontObject* font = makeStock(new FontObject(nullptr));
    return font;
}

// These three give null for a handle of another kind just as for a dead one, so callers need a
// single check.
BitmapObject* liveBitmap(HGDIOBJ obj) { return liveOfKind<BitmapObject>(obj, GdiKind::Bitmap); }
FontObject* liveFont(HGDIOBJ obj) { return liveOfKind<FontObject>(obj, GdiKind::Font); }
BrushObject* liveBrush(HGDIOBJ obj) { return liveOfKind<BrushObject>(obj, GdiKind::Brush); }

DeviceContext* liveDC(HDC dc) { return liveContexts().has(dc) ? dc : nullptr; }

// The bitmap's bounds cut down to the clip, if there is one. When they do not meet, the result is
// inverted rather than zero: a bitmap 100 wide with a clip from 150 to 200 gives left 150 and
// right 100. Callers must treat left >= right or top >= bottom as nothing to draw.
RECT drawableArea(const DeviceContext& dc) {
    RECT area{0, 0, dc.bitmap->width, dc.bitmap->height};
    if (dc.clipped) {
        area.left = std::max(area.left, dc.clip.left);
        area.top = std::max(area.top, dc.clip.top);
        area.right = std::min(area.right, dc.clip.right);
        area.bottom = std::min(area.bottom, dc.clip.bottom);
    }
    return area;
}

HDC CreateCompatibleDC(HDC /*reference*/) {
    auto* dc = new DeviceContext{stockBitmap(), stockBrush(), stockPen(), stockFont()};
    // Counted by hand, because swapSelection needs a previous object to count down. DeleteDC takes
    // the same four counts back.
    dc->bitmap->selections += 1;
    dc->brush->selections += 1;
    dc->pen->selections += 1;
    dc->font->selections += 1;
    liveContexts().add(dc);
    return dc;
}

BOOL DeleteDC(HDC dc) {
    DeviceContext* context = liveDC(dc);
    if (context == nullptr) {
        return FALSE;
    }
    // Going through selectBitmap clears selectedIn on the caller's bitmap. Otherwise it would keep
    // pointing at the freed context, and the bitmap could not be selected anywhere else. The first
    // count taken back below is then the stock bitmap's.
    selectBitmap(context, stockBitmap());
    context->bitmap->selections -= 1;
    context->brush->selections -= 1;
    context->pen->selections -= 1;
    context->font->selections -= 1;
    liveContexts().remove(context);
    delete context;
    return TRUE;
}

// The result is a 32-bit colour bitmap, all black, whatever the reference context holds.
HBITMAP CreateCompatibleBitmap(HDC /*reference*/, int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    return registerGdiObject(new BitmapObject(width, height, false));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    // Only single-plane bitmaps of 1 or 32 bits per pixel can be stored.
    if (width <= 0 || height <= 0 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) {
        return nullptr;
    }
    auto* bitmap = new BitmapObject(width, height, bitsPerPixel == 1);
    if (bits != nullptr) {
        const auto* bytes = static_cast<const unsigned char*>(bits);
        const std::size_t w = static_cast<std::size_t>(width);
        if (bitmap->mono) {
            // One-bit source rows are padded to whole 16-bit words: 16 pixels take 2 bytes, 17
            // take 4.
            const std::size_t rowBytes = (w + 15) / 16 * 2;
            for (int y = 0; y < height; ++y) {
                const unsigned char* row = bytes + static_cast<std::size_t>(y) * rowBytes;
                for (std::size_t x = 0; x < w; ++x) {
                    // The leftmost pixel is the highest bit of its byte: x = 10 is read from byte
                    // 1, shifted right by 7 - 2 = 5. Each bit becomes a byte of 0 or 1.
                    bitmap->bits[static_cast<std::size_t>(y) * w + x] =
                        static_cast<std::uint8_t>((row[x / 8] >> (7 - x % 8)) & 1);
                }
            }
        } else {
            // 32-bit rows have no padding, so the picture is read as one run. The fourth byte is
            // dropped to keep the top byte zero, since inkSpans compares whole words with
            // 0x00FFFFFF to find white.
            for (std::size_t i = 0; i < w * static_cast<std::size_t>(height); ++i) {
                const unsigned char* p = bytes + i * 4;
                // Blue, green, red, unused: a 0x00RRGGBB word stored little-endian.
                bitmap->colour[i] = static_cast<std::uint32_t>(p[0]) |
                                    (static_cast<std::uint32_t>(p[1]) << 8) |
                                    (static_cast<std::uint32_t>(p[2]) << 16);
            }
        }
    }
    return registerGdiObject(bitmap);
}

// Only bitmaps are described; any other kind, a null buffer or one smaller than BITMAP gives 0 and
// writes nothing.
int GetObjectA(HGDIOBJ obj, int bufferSize, void* buffer) {
    BitmapObject* bitmap = liveBitmap(obj);
    if (bitmap == nullptr || buffer == nullptr || bufferSize < static_cast<int>(sizeof(BITMAP))) {
        return 0;
    }
    BITMAP info{};
    info.bmType = 0;
    info.bmWidth = bitmap->width;
    info.bmHeight = bitmap->height;
    // This is the row size of the format CreateBitmap reads, not of the storage here: a one-bit
    // bitmap 17 wide reports 4 bytes, though it keeps 17 per row.
    info.bmWidthBytes = bitmap->mono ? (bitmap->width + 15) / 16 * 2 : bitmap->width * 4;
    info.bmPlanes = 1;
    info.bmBitsPixel = bitmap->mono ? 1 : 32;
    info.bmBits = nullptr;
    std::memcpy(buffer, &info, sizeof(info));
    return static_cast<int>(sizeof(info));
}

// Returns what was selected before, so that the caller can put it back. Null means a dead handle
// or a bitmap held by another context, and the selection is unchanged.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj) {
    DeviceContext* context = liveDC(dc);
    GdiObject* object = liveObject(obj);
    if (context == nullptr || object == nullptr) {
        return nullptr;
    }
    switch (object->kind) {
        case GdiKind::Bitmap: return selectBitmap(context, static_cast<BitmapObject*>(object));
        case GdiKind::Brush:
            return swapSelection(context->brush, static_cast<BrushObject*>(object));
        case GdiKind::Pen: return swapSelection(context->pen, static_cast<PenObject*>(object));
        case GdiKind::Font: return swapSelection(context->font, static_cast<FontObject*>(object));
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ obj) {
    GdiObject* object = liveObject(obj);
    if (object == nullptr) {
        return FALSE;
    }
    // Reported as deleted but kept, because other contexts share it.
    if (object->stock) {
        return TRUE;
    }
    // A selected object is refused, or the context would be left pointing at freed memory. The
    // caller has to select something else first.
    if (object->selections > 0) {
        return FALSE;
    }
    liveObjects().remove(object);
    delete object;
    return TRUE;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    DeviceContext* context = liveDC(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    const COLORREF previous = context->textColor;
    // Without the top byte a stored colour can never equal CLR_INVALID, which callers get for a
    // dead context.
    context->textColor = color & 0x00FFFFFF;
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    DeviceContext* context = liveDC(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    const COLORREF previous = context->bkColor;
    context->bkColor = color & 0x00FFFFFF;
    return previous;
}

// Zero stands for failure, as neither valid mode has that value; an unknown mode leaves the
// current one in place.
int SetBkMode(HDC dc, int mode) {
    DeviceContext* context = liveDC(dc);
    if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    const int previous = context->bkMode;
    context->bkMode = mode;
    return previous;
}

COLORREF GetTextColor(HDC dc) {
    DeviceContext* context = liveDC(dc);
    return context != nullptr ? context->textColor : CLR_INVALID;
}

COLORREF GetBkColor(HDC dc) {
    DeviceContext* context = liveDC(dc);
    return context != nullptr ? context->bkColor : CLR_INVALID;
}

int GetBkMode(HDC dc) {
    DeviceContext* context = liveDC(dc);
    return context != nullptr ? context->bkMode : 0;
}

// The object stays selected and belongs to whoever made it; the caller only borrows the handle.
HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    DeviceContext* context = liveDC(dc);
    if (context == nullptr) {
        return nullptr;
    }
    switch (type) {
        case OBJ_PEN: return context->pen;
        case OBJ_BRUSH: return context->brush;
        case OBJ_FONT: return context->font;
        case OBJ_BITMAP: return context->bitmap;
        default: return nullptr;
    }
}

COLORREF GetPixel(HDC dc, int x, int y) {
    const BitmapObject* bitmap = bitmapAt(dc, x, y);
    if (bitmap == nullptr) {
        return CLR_INVALID;
    }
    const std::size_t i = pixelIndex(bitmap, x, y);
    if (bitmap->mono) {
        return bitmap->bits[i] != 0 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    return colorrefFromPixel(bitmap->colour[i]);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    BitmapObject* bitmap = bitmapAt(dc, x, y);
    if (bitmap == nullptr) {
        return CLR_INVALID;
    }
    const std::size_t i = pixelIndex(bitmap, x, y);
    // A rectangle of one pixel, right and bottom exclusive: (5, 7) is noted as 5, 7, 6, 8. Without
    // the note, inkSpans would go on using spans found before this pixel changed.
    noteDrawn(*bitmap, x, y, x + 1, y + 1);
    if (bitmap->mono) {
        bitmap->bits[i] = monoFromColorref(color);
        // The colour that was stored is returned, which may differ from the one asked for: a
        // one-bit bitmap holds only black or white.
        return bitmap->bits[i] != 0 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    bitmap->colour[i] = pixelFromColorref(color);
    return color & 0x00FFFFFF;
}

// The change is noted once, when the view is given out. Someone who keeps the view and writes
// later must call pixelsOverwritten, and must fetch a new view after lendColourPixels, which moves
// the pixels.
bool colourPixels(HBITMAP handle, PixelView* view) {
    BitmapObject* bitmap = liveBitmap(handle);
    if (bitmap == nullptr || bitmap->mono || view == nullptr) {
        return false;
    }
    // Whoever holds the view may write through it.
    notePixelsChanged(*bitmap);
    *view = PixelView{bitmap->colour.data(), bitmap->width, bitmap->height, bitmap->width};
    return true;
}

// The same view as colourPixels gives, but with no change noted, so it is for reading only.
bool pixelsToShow(HBITMAP handle, PixelView* view) {
    BitmapObject* bitmap = liveBitmap(handle);
    if (bitmap == nullptr || bitmap->mono || view == nullptr) {
        return false;
    }
    *view = PixelView{bitmap->colour.data(), bitmap->width, bitmap->height, bitmap->width};
    return true;
}

void pixelsOverwritten(HBITMAP handle) {
    if (BitmapObject* bitmap = liveBitmap(handle)) {
        notePixelsChanged(*bitmap);
    }
}

// With memory, moves the pixels there; it must have room for width * height words and stay valid
// until the pixels are taken back. With null, takes them back.
bool lendColourPixels(HBITMAP handle, std::uint32_t* memory) {
    BitmapObject* bitmap = liveBitmap(handle);
    if (bitmap == nullptr || bitmap->mono) {
        return false;
    }
    notePixelsChanged(*bitmap);
    ColourPixels& pixels = bitmap->colour;
    const std::size_t count =
        static_cast<std::size_t>(bitmap->width) * static_cast<std::size_t>(bitmap->height);
    if (memory != nullptr) {
        // Copied while the old storage still exists; only then is it released, with shrink_to_fit
        // because clear alone keeps the capacity.
        std::copy_n(pixels.data(), count, memory);
        pixels.own.clear();
        pixels.own.shrink_to_fit();
        // The window's own picture is megabytes, which the allocator would otherwise keep
        // unused for the rest of the run.
        malloc_trim(0);
        pixels.lent = memory;
    } else if (pixels.lent != nullptr) {
        // The lender's memory is read here for the last time, so it may be freed only after this
        // call.
        pixels.own.assign(pixels.lent, pixels.lent + count);
        pixels.lent = nullptr;
    }
    return true;
}

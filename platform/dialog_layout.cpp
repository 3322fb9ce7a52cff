// Turning a dialog layout in dialog units into a window with controls in pixels. The
// units come from the dialog's font, as on the classic desktop: a horizontal unit is a
// quarter of the font's average character width, a vertical unit an eighth of its height.
#include <algorithm>
#include <cstring>

#include "platform/internal/dialog_window.h"
#include "platform/gdi.h"
#include "platform/text.h"

// Builds a dialog as one window with child controls, its own memory device context and a bitmap to
// draw on, and later releases the drawing resources. The font must be selected before it is
// measured, because the resulting base units size the client area, the line height and every
// control. Controls are stored in window coordinates, so the client area's corner, which lies
// inside the border and below the caption, is added to their positions.
LRESULT dialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT dialogControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

constexpr int borderPixels = 3;
constexpr int screenDpi = 96;

HFONT makeFont(const DialogTemplate& layout, LONG weight) {
    LOGFONTA lf{};
    int points = layout.fontPoints > 0 ? layout.fontPoints : 8;
    // A negative height asks for the character height without internal leading. Adding 36, half of
    // 72, rounds to nearest: 8 points give (768 + 36) / 72 = 11 pixels.
    lf.lfHeight = -((points * screenDpi + 36) / 72);
    lf.lfWeight = weight;
    const char* face = layout.fontFace ? layout.fontFace : "MS Sans Serif";
    // The structure starts zeroed and its last byte is never written, so a long face name is cut
    // but still terminated.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

struct BaseUnits {
    int x = 6, y = 13;  // the classic values of the 8-point system font
};

// If measuring fails or yields nothing, the default units stay, so later sizes never rest on zero.
BaseUnits measureBaseUnits(HDC dc) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{};
    BaseUnits units;
    if (GetTextExtentPoint32A(dc, letters, 52, &size) && size.cx > 0 && size.cy > 0) {
        // The width of 52 letters divided by 26 is twice the average, which is then halved with
        // rounding: 338 pixels give 13, then 7.
        units.x = (size.cx / 26 + 1) / 2;
        units.y = size.cy;
    }
    return units;
}

// Half the divisor is added to round to nearest: 7 units at base 6 give (42 + 2) / 4 = 11 pixels.
int horizontalPixels(int units, const BaseUnits& base) { return (units * base.x + 2) / 4; }
int verticalPixels(int units, const BaseUnits& base) { return (units * base.y + 4) / 8; }

void addControl(HWND dialog, const DialogItem& item, const BaseUnits& base) {
    auto control = std::make_unique<Window>();
    control->kind = WindowKind::DialogControl;
    control->proc = dialogControlProc;
    control->instance = dialog->instance;
    control->parent = dialog;
    control->x = dialog->dialog->client.left + horizontalPixels(item.x, base);
    control->y = dialog->dialog->client.top + verticalPixels(item.y, base);
    control->width = horizontalPixels(item.cx, base);
    control->height = verticalPixels(item.cy, base);
    control->id = static_cast<UINT_PTR>(item.id);
    control->visible = item.visible;
    control->text = item.text ? item.text : "";
    control->itemKind = item.kind;
    control->maxChars = item.maxChars > 0 ? item.maxChars : 255;
    // Children keep the order of the template's items, which is also the order drawDialog paints
    // them in.
    dialog->children.push_back(adoptWindow(std::move(control)));
}

}  // namespace

HWND createDialogWindow(const DialogTemplate& layout, HINSTANCE instance, HWND owner, DLGPROC proc,
                        bool modal) {
    auto window = std::make_unique<Window>();
    window->kind = WindowKind::Dialog;
    window->proc = dialogWindowProc;
    window->instance = instance;
    // An owner that is no longer live counts as none, and the dialog is then centred on the
    // screen.
    window->owner = isLiveWindow(owner) ? owner : nullptr;
    window->text = layout.title ? layout.title : "";
    window->dialog = std::make_unique<DialogState>();
    DialogState& state = *window->dialog;
    state.proc = proc;
    state.modal = modal;
    state.hasCaption = layout.title != nullptr;

    state.dc = CreateCompatibleDC(nullptr);
    state.font = makeFont(layout, 400);
    state.captionFont = makeFont(layout, 700);
    if (state.font) {
        // The font selected before is kept so that destroyDialogResources can put it back.
        state.previousFont = SelectObject(state.dc, state.font);
    }
    BaseUnits base = measureBaseUnits(state.dc);
    state.lineHeight = base.y;

    int clientWidth = horizontalPixels(layout.cx, base);
    int clientHeight = verticalPixels(layout.cy, base);
    // At least 18 pixels: a base height of 13 gives 18, one of 16 gives 21.
    int captionHeight = state.hasCaption ? std::max(18, base.y + 5) : 0;
    window->width = clientWidth + 2 * borderPixels;
    window->height = clientHeight + 2 * borderPixels + captionHeight;
    state.client = RECT{borderPixels, borderPixels + captionHeight, borderPixels + clientWidth,
                        borderPixels + captionHeight + clientHeight};

    // Centred over the owner, which covers the screen.
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (window->owner) {
        POINT o = windowScreenOrigin(window->owner);
        area = RECT{o.x, o.y, o.x + window->owner->width, o.y + window->owner->height};
    }
    // A dialog wider than its area gets a negative offset and sticks out on both sides.
    window->x = area.left + (area.right - area.left - window->width) / 2;
    window->y = area.top + (area.bottom - area.top - window->height) / 2;

    window->surface = CreateCompatibleBitmap(nullptr, window->width, window->height);
    state.previousBitmap = SelectObject(state.dc, window->surface);

    // Ownership moves here, so controls are added through the returned handle.
    HWND dialog = adoptWindow(std::move(window));
    for (int i = 0; i < layout.itemCount; ++i) {
        addControl(dialog, layout.items[i], base);
    }
    return dialog;
}

void destroyDialogResources(HWND dialog) {
    DialogState* state = dialog->dialog.get();
    // A null device context marks resources already released, so a second call does nothing;
    // drawDialog also stops on it.
    if (!state || !state->dc) {
        return;
    }
    // GDI objects should not be deleted while selected, so the earlier bitmap and font go back in
    // first. The dialog's bitmap stays in the window's surface field.
    SelectObject(state->dc, state->previousBitmap);
    if (state->previousFont) {
        SelectObject(state->dc, state->previousFont);
    }
    DeleteDC(state->dc);
    state->dc = nullptr;
    if (state->font) {
        DeleteObject(state->font);
    }
    if (state->captionFont) {
        DeleteObject(state->captionFont);
    }
}

RECT dialogClientRect(HWND dialog) {
    const RECT& c = dialog->dialog->client;
    // Moved to start at 0, 0, unlike the stored rectangle.
    return RECT{0, 0, c.right - c.left, c.bottom - c.top};
}

// Returns the first edit field in item order, even a hidden one, or null if there is none.
HWND dialogEditControl(HWND dialog) {
    for (HWND control : dialog->children) {
        if (control->itemKind == DialogItemKind::Edit) {
            return control;
        }
    }
    return nullptr;
}

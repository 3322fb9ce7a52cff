/*
 * Keeps the menu's six buttons: their pictures, their child windows and the hover effect of the
 * two large ones. loadButtons fills the picture handles, createButtons makes the windows from the
 * `places` table, and killButtons destroys the windows but keeps the pictures. Between these,
 * checkMouseOverButton, called from the menu's tick, swaps the picture a large button shows and
 * asks for its repaint, and drawButtons later paints what the shown handle names. The two meet
 * only in the button*Show handles, so a change of look is always a change of handle followed by a
 * repaint.
 */
#include "shell/MyButton.h"

#include "platform/input.h"
#include "platform/resources.h"
#include "shell/mainwindow.h"

HBITMAP button1Outside = nullptr, button1Inside = nullptr, button1Pressed = nullptr;
HBITMAP button2Outside = nullptr, button2Inside = nullptr, button2Pressed = nullptr;
HBITMAP button3Outside = nullptr, button3Inside = nullptr, button3Pressed = nullptr;
HBITMAP button4Outside = nullptr, button4Inside = nullptr, button4Pressed = nullptr;
HBITMAP button5Outside = nullptr, button5Inside = nullptr, button5Pressed = nullptr;
HBITMAP button6 = nullptr;

// The picture each button shows while it is not held down. These are second names for handles
// loaded above, not bitmaps of their own, so they must not be deleted separately.
HBITMAP button1Show = nullptr, button2Show = nullptr, button3Show = nullptr, button4Show = nullptr,
        button5Show = nullptr;
// 1 while the last hover test found the mouse over the button, else 0. The start value 0 agrees
// with the Outside pictures that loadButtons chooses.
int button1MouseInside = 0, button2MouseInside = 0;

HWND hwndButton1 = nullptr, hwndButton2 = nullptr, hwndButton3 = nullptr, hwndButton4 = nullptr,
     hwndButton5 = nullptr, hwndButton6 = nullptr;

namespace {

// WS_CHILD | WS_VISIBLE | BS_OWNERDRAW
constexpr DWORD BUTTON_STYLE = 0x5000000B;

// Where each button stands on the 640 x 480 menu screen.
struct ButtonPlace {
    int id;
    int left, top, width, height;
    HWND* window;
};

// In unscaled menu pixels; createButtons and trackHover both multiply by skX and skY, so at a
// scale of 2 the start button stands at 220, 670 and measures 200 by 100. checkMouseOverButton
// takes entries 0 and 1 by position, so the start and exit buttons must stay first.
const ButtonPlace places[6] = {
    {ID_START, 110, 335, 100, 50, &hwndButton1},  {ID_EXIT, 430, 335, 100, 50, &hwndButton2},
    {ID_JOYSTICK, 40, 432, 80, 20, &hwndButton3}, {ID_KEYBOARD, 200, 432, 80, 20, &hwndButton4},
    {ID_MOUSE, 360, 432, 80, 20, &hwndButton5},   {ID_ABOUT, 520, 432, 80, 20, &hwndButton6},
};

// The mouse position and its offset from the button being tested.
POINT Point{};
int x = 0;
int y = 0;

// The hover test of one large button: its picture changes, and it is repainted, only when
// the mouse has crossed its edge since the last test.
void trackHover(const ButtonPlace& place, int& mouseInside, HBITMAP& show, HBITMAP inside,
                HBITMAP outside) {
    // The cast cuts toward zero, as createButtons does for the window's position. With skX 1.25
    // the start button's edge is at 137.5: a mouse at 137 gives -0.5, which becomes 0 and counts
    // as inside, and the window too begins at 137.
    x = static_cast<int>(Point.x - skX * place.left);
    y = static_cast<int>(Point.y - skY * place.top);
    const bool over = x >= 0 && x < skX * place.width && y >= 0 && y < skY * place.height;
    if (over && mouseInside == 0) {
        mouseInside = 1;
        // The handle changes before the repaint is asked for, because drawButtons reads it when
        // the repaint comes. Nothing needs erasing first, as the picture is stretched over the
        // whole button.
        show = inside;
        InvalidateRect(*place.window, nullptr, FALSE);
    } else if (!over && mouseInside == 1) {
        mouseInside = 0;
        show = outside;
        InvalidateRect(*place.window, nullptr, FALSE);
    }
}

}  // namespace

// Needs hGlobalInstance set. A picture that cannot be loaded stays null and is reported nowhere
// here; drawButtons then skips it.
int loadButtons() {
    button1Outside = LoadBitmapA(hGlobalInstance, "Button1Outside");
    button1Inside = LoadBitmapA(hGlobalInstance, "Button1Inside");
    button1Pressed = LoadBitmapA(hGlobalInstance, "Button1Pressed");
    button2Outside = LoadBitmapA(hGlobalInstance, "Button2Outside");
    button2Inside = LoadBitmapA(hGlobalInstance, "Button2Inside");
    button2Pressed = LoadBitmapA(hGlobalInstance, "Button2Pressed");
    button3Outside = LoadBitmapA(hGlobalInstance, "Button3Outside");
    button3Inside = LoadBitmapA(hGlobalInstance, "Button3Inside");
    button3Pressed = LoadBitmapA(hGlobalInstance, "Button3Pressed");
    button4Outside = LoadBitmapA(hGlobalInstance, "Button4Outside");
    button4Inside = LoadBitmapA(hGlobalInstance, "Button4Inside");
    button4Pressed = LoadBitmapA(hGlobalInstance, "Button4Pressed");
    button5Outside = LoadBitmapA(hGlobalInstance, "Button5Outside");
    button5Inside = LoadBitmapA(hGlobalInstance, "Button5Inside");
    button5Pressed = LoadBitmapA(hGlobalInstance, "Button5Pressed");
    button6 = LoadBitmapA(hGlobalInstance, "Button6");

    button1Show = button1Outside;
    button2Show = button2Outside;
    // The game starts steered by joystick.
    button3Show = button3Pressed;
    button4Show = button4Outside;
    button5Show = button5Outside;
    return 0;
}

// Overwrites the six window handles, so killButtons has to come before a second call, or the
// earlier windows could no longer be reached through them. skX and skY must be final by now, since
// the sizes are fixed at creation.
int createButtons(HWND hwnd) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
    for (const ButtonPlace& place : places) {
        *place.window =
            CreateWindowExA(0, "BUTTON", "", BUTTON_STYLE, static_cast<int>(skX * place.left),
                            static_cast<int>(skY * place.top), static_cast<int>(skX * place.width),
                            static_cast<int>(skY * place.height), hwnd,
                            static_cast<UINT_PTR>(place.id), instance, nullptr);
    }
    return 0;
}

// Leaves the pictures and the shown handles alone, so createButtons can follow again without
// loadButtons.
int killButtons() {
    for (const ButtonPlace& place : places) {
        DestroyWindow(*place.window);
        *place.window = nullptr;
    }
    return 0;
}

// Only the two large buttons react to hovering; the small ones use their Inside picture while held
// down instead.
int checkMouseOverButton() {
    GetCursorPos(&Point);
    trackHover(places[0], button1MouseInside, button1Show, button1Inside, button1Outside);
    trackHover(places[1], button2MouseInside, button2Show, button2Inside, button2Outside);
    return 0;
}

// Paints one owner-drawn button: wParam is its id and lParam points to the DRAWITEMSTRUCT with its
// state, context and rectangle. An unknown id paints nothing.
int drawButtons(HWND /*hwnd*/, UINT /*message*/, WPARAM wParam, LPARAM lParam) {
    HBITMAP heldDown = nullptr;
    HBITMAP shown = nullptr;
    // The size of the source bitmap, not of the window: 80 by 20 for the small buttons, 100 by 50
    // for the large. StretchBlt scales it to the item's rectangle.
    int width = 80;
    int height = 20;
    switch (wParam) {
        case ID_START:
            heldDown = button1Pressed;
            shown = button1Show;
            width = 100;
            height = 50;
            break;
        case ID_EXIT:
            heldDown = button2Pressed;
            shown = button2Show;
            width = 100;
            height = 50;
            break;
        case ID_JOYSTICK:
            heldDown = button3Inside;
            shown = button3Show;
            break;
        case ID_KEYBOARD:
            heldDown = button4Inside;
            shown = button4Show;
            break;
        case ID_MOUSE:
            heldDown = button5Inside;
            shown = button5Show;
            break;
        case ID_ABOUT:
            heldDown = button6;
            shown = button6;
            break;
        default: return 0;
    }

    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    HBITMAP picture = (item->itemState & ODS_SELECTED) != 0 ? heldDown : shown;
    if (picture == nullptr) {
        return 0;  // a picture that failed to load leaves the button blank
    }
    HDC memory = CreateCompatibleDC(item->hDC);
    HGDIOBJ old = SelectObject(memory, picture);
    StretchBlt(item->hDC, item->rcItem.left, item->rcItem.top,
               item->rcItem.right - item->rcItem.left, item->rcItem.bottom - item->rcItem.top,
               memory, 0, 0, width, height, SRCCOPY);
    // The picture must leave the context before the context is deleted, and a bitmap can be
    // selected into only one context at a time.
    SelectObject(memory, old);
    DeleteDC(memory);
    return 0;
}

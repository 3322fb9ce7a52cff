// The menu buttons: where they stand at a given screen size, the hover pictures of START
// and EXIT, the steering buttons, and the About dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "input/Control.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "shell/About.h"
#include "shell/MyButton.h"
#include "shell/mainwindow.h"
#include "tests/framesupport/frameworld.h"

namespace {

using frameworld::pump;

// Clicks the left mouse button at a screen point and delivers what follows.
void clickAt(int x, int y) {
    setHeadlessCursor(x, y);
    setHeadlessKey(VK_LBUTTON, true);
    setHeadlessKey(VK_LBUTTON, false);
    pump();
}

// Whether the button window shows the picture (stretched by 1.6 from 100 x 50).
bool showsPicture(HWND button, HBITMAP picture) {
    // GetPixel reads what is already on the button's window, so a repaint that is still pending
    // must be delivered with pump() before this is called.
    HDC shown = GetDC(button);
    HDC pictureDc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(pictureDc, picture);
    bool same = true;
    // The four points are chosen so that the stretch gives whole pixels: (50, 25) of the picture
    // is read at (80, 40) on the button, and (10, 30) at (16, 48).
    for (const auto& [x, y] : {std::pair{20, 10}, {50, 25}, {80, 40}, {10, 30}}) {
        same = same && GetPixel(shown, x * 16 / 10, y * 16 / 10) == GetPixel(pictureDc, x, y);
    }
    // A bitmap can be selected into only one device context at a time, so the picture has to be
    // released here before the button drawing can select it again.
    SelectObject(pictureDc, old);
    DeleteDC(pictureDc);
    ReleaseDC(button, shown);
    return same;
}

class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd = frameworld::window();
        gameStatus = STATE_MENU;
        pump();
    }
    void TearDown() override {
        // Back to the real scale, the joystick and a mouse far from the buttons.
        placeButtonsAt(1.6);
        // expectKeyboardButtonAt and the steering tests leave controlMethod changed, and it is a
        // global that the next test would inherit.
        WndProc(hwnd, WM_COMMAND, ID_JOYSTICK, 0);
        setHeadlessCursor(0, 0);
        // Moving the cursor alone does not update the hover flags and pictures; this call compares
        // the new position with the buttons.
        checkMouseOverButton();
        pump();
    }
    void placeButtonsAt(double scale) {
        // The old windows go first, because createButtons puts new handles into the same globals.
        // The scale must be set in between, as createButtons takes its places and sizes from skX
        // and skY.
        killButtons();
        skX = skY = scale;
        createButtons(hwnd);
        pump();
    }

    // The button's area as a click finds it: every corner inside picks the control
    // method, the points just outside do not.
    void expectKeyboardButtonAt(int left, int top, int width, int height) {
        RECT client{};
        GetClientRect(hwndButton4, &client);
        EXPECT_EQ(client.right - client.left, width);
        EXPECT_EQ(client.bottom - client.top, height);
        // The last column and row inside are one less than left + width and top + height: 320 and
        // 128 give 447, so 448 is the first column outside.
        const int right = left + width - 1;
        const int bottom = top + height - 1;
        for (const auto& [x, y] :
             {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
            // 3 differs from the 1 that the Keyboard button sets, so a 1 afterwards comes from
            // this click and not from the one before.
            controlMethod = 3;
            clickAt(x, y);
            EXPECT_EQ(controlMethod, 1) << "inside at " << x << "," << y;
        }
        for (const auto& [x, y] :
             {std::pair{left - 1, top}, {right + 1, top}, {left, top - 1}, {left, bottom + 1}}) {
            // The loop above ended with 1; starting from 3 again shows that a click outside leaves
            // the value alone.
            controlMethod = 3;
            clickAt(x, y);
            EXPECT_EQ(controlMethod, 3) << "outside at " << x << "," << y;
        }
    }

    HWND hwnd = nullptr;
};

TEST_F(Buttons, StandAtTheirScaledPlacesOnA1024By768Screen) {
    RECT start{};
    GetClientRect(hwndButton1, &start);
    // A client rectangle starts at 0, 0, so right and bottom are the width and height: 100 x 50
    // times 1.6. The steering buttons are 80 x 20, which gives 128 x 32.
    EXPECT_EQ(start.right, 160);
    EXPECT_EQ(start.bottom, 80);
    RECT joystick{};
    GetClientRect(hwndButton3, &joystick);
    EXPECT_EQ(joystick.right, 128);
    EXPECT_EQ(joystick.bottom, 32);
    // The unscaled place is 200, 432; 432 * 1.6 is 691.2, which is cut to 691.
    expectKeyboardButtonAt(320, 691, 128, 32);

    // START at 176, 536: a click on its corner starts a game.
    clickAt(176, 536);
    EXPECT_EQ(gameStatus, STATE_GET_READY);
    EXPECT_EQ(hwndButton1, nullptr);
    // Starting the game destroyed the buttons, so the menu is brought back before TearDown works
    // on them.
    returnToMenu(hwnd);
}

TEST_F(Buttons, StandAtTheirScaledPlacesOnAn800By600Screen) {
    // 800 / 640 is 1.25, so the same unscaled 200, 432 and 80 x 20 become 250, 540 and 100 x 25.
    placeButtonsAt(1.25);
    expectKeyboardButtonAt(250, 540, 100, 25);
}

TEST_F(Buttons, StartLightsUpOnceWhenTheMouseComesAndOnceWhenItGoes) {
    setHeadlessCursor(0, 0);
    checkMouseOverButton();
    pump();
    // The test needs the normal picture and no pending repaint to start from; otherwise the update
    // rectangle found later would prove nothing.
    ASSERT_EQ(button1Show, button1Outside);
    RECT update{};
    ASSERT_FALSE(GetUpdateRect(hwndButton1, &update, FALSE));

    setHeadlessCursor(200, 560);
    checkMouseOverButton();
    EXPECT_EQ(button1MouseInside, 1);
    EXPECT_EQ(button1Show, button1Inside);
    // This has to be asked before pump(), which paints the button and so clears its update
    // rectangle.
    EXPECT_TRUE(GetUpdateRect(hwndButton1, &update, FALSE));
    pump();

    EXPECT_TRUE(showsPicture(hwndButton1, button1Inside));

    setHeadlessCursor(300, 600);  // still over START
    checkMouseOverButton();
    EXPECT_FALSE(GetUpdateRect(hwndButton1, &update, FALSE)) << "no change, no repaint";
    EXPECT_FALSE(GetUpdateRect(hwndButton2, &update, FALSE));

    // START covers columns 176 to 335, since 176 + 160 is 336.
    setHeadlessCursor(336, 600);  // just right of it
    checkMouseOverButton();
    EXPECT_EQ(button1MouseInside, 0);
    EXPECT_EQ(button1Show, button1Outside);
    EXPECT_TRUE(GetUpdateRect(hwndButton1, &update, FALSE));
    pump();
    EXPECT_TRUE(showsPicture(hwndButton1, button1Outside));
}

TEST_F(Buttons, ExitLightsUpOnItsOwnPlace) {
    setHeadlessCursor(688 + 5, 536 + 5);  // EXIT stands at 688, 536
    checkMouseOverButton();
    EXPECT_EQ(button2MouseInside, 1);
    EXPECT_EQ(button1MouseInside, 0);
    EXPECT_EQ(button2Show, button2Inside);
}

TEST_F(Buttons, TheChosenSteeringButtonShowsPressedTheOthersNormal) {
    WndProc(hwnd, WM_COMMAND, ID_KEYBOARD, 0);
    EXPECT_EQ(controlMethod, 1);
    EXPECT_EQ(button4Show, button4Pressed);
    EXPECT_EQ(button3Show, button3Outside);
    EXPECT_EQ(button5Show, button5Outside);
    RECT update{};
    // All three steering buttons are repainted on a choice, so the one that was pressed before
    // loses its pressed look too.
    EXPECT_TRUE(GetUpdateRect(hwndButton3, &update, FALSE));
    EXPECT_TRUE(GetUpdateRect(hwndButton4, &update, FALSE));
    EXPECT_TRUE(GetUpdateRect(hwndButton5, &update, FALSE));

    WndProc(hwnd, WM_COMMAND, ID_KEYBOARD, 0);
    EXPECT_EQ(button4Show, button4Pressed) << "choosing it again changes nothing";

    WndProc(hwnd, WM_COMMAND, ID_MOUSE, 0);
    EXPECT_EQ(controlMethod, 2);
    EXPECT_EQ(button5Show, button5Pressed);
    EXPECT_EQ(button4Show, button4Outside);
}

TEST_F(Buttons, AButtonHeldDownShowsItsHeldDownPicture) {
    // Draw the Keyboard button into a surface of our own, held down and not.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP surface = CreateCompatibleBitmap(nullptr, 128, 32);
    HGDIOBJ old = SelectObject(dc, surface);
    HDC pictureDc = CreateCompatibleDC(nullptr);

    // Calls drawButtons directly with the structure that an owner-drawn button's WM_DRAWITEM
    // carries, then compares two pixels of the surface with the expected picture. Only the state
    // differs between the calls.
    auto drawn = [&](UINT state, HBITMAP expected) {
        DRAWITEMSTRUCT item{ODT_BUTTON, ID_KEYBOARD,         0, ODA_SELECT, state, hwndButton4,
                            dc,         RECT{0, 0, 128, 32}, 0};
        drawButtons(hwnd, WM_DRAWITEM, ID_KEYBOARD, reinterpret_cast<LPARAM>(&item));
        // The expected picture is selected only after the drawing and taken out again below, so
        // that drawButtons is free to select it itself.
        HGDIOBJ previous = SelectObject(pictureDc, expected);
        // The 80 x 20 picture stretched by 1.6: its pixel (40, 10) lands at (64, 16).
        const bool same = GetPixel(dc, 64, 16) == GetPixel(pictureDc, 40, 10) &&
                          GetPixel(dc, 1, 1) == GetPixel(pictureDc, 0, 0);
        SelectObject(pictureDc, previous);
        return same;
    };
    ASSERT_NE(button4Inside, nullptr);
    EXPECT_TRUE(drawn(ODS_SELECTED, button4Inside));
    // Without ODS_SELECTED the button draws whatever button4Show currently holds, which depends on
    // the chosen control method.
    EXPECT_TRUE(drawn(0, button4Show));

    DeleteDC(pictureDc);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
}

void pressEscape(HWND dialog, int /*id*/) { pressHeadlessKey(dialog, VK_ESCAPE); }
void pressOk(HWND dialog, int /*id*/) { pressHeadlessButton(dialog, 102); }
void pressEnter(HWND dialog, int /*id*/) { pressHeadlessKey(dialog, VK_RETURN); }

TEST_F(Buttons, TheAboutDialogClosesWithOkOrEnterButNotWithEscape) {
    setHeadlessDialogResponder(pressEscape);
    // -1 is the result when the responder returns and the dialog is still open; a dialog that
    // closed gives 0 here.
    EXPECT_EQ(DialogBoxParamA(hGlobalInstance, 2, hwnd, ShowAbout, 0), -1) << "left open";
    setHeadlessDialogResponder(pressOk);
    EXPECT_EQ(DialogBoxParamA(hGlobalInstance, 2, hwnd, ShowAbout, 0), 0);
    setHeadlessDialogResponder(pressEnter);
    EXPECT_EQ(DialogBoxParamA(hGlobalInstance, 2, hwnd, ShowAbout, 0), 0);

    // The About button opens it.
    WndProc(hwnd, WM_COMMAND, ID_ABOUT, 0);
    // pressEnter had to stay installed until the About command was through, because it is what
    // closes that dialog.
    setHeadlessDialogResponder(nullptr);
}

// The timers that fall due in the next 100 ms, taken from the queue without handling them.
std::vector<WPARAM> timersDueWithin100ms() {
    // Moving the clock makes the timers due without real waiting. The loop ends when GetMessageA
    // returns 0, which here also happens on an empty queue.
    advanceHeadlessMilliseconds(100);
    std::vector<WPARAM> ids;
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_TIMER) {
            // Timer messages are not dispatched, so no tick runs and changes the game being
            // examined; other messages are handled as usual.
            ids.push_back(msg.wParam);
        } else {
            DispatchMessageA(&msg);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST_F(Buttons, StartHidesTheMouseAndStopsTheMenuTimerUntilTheMenuComesBack) {
    // The list holds one entry per message, so this also says that both timers fire exactly once
    // in 100 ms.
    EXPECT_EQ(timersDueWithin100ms(), (std::vector<WPARAM>{1, 2}));

    WndProc(hwnd, WM_COMMAND, ID_START, 0);
    EXPECT_EQ(gameStatus, STATE_GET_READY);
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 512);
    EXPECT_EQ(cursor.y, 384);
    // ShowCursor changes the display count and returns the new value, so at most 0 after adding
    // one means it was negative. The next line takes the one off again.
    EXPECT_LE(ShowCursor(TRUE), 0) << "the count was below zero: hidden";
    ShowCursor(FALSE);
    for (HWND button :
         {hwndButton1, hwndButton2, hwndButton3, hwndButton4, hwndButton5, hwndButton6}) {
        EXPECT_EQ(button, nullptr);
    }
    EXPECT_EQ(timersDueWithin100ms(), (std::vector<WPARAM>{2}));

    returnToMenu(hwnd);
    // Raises the count until the cursor is visible, however far below zero it was.
    while (ShowCursor(TRUE) < 0) {
    }
    EXPECT_NE(hwndButton1, nullptr);
    EXPECT_EQ(timersDueWithin100ms(), (std::vector<WPARAM>{1, 2}));
}

}  // namespace

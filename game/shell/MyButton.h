// The six owner-drawn buttons of the menu screen: their pictures, their windows, the
// hover test of the two large ones and the drawing of every button.
#pragma once

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/window.h"

// Command ids the buttons send to the main window.
constexpr int ID_START = 111;
constexpr int ID_EXIT = 112;
constexpr int ID_JOYSTICK = 113;
constexpr int ID_KEYBOARD = 114;
constexpr int ID_MOUSE = 115;
constexpr int ID_ABOUT = 116;

extern HBITMAP button1Outside, button1Inside, button1Pressed;
extern HBITMAP button2Outside, button2Inside, button2Pressed;
extern HBITMAP button3Outside, button3Inside, button3Pressed;
extern HBITMAP button4Outside, button4Inside, button4Pressed;
extern HBITMAP button5Outside, button5Inside, button5Pressed;
extern HBITMAP button6;

// The picture each button shows while it is not held down.
extern HBITMAP button1Show, button2Show, button3Show, button4Show, button5Show;
// 1 while the mouse is over START or EXIT.
extern int button1MouseInside, button2MouseInside;

// Valid between createButtons and killButtons.
extern HWND hwndButton1, hwndButton2, hwndButton3, hwndButton4, hwndButton5, hwndButton6;

int loadButtons();
int createButtons(HWND hwnd);
int killButtons();
int checkMouseOverButton();
int drawButtons(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

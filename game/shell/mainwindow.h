// The program's spine: the full-screen window, the game-state machine on its two timers,
// and the menu screen. What the other modules share lives on the stage.
#pragma once

#include "creatures/Worm.h"
#include "media/Midi.h"
#include "platform/window.h"
#include "replay/recording.h"
#include "stage/stage.h"

extern HBITMAP introbmp, frogbmp, frogbmpT;
// The menu's music on "cn.mid" where the game finds it, opened the first time it is asked
// for (when the window is made), so that a run that opens no window opens no sound device
// and reads no song; closed when the program ends.
MciMidi& music();

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char* lpszCmdParam, int nCmdShow);
// WinMain in its two halves, so that tests can drive the window between them: the start-up
// up to the shown window (returns the window), then the message loop and the shutdown
// (returns the quit code).
HWND openMainWindow(HINSTANCE hInstance, HINSTANCE hPrevInstance, int nCmdShow);
int runMainWindow(HWND hwnd);
LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Who calls: timer 2, and the headless replay of a recording. One tick of the current state.
void stateTick(HWND hwnd);
// Who calls: the pause. Timer 2 stopped, and started again: no tick runs in between. With
// the joystick chosen, a timer of its own looks at the controller in between.
void stopTicks(HWND hwnd);
void startTicks(HWND hwnd);
// Who calls: the start of a game, and play going on after a pause. The pointer is put in
// the middle of the display and hidden, as play wants it.
void hidePointerForPlay();
// Who calls: the program entry for --replay, once the window is open. The recording's game
// is played on the screen as if it were played live; the program ends with it, or with
// the first key or click.
void watchRecording(HWND hwnd, const Recording& recording);

// The way back to the menu after a game: state 1, the buttons and timer 1 again, a full
// repaint and the music resumed. Run by the tick of a screen that set initMenu.
void returnToMenu(HWND hwnd);

// The installer: a full-screen blue window with its caption, the question for the
// installation directory, the copying with its progress dialog, the menu folder with the
// entries for the game and its help, and the help page shown at the end.
#pragma once

#include "platform/dialog.h"
#include "platform/window.h"

// The program entry; returns the quit message's code. Each call runs the installation once.
int WinMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand);
LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The path dialog's and the progress dialog's procedures.
INT_PTR Install(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR DoInstall(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// Paints the main window: the blue bands and the caption.
void DrawBackGround(HWND hwnd);
// Copies `fileName` from the current directory into the installation directory (into its
// subfolder `apath` when not null), shows it on the progress dialog `hDlg` and moves the
// bar to `current`. Returns 0, or the errno of a failed copy, which leaves the bar where it
// was (the classic installer passes such a file over and goes on).
int installFile(HWND hDlg, const char* fileName, const char* apath, unsigned current);

// The installation directory chosen in the path dialog; empty when it was cancelled.
extern char installPath[256];
// The progress dialog while it is shown, else null.
extern HWND globalhDlg;
// The installer's resources, and 1 until the first repaint has started the installation.
extern HINSTANCE hGlobalInstance;
extern int firstEntered;

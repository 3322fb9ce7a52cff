// A message with an OK button, shown as a modal dialog.
#pragma once

#include "platform/wintypes.h"

constexpr UINT MB_OK = 0x00000000;
// The control id of the message's text, as on the classic desktop.
constexpr int messageBoxText = 0xFFFF;

// Who calls: the installer, to say that it stops. Shows `text` in a dialog with the title
// `caption` and an OK button, centred over `owner`, and returns IDOK (dialog.h) once OK,
// Enter or Escape closes it. Only MB_OK is offered; other types show the same dialog. The
// text's lines are separated by "\n", and the dialog is made as wide as its longest line
// needs, up to the screen's width. In test mode (headless.h) the responder sees it as
// dialog number 0.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

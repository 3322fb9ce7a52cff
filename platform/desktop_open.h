// Showing a folder or a document with the desktop's own choice of program.
#pragma once

#include "platform/wintypes.h"

// Who calls: the installer, to show the menu folder it made (where the classic one starts
// Explorer) and then the help page (where it starts the help viewer). Starts the desktop's
// opener, xdg-open, with `target` as its one argument, directly and not through a shell,
// and returns without waiting for it. FALSE when there is no opener to start; the caller
// may ignore it.
BOOL openWithDesktop(const char* target);

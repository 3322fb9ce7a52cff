// Waiting a while without leaving the program's windows unanswered.
#pragma once

#include "platform/wintypes.h"

// Who calls: the installer, for its pause after each copied file and on its last message.
// Waits `milliseconds` while handling the messages that arrive meanwhile (repaints, the
// desktop's requests, timers), so that the screen stays drawn and the desktop never finds
// the program hung; the classic call it replaces sleeps and leaves them waiting. A quit
// request ends the wait early and stays pending for the program's own loop, so once the
// program is closing further waits return at once. Returns FALSE when the wait ended so,
// TRUE when it lasted its time. In test mode (headless.h) the time passes on the test's
// clock at once.
BOOL pauseServingWindows(DWORD milliseconds);

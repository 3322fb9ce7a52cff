// Inside the platform layer only: the frames a test asks to have written down.
#pragma once

// Who calls: presentIfChanged, after each frame it has shown. With GRUBZ_FRAME_LOG set
// (devices.h), a frame that shows the dialogs otherwise than the frame written down before
// appends one line to that file: for each shown dialog, its title and its controls' texts,
// a progress bar as position/maximum, separated by " | " (dialogs by " || ", a newline in
// a text as "\n"). With GRUBZ_FRAME_STEP set too, the program then stops itself (SIGSTOP)
// until it is continued (SIGCONT), the frame still on the screen. The classic desktop has
// nothing of the kind; its tests read the controls through the accessibility interfaces.
void noteFrameShown();

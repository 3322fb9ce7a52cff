// The shown dialogs written down frame by frame, for tests of the whole program.
#include "platform/internal/frame_log.h"

#include <csignal>
#include <string>

#include "platform/internal/devices.h"
#include "platform/internal/log_line.h"
#include "platform/internal/window_internal.h"

namespace {

// Describes the visible dialogs as one line of text at each shown frame and appends it to the log
// when it differs from the last line written. That line is kept here between calls, so a dialog
// that stays unchanged over many frames is logged once.
std::string lastWritten;

std::string oneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return line;
}

std::string describeDialogs() {
    std::string line;
    for (HWND hwnd : liveWindows()) {
        if (hwnd->kind != WindowKind::Dialog || !hwnd->visible) {
            continue;
        }
        std::string dialog = hwnd->text.empty() ? "" : oneLine(hwnd->text) + ": ";
        bool first = true;
        for (HWND control : hwnd->children) {
            std::string part;
            // Tested first, so a bar gives its position, such as 3/10, whatever its text or
            // visible flag.
            if (control->itemKind == DialogItemKind::ProgressBar) {
                part = std::to_string(control->position) + "/" + std::to_string(control->rangeMax);
            } else if (control->visible && !control->text.empty()) {
                part = oneLine(control->text);
            } else {
                continue;
            }
            dialog += (first ? "" : " | ") + part;
            first = false;
        }
        line += (line.empty() ? "" : " || ") + dialog;
    }
    return line;
}

}  // namespace

void noteFrameShown() {
    const char* path = frameLogSetting();
    if (!path) {
        return;
    }
    const std::string line = describeDialogs();
    // A frame without dialogs leaves lastWritten alone, so a dialog that closes and reopens
    // unchanged adds no line.
    if (line.empty() || line == lastWritten) {
        return;
    }
    lastWritten = line;
    appendLogLine(path, line);
    if (frameStepSetting()) {
        // Halts the process until SIGCONT, after the line has been appended.
        raise(SIGSTOP);
    }
}

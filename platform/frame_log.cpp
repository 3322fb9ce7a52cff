// The shown dialogs written down frame by frame, for tests of the whole program.
#include "platform/internal/frame_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/internal/devices.h"
#include "platform/internal/window_internal.h"

namespace {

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

void append(const char* path, const std::string& line) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    const std::string whole = line + "\n";
    // One write: a reader never sees half a line.
    [[maybe_unused]] const ssize_t written = write(fd, whole.data(), whole.size());
    close(fd);
}

}  // namespace

void noteFrameShown() {
    const char* path = frameLogSetting();
    if (!path) {
        return;
    }
    const std::string line = describeDialogs();
    if (line.empty() || line == lastWritten) {
        return;
    }
    lastWritten = line;
    append(path, line);
    if (frameStepSetting()) {
        raise(SIGSTOP);
    }
}

/*
 * Appends a line to a file, opened afresh for each call and created when absent; failures go
 * unreported.
 */
#include "platform/internal/log_line.h"

#include <fcntl.h>
#include <unistd.h>

void appendLogLine(const char* path, const std::string& line) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    // Joined first, so that text and newline go out in one appending write.
    const std::string whole = line + "\n";
    [[maybe_unused]] const ssize_t written = write(fd, whole.data(), whole.size());
    close(fd);
}

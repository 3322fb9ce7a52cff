// Directories made with the user's umask.
#include "platform/directories.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

BOOL createDirectories(const char* path) {
    if (!path || !*path) {
        errno = ENOENT;
        return FALSE;
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        return TRUE;
    }
    // A file standing where the directory should be is reported as what it is.
    errno = !error || error.value() == EEXIST ? ENOTDIR : error.value();
    return FALSE;
}

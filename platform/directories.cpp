// Directories made with the user's umask.
#include "platform/directories.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

BOOL CreateDirectoryA(const char* path, SECURITY_ATTRIBUTES* /*security*/) {
    return path && *path && mkdir(path, 0777) == 0 ? TRUE : FALSE;
}

BOOL createDirectories(const char* path) {
    if (!path || !*path) {
        return FALSE;
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error) ? TRUE : FALSE;
}

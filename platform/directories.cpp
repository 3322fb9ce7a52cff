// Directories made with the user's umask.
#include "platform/directories.h"

#include <sys/stat.h>

#include <string>

namespace {

bool isDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

BOOL CreateDirectoryA(const char* path, SECURITY_ATTRIBUTES* /*security*/) {
    return path && *path && mkdir(path, 0777) == 0 ? TRUE : FALSE;
}

BOOL createDirectories(const char* path) {
    if (!path || !*path) {
        return FALSE;
    }
    const std::string whole = path;
    for (std::size_t slash = whole.find('/', 1); slash != std::string::npos;
         slash = whole.find('/', slash + 1)) {
        mkdir(whole.substr(0, slash).c_str(), 0777);
    }
    mkdir(whole.c_str(), 0777);
    return isDirectory(whole) ? TRUE : FALSE;
}

#include "storage/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// The permissions a file made now gets (mkstemp makes it private to its owner).
mode_t currentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

bool writeAll(int fd, const unsigned char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written <= 0) {
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

// The folder that holds `name`, so that the rename itself can be made durable.
std::string folderOf(const char* name) {
    const std::string path(name);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool writeFileAtomically(const char* name, const unsigned char* bytes, std::size_t count) {
    std::string temporary = std::string(name) + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    const bool complete =
        fchmod(fd, 0666 & ~currentUmask()) == 0 && writeAll(fd, bytes, count) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!complete || !closed || std::rename(temporary.c_str(), name) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    const int dir = open(folderOf(name).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

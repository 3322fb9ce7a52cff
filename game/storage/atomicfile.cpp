#include "storage/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace {

// The folder that holds `name`, so that the rename itself can be made durable.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

FileReplacement failedAt(FileReplacement::Step step, int error, std::string temporary) {
    std::remove(temporary.c_str());
    return FileReplacement{step, error, std::move(temporary)};
}

}  // namespace

mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const unsigned char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

FileReplacement replaceFile(const std::string& name, const unsigned char* bytes, std::size_t count,
                            mode_t mode) {
    std::string temporary = name + ".XXXXXX";
    // mkstemp makes the file private to its owner, whatever the mode asked for.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return FileReplacement{FileReplacement::MAKING_TEMPORARY, errno, {}};
    }
    bool complete = fchmod(fd, mode) == 0 && writeAll(fd, bytes, count) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && complete) {
        complete = false;
        error = errno;
    }
    if (!complete) {
        return failedAt(FileReplacement::WRITING, error, std::move(temporary));
    }
    if (std::rename(temporary.c_str(), name.c_str()) != 0) {
        return failedAt(FileReplacement::RENAMING, errno, std::move(temporary));
    }
    const int dir = open(folderOf(name).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return FileReplacement{};
}

// A file copy that replaces its destination in one step.
#include "platform/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

struct Descriptor {
    int fd = -1;
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor() {
        if (fd >= 0) {
            close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

bool writeAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, static_cast<std::size_t>(size));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool copyContents(int from, int to) {
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (!writeAll(to, buffer, got)) {
            return false;
        }
    }
}

}  // namespace

BOOL CopyFileA(const char* existing, const char* destination, BOOL failIfExists) {
    if (!existing || !destination) {
        return FALSE;
    }
    Descriptor source(open(existing, O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (source.fd < 0 || fstat(source.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return FALSE;
    }
    if (failIfExists && access(destination, F_OK) == 0) {
        return FALSE;
    }
    std::string temporary = std::string(destination) + ".copy-XXXXXX";
    Descriptor target(mkostemp(temporary.data(), O_CLOEXEC));
    if (target.fd < 0) {
        return FALSE;
    }
    bool done = copyContents(source.fd, target.fd) &&
                fchmod(target.fd, info.st_mode & 07777) == 0 && fsync(target.fd) == 0;
    done = close(target.fd) == 0 && done;
    target.fd = -1;
    if (done && failIfExists) {
        // link() refuses an existing name, which rename() would replace.
        done = link(temporary.c_str(), destination) == 0;
        unlink(temporary.c_str());
        return done ? TRUE : FALSE;
    }
    if (!done || std::rename(temporary.c_str(), destination) != 0) {
        unlink(temporary.c_str());
        return FALSE;
    }
    return TRUE;
}

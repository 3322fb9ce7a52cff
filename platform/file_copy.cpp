// A file copy that replaces its destination in one step.
#include "platform/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// Copies a regular file into a temporary file beside the destination, which takes the
// destination's name only after the contents, permission bits and sync have succeeded. CopyFileA
// runs these steps in order and reports failure through errno, so an error is saved before cleanup
// can overwrite it. Descriptor closes its file on every way out.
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
        // A write may take only part of the data: if 40000 of 65536 bytes went out, the next round
        // starts 40000 further on with 25536 left.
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

// Returns FALSE with errno kept at `error`, whatever the cleaning up did to it.
BOOL failWith(int error) {
    errno = error;
    return FALSE;
}

// Takes the temporary copy away and fails with the error that stopped the copy.
BOOL dropTemporary(const std::string& temporary, int error) {
    unlink(temporary.c_str());
    return failWith(error);
}

}  // namespace

BOOL CopyFileA(const char* existing, const char* destination, BOOL failIfExists) {
    if (!existing || !destination) {
        return failWith(EINVAL);
    }
    Descriptor source(open(existing, O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (source.fd < 0 || fstat(source.fd, &info) != 0) {
        return FALSE;
    }
    if (!S_ISREG(info.st_mode)) {
        return failWith(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    }
    // Spares a pointless copy; the link() below still decides if the name appears meanwhile.
    if (failIfExists && access(destination, F_OK) == 0) {
        return failWith(EEXIST);
    }
    std::string temporary = std::string(destination) + ".copy-XXXXXX";
    // mkostemp fills in the X's inside the string, so `temporary` then holds the real name for the
    // later link, rename or unlink.
    Descriptor target(mkostemp(temporary.data(), O_CLOEXEC));
    if (target.fd < 0) {
        return FALSE;
    }
    bool done = copyContents(source.fd, target.fd) &&
                fchmod(target.fd, info.st_mode & 07777) == 0 && fsync(target.fd) == 0;
    // Taken before close(), which may change errno; a close failure counts only if everything
    // earlier succeeded.
    int error = errno;
    if (close(target.fd) != 0 && done) {
        done = false;
        error = errno;
    }
    // Already closed, even on error, so the destructor must not close that number again.
    target.fd = -1;
    if (!done) {
        return dropTemporary(temporary, error);
    }
    // link() refuses an existing name, which rename() would replace.
    if (failIfExists ? link(temporary.c_str(), destination) != 0
                     : std::rename(temporary.c_str(), destination) != 0) {
        return dropTemporary(temporary, errno);
    }
    if (failIfExists) {
        unlink(temporary.c_str());
    }
    return TRUE;
}

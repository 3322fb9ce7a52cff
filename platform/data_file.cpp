/*
 * Reads a regular file of limited size into memory. Type and size are asked of the open
 * descriptor, not of the path, so they describe the very file that is then read. Once the file is
 * open, each branch leads to the one close at the end.
 */
#include "platform/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

bool readDataFile(const char* path, std::size_t mostBytes, std::vector<unsigned char>* bytes,
                  std::string* why) {
    bytes->clear();
    why->clear();
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file leaves *why empty, which sets it apart from the other failures.
        return errno == ENOENT ? false : failReading(why, std::strerror(errno));
    }
    struct stat status {};
    bool complete = false;
    if (fstat(fd, &status) != 0) {
        failReading(why, std::strerror(errno));
    } else if (!S_ISREG(status.st_mode)) {
        failReading(why, "it is not a plain file");
    } else if (static_cast<std::uint64_t>(status.st_size) > mostBytes) {
        failReading(why, "its " + std::to_string(status.st_size) + " bytes are more than " +
                             std::to_string(mostBytes));
    } else {
        // A file that grows while it is read is held to its size when it was opened; one
        // that shrinks is taken for what it still holds.
        bytes->resize(static_cast<std::size_t>(status.st_size));
        std::size_t got = 0;
        int error = 0;
        while (got < bytes->size()) {
            const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                error = errno;
            }
            // Zero before the expected size means the file has shrunk; that is no error, and `got`
            // trims the buffer.
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        bytes->resize(got);
        // failReading gives false, so after a read error the answer is false although *bytes keeps
        // what had arrived.
        complete = error == 0 || failReading(why, std::strerror(error));
    }
    close(fd);
    return complete;
}

#include "highscore/highscore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

char highName[HIGH_PLACES][HIGH_NAME_BYTES] = {};
std::uint32_t highPoints[HIGH_PLACES] = {};

namespace {

const char* const TABLE_FILE = "hs.dat";
// Each place is a 50-byte name followed by its points, 32-bit little-endian.
constexpr int RECORD_BYTES = HIGH_NAME_BYTES + 4;
constexpr int FILE_BYTES = HIGH_PLACES * RECORD_BYTES;

void setDefaults(const char* name) {
    for (int i = 0; i < HIGH_PLACES; ++i) {
        std::memset(highName[i], 0, HIGH_NAME_BYTES);
        std::snprintf(highName[i], HIGH_NAME_BYTES, "%s", name);
        highPoints[i] = 0;
    }
}

// Fills the places that the file's bytes cover whole, field by field; the others keep
// their start values. A name runs to its zero byte, and to 49 bytes at most.
void readTable(const unsigned char* bytes, std::size_t count) {
    for (int i = 0; i < HIGH_PLACES; ++i) {
        const std::size_t nameAt = static_cast<std::size_t>(i) * RECORD_BYTES;
        const std::size_t pointsAt = nameAt + HIGH_NAME_BYTES;
        if (pointsAt <= count) {
            std::memcpy(highName[i], bytes + nameAt, HIGH_NAME_BYTES);
            highName[i][HIGH_NAME_BYTES - 1] = '\0';
        }
        if (pointsAt + 4 <= count) {
            const unsigned char* p = bytes + pointsAt;
            highPoints[i] = static_cast<std::uint32_t>(p[0]) |
                            (static_cast<std::uint32_t>(p[1]) << 8) |
                            (static_cast<std::uint32_t>(p[2]) << 16) |
                            (static_cast<std::uint32_t>(p[3]) << 24);
        }
    }
}

void writeTable(unsigned char* bytes) {
    for (int i = 0; i < HIGH_PLACES; ++i) {
        unsigned char* record = bytes + static_cast<std::size_t>(i) * RECORD_BYTES;
        std::memcpy(record, highName[i], HIGH_NAME_BYTES);
        const std::uint32_t points = highPoints[i];
        record[HIGH_NAME_BYTES + 0] = static_cast<unsigned char>(points);
        record[HIGH_NAME_BYTES + 1] = static_cast<unsigned char>(points >> 8);
        record[HIGH_NAME_BYTES + 2] = static_cast<unsigned char>(points >> 16);
        record[HIGH_NAME_BYTES + 3] = static_cast<unsigned char>(points >> 24);
    }
}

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

}  // namespace

int loadHighScore(HWND hwnd) {
    // The table's picture is made once and kept for the whole run.
    if (hscoreHdc == nullptr) {
        hscoreHdc = CreateCompatibleDC(nullptr);
        HDC windowDc = GetDC(hwnd);
        hscoreBmp = CreateCompatibleBitmap(windowDc, 320, 240);
        ReleaseDC(hwnd, windowDc);
        SelectObject(hscoreHdc, hscoreBmp);
    }

    std::FILE* file = std::fopen(TABLE_FILE, "rb");
    if (file != nullptr) {
        unsigned char bytes[FILE_BYTES];
        const std::size_t count = std::fread(bytes, 1, sizeof bytes, file);
        // A folder of that name opens here but cannot be read: as good as no file at all.
        const bool readable = std::ferror(file) == 0;
        std::fclose(file);
        setDefaults(readable ? "" : "Nobody");
        readTable(bytes, readable ? count : 0);
    } else {
        setDefaults("Nobody");
    }
    createScoreTable();
    return 0;
}

// The table goes to a new file beside the old one, which is replaced only once the new one
// is complete on disk: a crash or a full disk mid-save leaves the old table intact.
int saveHighScore() {
    unsigned char bytes[FILE_BYTES];
    writeTable(bytes);

    char temporary[] = "hs.dat.XXXXXX";
    const int fd = mkstemp(temporary);
    if (fd < 0) {
        return 1;
    }
    const bool complete = fchmod(fd, 0666 & ~currentUmask()) == 0 && writeAll(fd, bytes, sizeof bytes) &&
                          fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!complete || !closed || std::rename(temporary, TABLE_FILE) != 0) {
        std::remove(temporary);
        return 1;
    }
    // Make the rename itself durable.
    const int dir = open(".", O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return 0;
}

int inHighScore(std::uint32_t points) {
    int i = HIGH_PLACES;
    while (i > 0 && points > highPoints[i - 1]) {
        --i;
    }
    return i < HIGH_PLACES ? i + 1 : 0;
}

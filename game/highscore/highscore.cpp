#include "highscore/highscore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "replay/replay.h"
#include "storage/atomicfile.h"
#include "storage/gamefiles.h"
#include "storage/notsaved.h"

char highName[HIGH_PLACES][HIGH_NAME_BYTES] = {};
std::uint32_t highPoints[HIGH_PLACES] = {};

namespace {

const char* const TABLE_NAME = "hs.dat";

// In the player's folder of this run.
std::string tableFile() { return playerFile(TABLE_NAME); }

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
            highPoints[i] =
                static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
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

// True when the table file was there at start but could not be read: the default table
// shown instead must never take its place.
bool unreadableAtStart = false;

bool notSaved(const std::string& reason) {
    sayNotSaved("the high-score table", reason);
    return false;
}

bool notSaved(const std::string& what, int error) {
    return notSaved(what + ": " + std::strerror(error));
}

// Where the table goes: the file a symbolic link "hs.dat" leads to, or "hs.dat" itself.
struct Destination {
    std::string path;
    bool exists = false;
    struct stat status {};
};

Destination destination() {
    Destination d;
    const std::string table = tableFile();
    d.path = table;
    struct stat link {};
    if (lstat(table.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* resolved = realpath(table.c_str(), nullptr)) {
            d.path = resolved;
            std::free(resolved);
        } else {
            // A link to a file not made yet: the table is made where it points.
            std::string target(static_cast<std::size_t>(link.st_size) + 1, '\0');
            const ssize_t n = readlink(table.c_str(), target.data(), target.size());
            if (n > 0 && static_cast<std::size_t>(n) < target.size()) {
                target.resize(static_cast<std::size_t>(n));
                // A relative link leads from the folder the link is in.
                const std::size_t slash = table.rfind('/');
                d.path = target[0] == '/' || slash == std::string::npos
                             ? target
                             : table.substr(0, slash + 1) + target;
            }
        }
    }
    d.exists = stat(d.path.c_str(), &d.status) == 0;
    return d;
}

// For a folder the player may not write into, while the file itself may be written. The
// new table is written over the old one before the file is cut to its length, so a table
// of the usual size needs no more room on the disk than it already has.
bool saveInPlace(const Destination& d, const unsigned char* bytes, std::size_t count) {
    const int fd = open(d.path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return notSaved("cannot write " + d.path, errno);
    }
    bool complete = writeAll(fd, bytes, count) && ftruncate(fd, static_cast<off_t>(count)) == 0 &&
                    fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && complete) {
        complete = false;
        error = errno;
    }
    return complete || notSaved("cannot write " + d.path, error);
}

// The table goes to a new file beside the old one, which is replaced only once the new one
// is complete on disk: a crash or a full disk mid-save leaves the old table intact. The
// recordings of the places follow: those of the places whose entry changes are set aside
// before the new table takes the old one's place, and take their new places after it, so
// that whenever the program is killed a place's recording is its entry's or none.
bool saveReplacing(const Destination& d, const unsigned char* bytes, std::size_t count) {
    const mode_t mode = d.exists ? (d.status.st_mode & 07777) : newFileMode();
    FileReplacement r = writeBeside(d.path, bytes, count, mode);
    if (r.failed == FileReplacement::MAKING_TEMPORARY && d.exists) {
        setTableRecordingsAside();
        const bool saved = saveInPlace(d, bytes, count);
        placeTableRecordings(saved);
        return saved;
    }
    if (r.failed != FileReplacement::DONE) {
        return notSaved(failureOf(r, d.path));
    }
    setTableRecordingsAside();
    r = putInPlace(r.temporary, d.path);
    placeTableRecordings(r.failed == FileReplacement::DONE);
    return r.failed == FileReplacement::DONE || notSaved(failureOf(r, d.path));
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

    std::FILE* file = std::fopen(tableFile().c_str(), "rb");
    unreadableAtStart = file == nullptr && errno != ENOENT;
    if (file != nullptr) {
        unsigned char bytes[FILE_BYTES];
        const std::size_t count = std::fread(bytes, 1, sizeof bytes, file);
        // A folder of that name opens here but cannot be read: as good as no file at all.
        const bool readable = std::ferror(file) == 0;
        std::fclose(file);
        unreadableAtStart = !readable;
        setDefaults(readable ? "" : "Nobody");
        readTable(bytes, readable ? count : 0);
    } else {
        setDefaults("Nobody");
    }
    createScoreTable();
    return 0;
}

// Nothing of the old table is ever lost: a file that could not be read is left alone, and
// one the player may not write is left as it is.
int saveHighScore() {
    if (unreadableAtStart) {
        notSaved(tableFile() + " could not be read when the game started, so it is left as it was");
        return 1;
    }
    unsigned char bytes[FILE_BYTES];
    writeTable(bytes);

    makePlayerFolder();
    const Destination d = destination();
    if (d.exists && !S_ISREG(d.status.st_mode)) {
        notSaved(d.path + " is not a plain file");
        return 1;
    }
    if (d.exists && faccessat(AT_FDCWD, d.path.c_str(), W_OK, AT_EACCESS) != 0) {
        notSaved("cannot write " + d.path, errno);
        return 1;
    }
    return saveReplacing(d, bytes, sizeof bytes) ? 0 : 1;
}

void removeSaveLeftovers() {
    std::vector<std::string> names{destination().path, playerFile(LAST_RECORDING)};
    for (int place = 1; place <= HIGH_PLACES; ++place) {
        names.push_back(placeRecordingName(place));
    }
    removeLeftovers(names);
}

int inHighScore(std::uint32_t points) {
    int i = HIGH_PLACES;
    while (i > 0 && points > highPoints[i - 1]) {
        --i;
    }
    return i < HIGH_PLACES ? i + 1 : 0;
}

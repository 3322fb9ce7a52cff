/*
 * Replaces files by writing a temporary file in the same folder and renaming it over the old one.
 * replaceFile runs writeBeside and then putInPlace; callers with several files can run the two
 * steps themselves. Each step reports through a FileReplacement, which failureOf turns into words.
 * setAside uses the same temporary names to move a file away, and removeLeftovers recognises those
 * names to clear up after an interrupted run.
 */
#include "storage/atomicfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The folder that holds `name`, so that the rename itself can be made durable.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // For "/hs.dat" the slash is at 0 and the part before it is empty, so the root is named
    // outright.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Takes the error as an argument because std::remove may change errno.
FileReplacement failedAt(FileReplacement::Step step, int error, std::string temporary) {
    std::remove(temporary.c_str());
    return FileReplacement{step, error, std::move(temporary)};
}

// Makes the rename itself durable. A failure is ignored: the new file is already in place by then.
void syncFolderOf(const std::string& name) {
    const int dir = open(folderOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

// What ends the name of a temporary file, so that a copy the player made and named
// `hs.dat.backup` is never taken for one of ours.
const char TEMPORARY_END[] = ".tmp";

// A new empty file of our own beside `name`, as mkstemps makes it: the name, a dot, six
// letters or digits and TEMPORARY_END.
int makeTemporary(const std::string& name, std::string* temporary) {
    *temporary = name + ".XXXXXX" + TEMPORARY_END;
    // mkstemps makes the file private to its owner, whatever the mode asked for.
    return mkstemps(temporary->data(), static_cast<int>(std::strlen(TEMPORARY_END)));
}

// Whether `file` is the name of a temporary file that makeTemporary made beside `base`.
bool isLeftoverOf(const std::string& file, const std::string& base) {
    constexpr std::size_t RANDOM = 6;
    const std::size_t end = std::strlen(TEMPORARY_END);
    // The length is compared first, which keeps the indexing and the subtraction below in range.
    // For `hs.dat` it must be 6 + 1 + 6 + 4 = 17, as in `hs.dat.a1B2c3.tmp`.
    if (file.size() != base.size() + 1 + RANDOM + end || file.compare(0, base.size(), base) != 0 ||
        file[base.size()] != '.' || file.compare(file.size() - end, end, TEMPORARY_END) != 0) {
        return false;
    }
    for (std::size_t i = base.size() + 1; i < base.size() + 1 + RANDOM; ++i) {
        if (!std::isalnum(static_cast<unsigned char>(file[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

mode_t newFileMode() {
    // umask tells the old mask only by setting a new one, so it is put back at once. A mask of 022
    // gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const unsigned char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        // A signal came before anything was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                // A write of 0 bytes sets no errno, yet callers report one.
                errno = ENOSPC;
            }
            return false;
        }
        // write may take only part of the bytes; the loop goes on with the rest.
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

FileReplacement writeBeside(const std::string& name, const unsigned char* bytes, std::size_t count,
                            mode_t mode) {
    std::string temporary;
    const int fd = makeTemporary(name, &temporary);
    if (fd < 0) {
        return FileReplacement{FileReplacement::MAKING_TEMPORARY, errno, {}};
    }
    // fsync comes before any rename, so `name` never stands for bytes not yet on disk. The chain
    // stops at the first failure, leaving that step's errno.
    bool complete = fchmod(fd, mode) == 0 && writeAll(fd, bytes, count) && fsync(fd) == 0;
    // Saved before close, which may set errno itself; it means something only when the chain
    // failed.
    int error = errno;
    if (close(fd) != 0 && complete) {
        complete = false;
        error = errno;
    }
    if (!complete) {
        return failedAt(FileReplacement::WRITING, error, std::move(temporary));
    }
    return FileReplacement{FileReplacement::DONE, 0, std::move(temporary)};
}

FileReplacement putInPlace(const std::string& temporary, const std::string& name) {
    // rename swaps the name in one step but works only within one file system, hence a temporary
    // file in the same folder.
    if (std::rename(temporary.c_str(), name.c_str()) != 0) {
        return failedAt(FileReplacement::RENAMING, errno, temporary);
    }
    syncFolderOf(name);
    return FileReplacement{};
}

FileReplacement replaceFile(const std::string& name, const unsigned char* bytes, std::size_t count,
                            mode_t mode) {
    const FileReplacement written = writeBeside(name, bytes, count, mode);
    if (written.failed != FileReplacement::DONE) {
        return written;
    }
    return putInPlace(written.temporary, name);
}

std::string failureOf(const FileReplacement& replacement, const std::string& name) {
    const char* doing = "";
    switch (replacement.failed) {
        case FileReplacement::DONE: return "";
        case FileReplacement::MAKING_TEMPORARY: doing = "cannot make a new file beside "; break;
        case FileReplacement::WRITING: doing = "cannot write "; break;
        case FileReplacement::RENAMING: doing = "cannot replace "; break;
    }
    return doing + name + ": " + std::strerror(replacement.error);
}

bool setAside(const std::string& name, std::string* aside) {
    aside->clear();
    struct stat status {};
    // lstat looks at a symbolic link itself, which is also what rename moves. No file at all
    // counts as success, with *aside empty.
    if (lstat(name.c_str(), &status) != 0) {
        return errno == ENOENT;
    }
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return false;
    }
    std::string temporary;
    // Making an empty file reserves an unused name; the rename below then replaces it.
    const int fd = makeTemporary(name, &temporary);
    if (fd < 0) {
        return false;
    }
    close(fd);
    if (std::rename(name.c_str(), temporary.c_str()) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        errno = error;
        // The file vanished after lstat: again success with nothing set aside.
        return error == ENOENT;
    }
    *aside = std::move(temporary);
    return true;
}

// Each folder is read once, however many of the names lie in it.
void removeLeftovers(const std::vector<std::string>& names) {
    std::vector<std::string> folders;
    for (const std::string& name : names) {
        if (std::find(folders.begin(), folders.end(), folderOf(name)) == folders.end()) {
            folders.push_back(folderOf(name));
        }
    }
    for (const std::string& folder : folders) {
        DIR* dir = opendir(folder.c_str());
        if (dir == nullptr) {
            continue;
        }
        // Collected first and removed after closedir, so the folder does not change while it is
        // being read.
        std::vector<std::string> found;
        while (const dirent* entry = readdir(dir)) {
            const bool ours = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
                return folderOf(n) == folder && isLeftoverOf(entry->d_name, baseOf(n));
            });
            if (ours) {
                found.push_back(folder + "/" + entry->d_name);
            }
        }
        closedir(dir);
        for (const std::string& path : found) {
            struct stat status {};
            // A folder or a symbolic link with a fitting name is left alone.
            if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
                std::remove(path.c_str());
            }
        }
    }
}

// Files written whole or not at all: the high-score table and the game recordings.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

// Which step of a replacement failed, with its errno; `temporary` names the new file once
// it was made.
struct FileReplacement {
    enum Step { DONE, MAKING_TEMPORARY, WRITING, RENAMING };
    Step failed = DONE;
    int error = 0;
    std::string temporary;
};

// Writes the bytes to a new file beside `name` with the permission bits `mode`, which
// replaces `name` only once it is complete on disk: a crash or a full disk mid-write leaves
// the old file as it was, and a failed replacement leaves no new file behind.
FileReplacement replaceFile(const std::string& name, const unsigned char* bytes, std::size_t count,
                            mode_t mode);
// replaceFile in its two steps, for files that must change together. The first writes the
// new file beside `name` (named in `temporary` when DONE), complete on disk; the second puts
// it in the place of `name`, or removes it when it cannot.
FileReplacement writeBeside(const std::string& name, const unsigned char* bytes, std::size_t count,
                            mode_t mode);
FileReplacement putInPlace(const std::string& temporary, const std::string& name);
// What went wrong, in words for the player, naming `name` and never the temporary file.
std::string failureOf(const FileReplacement& replacement, const std::string& name);

// Moves the file `name` out of the way to a new name beside it, which putInPlace can later
// give any name of the folder. *aside is that new name, or empty when there was no file.
// False with errno set when the file is there but could not be moved, or is a folder.
bool setAside(const std::string& name, std::string* aside);

// Removes the files beside each of `names` that a replacement or a setting aside of it
// leaves when the program is killed in the middle: `name` followed by a dot and six letters
// or digits.
void removeLeftovers(const std::vector<std::string>& names);

// The permission bits the user's umask gives a file made now.
mode_t newFileMode();
// Writes all the bytes from the descriptor's position on; false with errno set when they
// could not all be written.
bool writeAll(int fd, const unsigned char* bytes, std::size_t count);

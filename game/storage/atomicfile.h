// Files written whole or not at all: the high-score table and the game recordings.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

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
// The permission bits the user's umask gives a file made now.
mode_t newFileMode();
// Writes all the bytes from the descriptor's position on; false with errno set when they
// could not all be written.
bool writeAll(int fd, const unsigned char* bytes, std::size_t count);

// Files written whole or not at all: the high-score table and the game recordings.
#pragma once

#include <cstddef>

// Writes the bytes to a new file beside `name`, which replaces `name` only once it is
// complete on disk: a crash or a full disk mid-write leaves the old file as it was. The
// new file gets the permissions the user's umask gives new files. Returns true when the
// file was replaced.
bool writeFileAtomically(const char* name, const unsigned char* bytes, std::size_t count);

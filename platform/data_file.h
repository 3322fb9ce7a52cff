// Reading one of the game's data files (the sound samples, the music) whole, so that no
// name in the game's folder can hold the game up or make it take more memory than a data
// file of its kind needs.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Who calls: the sound samples' reader and the music's sequencer, with the path the game's
// file lookup gave. Reads the file whole into *bytes, only when it is a plain file of at
// most `mostBytes`: it is opened without waiting, so a pipe or a device of that name cannot
// hold up the start. False when it cannot be read; *why then says why in words for the
// player, or is empty when there is no such file. (The classic game opened its data files
// by name with the C library, whatever they were.)
bool readDataFile(const char* path, std::size_t mostBytes, std::vector<unsigned char>* bytes,
                  std::string* why);

// Who calls: the readers of the data files, where one cannot be read. Puts the words for the
// player into *why and gives false, the reader's answer.
inline bool failReading(std::string* why, std::string text) {
    *why = std::move(text);
    return false;
}

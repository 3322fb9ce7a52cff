// The sound samples' files: WAVE files of any layout and sound format SDL reads, turned into
// the one format the sound output plays.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Who calls: the sound mixer, for each of its sample files. Reads the WAVE file at `path`
// (a plain file, see readDataFile) with SDL's reader, which follows the file's chunks, and
// converts its sound with SDL's converter to 16-bit mono at 22050 samples per second, the
// output's format; a file already in it keeps its sample bytes exactly. False when the file
// is missing (*why empty), is no WAVE file SDL can read, or would make more than
// `mostBytes` of samples (*why says so). The classic game took the byte count at offset 40
// and the bytes behind the 44-byte header, whatever the file's header said.
bool readWaveSamples(const char* path, std::size_t mostBytes, std::vector<unsigned char>* samples,
                     std::string* why);

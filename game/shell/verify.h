// Playing a recording headless, as fast as it goes, to check that the game still plays it
// as it was played: the command line's --verify.
#pragma once

#include <cstdio>
#include <vector>

// Plays the file without a window or sound and prints the final score, level, ticks and
// state hash to `out`. `expected` (a hash in hexadecimal, or null) is the hash the run
// must end with. Returns the program's exit code: 0 when the run agrees with the
// recording's own check values and with `expected`, 1 when it does not (the first tick
// whose check differs is named on `errors`), 2 when the file cannot be played. Each call
// plays its recording from the same start, however many came before it.
int verifyRecording(const char* file, const char* expected, std::FILE* out, std::FILE* errors);
// Plays each file in turn and says one line of each, beginning with its name: the result
// on `out` when the file agrees with itself, else on `errors` what is wrong. Returns the
// worst of the files' exit codes.
int verifyRecordings(const std::vector<const char*>& files, std::FILE* out, std::FILE* errors);

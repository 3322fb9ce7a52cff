// Inside the platform layer only: the files a test of the whole program asks to have
// written down for it, line by line.
#pragma once

#include <string>

// Appends the line and a newline to the file at `path` (made when missing) in one write, so
// that a test reading the file as it grows never sees half a line. A file that cannot be
// opened is left alone: the program goes on as without the setting.
void appendLogLine(const char* path, const std::string& line);

// Inside the platform layer only: starting another program with an argument list, never
// through a shell, so that no path or name is ever read as shell syntax.
#pragma once

#include <string>
#include <vector>

// Starts argv[0], found on PATH, and returns at once; false when it could not be started.
// The program's end is not waited for.
bool startDetached(const std::vector<std::string>& argv);

// Starts argv[0], found on PATH, and waits for its end; false when it could not be started
// or failed.
bool runToEnd(const std::vector<std::string>& argv);

// The folder that holds the running program's file.
#pragma once

#include <string>

// Who calls: the game's file lookup, to find the data shipped with the game beside the
// program or in the folder it was installed into when the game was started from somewhere
// else; the controllers, for a player's gamecontrollerdb.txt beside the program. The folder of /proc/self/exe, without a trailing slash; empty when the system does
// not say. The classic desktop asks for its own module's file name instead.
std::string programFolder();

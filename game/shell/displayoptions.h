// The options that choose how the game's picture meets the display: --zoom N|auto and
// --window [WxH], wherever they stand among the arguments.
#pragma once

#include <cstdio>

// Who calls: the program entry, first. Takes the display options out of argv (argc shrinks,
// the other arguments keep their order) and asks the platform for what they say. False, with
// a message on `errors`, when one of them is malformed.
bool takeDisplayOptions(int* argc, char** argv, std::FILE* errors);

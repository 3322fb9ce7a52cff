// Making directories, for the installer, the menu folder and the player's folder of the game.
#pragma once

#include "platform/wintypes.h"

// Who calls: the installer, for the installation directory; the menu folder, for the
// desktop's own folders under the user's data and configuration folders, which a new
// account may not have yet; and the game for the player's folder under the data folder.
// Makes `path` with every missing parent, with the permissions the user's umask gives;
// TRUE when it is a directory afterwards. On failure errno says why (ENOTDIR when the path
// or one of its parents is something else than a directory). The classic call makes only
// the last component and needs its parent to exist; its folders' security settings have no
// counterpart here.
BOOL createDirectories(const char* path);

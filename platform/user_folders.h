// The user's own folders as the freedesktop base-directory rules name them.
#pragma once

#include <string>

// Who calls: the installer, for the directory it proposes, in place of the registry's
// program-files directory, and the menu folder for its entries; the game, for the folder of
// the player's table and recordings when it was not started in its own, and for a
// player's gamecontrollerdb.txt. $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share; empty when neither can be found (as the registry value that cannot be
// read gives an empty text).
std::string userDataFolder();

// Who calls: the menu folder, for the menu file that adds it to the desktop's menu.
// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config; empty when neither
// can be found. The classic desktop keeps its Start menu under one registry value instead.
std::string userConfigFolder();

// Who calls: the installer, to place a relative installation directory typed into its path
// dialog, as a shell places a relative path from its home folder. $HOME when it is an
// absolute path; empty otherwise (a shell, too, has no home folder without HOME). The
// classic desktop has no such rule: a relative path there means the current directory.
std::string homeFolderFromEnvironment();

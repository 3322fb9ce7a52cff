// A folder of the desktop's application menu for the user, made as the freedesktop menu
// rules make one, in place of a folder of the classic Start menu.
#pragma once

#include <string>

#include "platform/wintypes.h"

// Who calls: the installer, where the classic one reads the Start menu's folder from the
// registry and makes a folder in it. Makes the folder that holds the menu's entries,
// <data folder>/applications/<name>, with any missing parents, and the menu's own entry
// <data folder>/desktop-directories/<name>.directory with `name` as its title and `icon`
// (may be empty). Returns the folder's path, or an empty text when it cannot be made.
std::string createMenuFolder(const char* name, const char* icon);

// Who calls: the installer, once its entries are in the folder. Writes the menu file
// <config folder>/menus/applications-merged/<name>.menu, which adds the folder to the
// desktop's application menu with every entry it holds now, and then asks the desktop to
// read its menus again (update-desktop-database and xdg-desktop-menu, each only when it
// is installed). The classic Start menu needs nothing of the kind: it shows a folder's
// shortcuts as soon as they are there. Returns FALSE when the menu file cannot be written.
BOOL publishMenuFolder(const char* name);

// The three places that createMenuFolder and publishMenuFolder write, for the installer's
// uninstall script and for tests.
struct MenuFolderFiles {
    std::string entries;    // the folder of entries
    std::string directory;  // the .directory entry
    std::string menu;       // the merged menu file
};
MenuFolderFiles menuFolderFiles(const char* name);

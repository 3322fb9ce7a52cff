// Desktop entries: the freedesktop files that launch a program or open a document from the
// desktop's menu, in place of the classic desktop's shortcut files.
#pragma once

#include <string>
#include <vector>

#include "platform/wintypes.h"

// Another way to start the program, offered beside the entry (in a dock's or menu's
// context menu, say).
struct DesktopAction {
    std::string id;                    // letters, digits and "-": the action's own name
    std::string name;                  // its title
    std::vector<std::string> command;  // the program and its arguments, each as it is
};

struct DesktopEntry {
    std::string name;                  // the title in the menu
    std::string comment;               // the tooltip; left out when it equals the name
    std::vector<std::string> command;  // the program and its arguments, each as it is
    std::string workingDirectory;      // empty: none
    std::string icon;                  // an absolute path to a picture; empty: none
    std::vector<std::string> categories;
    // The class of the program's window, by which the desktop knows the window for the
    // entry's; empty: none.
    std::string startupWMClass;
    std::vector<DesktopAction> actions;
};

// Who calls: the installer, once for each of its two menu entries, where the classic one
// saves a shell link. Writes `entry` as an application entry to the file `path`, replacing
// one there. Unlike a shell link, which names its target and working directory as plain
// paths, an entry holds a command line: every argument is quoted by the desktop entry
// rules, so a path with blanks, quotes, "%", "$" or backslashes reaches the program as it
// is. Returns FALSE when the file cannot be written.
BOOL writeDesktopEntry(const char* path, const DesktopEntry& entry);

// Who calls: the menu folder, for the entry that gives its folder a title in the menu,
// where the classic Start menu takes a folder's own name. Writes a directory entry with
// `name` as its title and `icon` (may be empty) to the file `path`, replacing one there.
// Returns FALSE when the file cannot be written.
BOOL writeDirectoryEntry(const char* path, const std::string& name, const std::string& icon);

// The installed game's place in the desktop's menu: a menu folder "GrubzillaMites" with an
// entry that starts the game and one that opens its help page.
#pragma once

#include <string>

inline constexpr const char* menuFolderName = "GrubzillaMites";
inline constexpr const char* gameEntryFile = "GrubzMites.desktop";
inline constexpr const char* helpEntryFile = "GrubzMitesHelp.desktop";

// What the entry opens: a program, run with the installation directory as its working
// directory, or a document, handed to the desktop's opener.
enum class LinkTarget { Program, Document };

// Writes the entry file `lpszPathLink` for `lpszPathObj`, its working directory being the
// target's folder and its icon the game's. As the classic Start menu shows a shortcut, the
// entry's title is the file's name ("GrubzMites" for "GrubzMites.desktop") and `lpszDesc`
// its tooltip. The game's entry also names the class of the game's window, and offers the
// game in a window ("Play in a window", --window) and enlarged ("Play enlarged", --zoom
// auto). Returns 0, or -1 when the file cannot be written, which the installer passes over.
int CreateLink(const std::string& lpszPathObj, const std::string& lpszPathLink,
               const char* lpszDesc, LinkTarget kind);

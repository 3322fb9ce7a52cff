// The script the installer leaves in the installation directory, which removes again what
// it put there.
#pragma once

#include <string>

inline constexpr const char* uninstallFile = "uninstall";

// Writes <installPath>/uninstall: it removes the installed files, the icon, the two menu
// entries and the menu folder's files, then itself and the directory if nothing else is
// left in it. The high-score table "hs.dat" stays unless the script is run with --scores.
// Returns false when the script cannot be written.
bool writeUninstallScript(const std::string& installPath);

// The script the installer leaves in the installation directory, which removes again what
// it put there.
#pragma once

#include <string>

inline constexpr const char* uninstallFile = "uninstall";

// Writes <installPath>/uninstall: it removes the installed files and the icon from its own
// folder (wherever it is run from), the two menu entries and the menu folder's files, then
// itself and its folder if nothing else is left in it. The high-score table "hs.dat" and
// the recorded games stay unless the script is run with --scores, which also takes the
// temporary files a save cut short left beside them.
// Returns false when the script cannot be written.
bool writeUninstallScript(const std::string& installPath);

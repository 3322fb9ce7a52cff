#include "uninstallscript.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "installfiles.h"
#include "menuentries.h"
#include "platform/menu_folder.h"

namespace {

// Single quotes keep every character as it is, except a single quote itself, which is
// closed, written behind a backslash and opened again.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

}  // namespace

bool writeUninstallScript(const std::string& installPath) {
    const MenuFolderFiles menu = menuFolderFiles(menuFolderName);
    std::vector<std::string> files;
    for (const InstallFile& f : installFiles) {
        files.push_back(installPath + "/" + f.name);
    }
    files.push_back(installPath + "/" + iconFile);
    if (!menu.entries.empty()) {
        files.push_back(menu.entries + "/" + gameEntryFile);
        files.push_back(menu.entries + "/" + helpEntryFile);
        files.push_back(menu.directory);
        files.push_back(menu.menu);
    }
    const std::string script = installPath + "/" + uninstallFile;
    std::ofstream out(script, std::ios::binary | std::ios::trunc);
    out << "#!/bin/sh\n"
        << "# Removes GrubzMites as its installer put it here. The high-score table hs.dat\n"
        << "# and the recorded games stay unless this is run with --scores.\n";
    for (const std::string& file : files) {
        out << "rm -f -- " << shellQuoted(file) << '\n';
    }
    if (!menu.entries.empty()) {
        out << "rmdir -- " << shellQuoted(menu.entries) << " 2>/dev/null\n"
            << "if command -v update-desktop-database >/dev/null 2>&1; then\n"
            << "    update-desktop-database "
            << shellQuoted(menu.entries.substr(0, menu.entries.rfind('/'))) << "\n"
            << "fi\n";
    }
    // The player's own: the table, the last game and the games kept with their places.
    out << "if [ \"${1:-}\" = --scores ]; then\n"
        << "    rm -f -- " << shellQuoted(installPath + "/hs.dat") << ' '
        << shellQuoted(installPath + "/last.rec");
    for (int place = 1; place <= 10; ++place) {
        out << ' ' << shellQuoted(installPath + "/hs" + std::to_string(place) + ".rec");
    }
    out << "\n"
        << "fi\n"
        << "rm -f -- " << shellQuoted(script) << '\n'
        << "rmdir -- " << shellQuoted(installPath) << " 2>/dev/null\n"
        << "exit 0\n";
    out.close();
    if (!out) {
        return false;
    }
    std::error_code error;
    using std::filesystem::perms;
    std::filesystem::permissions(script,
                                 perms::owner_all | perms::group_read | perms::group_exec |
                                     perms::others_read | perms::others_exec,
                                 error);
    return !error;
}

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

// The player's own files beside the game: the table, the last game, the games kept with
// their places, and the temporary files of a save that was cut short (the name, a dot,
// six letters or digits and ".tmp").
void removePlayersFiles(std::ofstream& out) {
    const std::string sixLetters =
        "[A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9]";
    std::vector<std::string> names = {"hs.dat", "last.rec"};
    for (int place = 1; place <= 10; ++place) {
        names.push_back("hs" + std::to_string(place) + ".rec");
    }
    out << "if [ \"${1:-}\" = --scores ]; then\n";
    for (const std::string& name : names) {
        out << "    rm -f -- \"$here\"/" << name << " \"$here\"/" << name << '.' << sixLetters
            << ".tmp\n";
    }
    out << "fi\n";
}

}  // namespace

bool writeUninstallScript(const std::string& installPath) {
    const MenuFolderFiles menu = menuFolderFiles(menuFolderName);
    std::vector<std::string> files;
    for (const InstallFile& f : installFiles) {
        files.push_back(f.name);
    }
    files.push_back(iconFile);
    const std::string script = installPath + "/" + uninstallFile;
    std::ofstream out(script, std::ios::binary | std::ios::trunc);
    // The files beside the script are found from where the script is, wherever it is run
    // from (and if the folder has been moved); the menu's files stay where they were made.
    out << "#!/bin/sh\n"
        << "# Removes GrubzMites as its installer put it here. The high-score table hs.dat\n"
        << "# and the recorded games stay unless this is run with --scores.\n"
        << "here=$(CDPATH= cd -- \"$(dirname -- \"$0\")\" && pwd -P) || exit 1\n";
    for (const std::string& file : files) {
        // A copy cut short leaves its temporary file beside the name.
        out << "rm -f -- \"$here\"/" << shellQuoted(file) << " \"$here\"/" << shellQuoted(file)
            << ".copy-??????\n";
    }
    if (!menu.entries.empty()) {
        for (const std::string& file :
             {menu.entries + "/" + gameEntryFile, menu.entries + "/" + helpEntryFile,
              menu.directory, menu.menu}) {
            out << "rm -f -- " << shellQuoted(file) << '\n';
        }
        out << "rmdir -- " << shellQuoted(menu.entries) << " 2>/dev/null\n"
            << "if command -v update-desktop-database >/dev/null 2>&1; then\n"
            << "    update-desktop-database "
            << shellQuoted(menu.entries.substr(0, menu.entries.rfind('/'))) << "\n"
            << "fi\n";
    }
    removePlayersFiles(out);
    out << "rm -f -- \"$here\"/" << uninstallFile << '\n'
        << "rmdir -- \"$here\" 2>/dev/null\n"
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

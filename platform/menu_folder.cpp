// The menu folder: a folder of entries, a .directory entry titling it and a merged menu
// file placing it in the desktop's applications menu.
#include "platform/menu_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/desktop_entry.h"
#include "platform/directories.h"
#include "platform/internal/spawn.h"
#include "platform/user_folders.h"

namespace {

// Each character is looked at once while it is copied, so the ampersand of an inserted entity is
// not escaped a second time. Quotes pass unchanged, which is fine between tags but would not do
// inside an attribute value.
std::string xmlText(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string parentOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// Entries in a subfolder of applications/ are known to the menu by the desktop-file id
// "<subfolder>-<file name>".
std::vector<std::string> entryIds(const std::string& folder, const std::string& name) {
    std::vector<std::string> ids;
    std::error_code error;
    // Given the error code, a folder that cannot be opened yields an empty range instead of an
    // exception, and the list is then empty.
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (item.path().extension() == ".desktop") {
            // With the name "Game", the file "play.desktop" gives "Game-play.desktop".
            ids.push_back(name + "-" + item.path().filename().string());
        }
    }
    // Directory iteration has no set order; sorting gives the same menu file for the same entries.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void refreshMenus(const std::string& applications) {
    // Either tool may be missing; the menu file is then read at the desktop's next start.
    runToEnd({"update-desktop-database", applications});
    runToEnd({"xdg-desktop-menu", "forceupdate", "--mode", "user"});
}

}  // namespace

// Only builds paths and creates nothing. The three come back all filled or all empty, so callers
// need to test just one of them.
MenuFolderFiles menuFolderFiles(const char* name) {
    const std::string data = userDataFolder();
    const std::string config = userConfigFolder();
    const std::string n = name ? name : "";
    if (data.empty() || config.empty() || n.empty()) {
        return {};
    }
    return {data + "/applications/" + n, data + "/desktop-directories/" + n + ".directory",
            config + "/menus/applications-merged/" + n + ".menu"};
}

std::string createMenuFolder(const char* name, const char* icon) {
    const MenuFolderFiles files = menuFolderFiles(name);
    if (files.entries.empty() || !createDirectories(files.entries.c_str()) ||
        !createDirectories(parentOf(files.directory).c_str())) {
        return "";
    }
    return writeDirectoryEntry(files.directory.c_str(), name, icon ? icon : "") ? files.entries
                                                                                : "";
}

BOOL publishMenuFolder(const char* name) {
    const MenuFolderFiles files = menuFolderFiles(name);
    // This also stops a null name, which gives empty paths, before it reaches the std::string
    // parameters below.
    if (files.menu.empty() || !createDirectories(parentOf(files.menu).c_str())) {
        return FALSE;
    }
    // Truncating replaces the list of an earlier call, so publishing again leaves only the entries
    // present now.
    std::ofstream out(files.menu, std::ios::binary | std::ios::trunc);
    out << "<Menu>\n"
        << "  <Name>Applications</Name>\n"
        << "  <Menu>\n"
        << "    <Name>" << xmlText(name) << "</Name>\n"
        << "    <Directory>" << xmlText(name) << ".directory</Directory>\n"
        << "    <Include>\n";
    for (const std::string& id : entryIds(files.entries, name)) {
        out << "      <Filename>" << xmlText(id) << "</Filename>\n";
    }
    out << "    </Include>\n"
        << "  </Menu>\n"
        << "</Menu>\n";
    // Closing flushes the buffered text first, so the test below also catches a write that fails
    // only then, as on a full disk.
    out.close();
    if (!out) {
        return FALSE;
    }
    refreshMenus(parentOf(files.entries));
    return TRUE;
}

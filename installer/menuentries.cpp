/*
 * Fills a desktop entry from the target's and the entry file's paths and writes it out, turning
 * success into 0 and failure into -1.
 */
#include "menuentries.h"

#include "installfiles.h"
#include "platform/desktop_entry.h"

int CreateLink(const std::string& lpszPathObj, const std::string& lpszPathLink,
               const char* lpszDesc, LinkTarget kind) {
    const std::size_t slash = lpszPathObj.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : lpszPathObj.substr(0, slash);
    DesktopEntry entry;
    // Without a slash, rfind gives npos, and adding 1 wraps it to 0, the start of the name.
    const std::size_t nameStart = lpszPathLink.rfind('/') + 1;
    // For "/m/GrubzMites.desktop" the name starts at 3 and the dot is at 13, which leaves 10
    // characters, "GrubzMites".
    entry.name = lpszPathLink.substr(nameStart, lpszPathLink.rfind('.') - nameStart);
    entry.comment = lpszDesc;
    entry.workingDirectory = folder;
    entry.icon = folder + "/" + iconFile;
    if (kind == LinkTarget::Program) {
        entry.command = {lpszPathObj};
        entry.categories = {"Game", "ArcadeGame"};
        entry.startupWMClass = GRUBZ_APP_ID;
        entry.actions = {{"window", "Play in a window", {lpszPathObj, "--window"}},
                         {"enlarged", "Play enlarged", {lpszPathObj, "--zoom", "auto"}}};
    } else {
        entry.command = {"xdg-open", lpszPathObj};
    }
    return writeDesktopEntry(lpszPathLink.c_str(), entry) ? 0 : -1;
}

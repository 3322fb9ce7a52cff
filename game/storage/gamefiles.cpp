/*
 * Decides where the game's data files are read from and where the player's own files go. Data
 * files are sought in the current directory and then in the folders of installedGameFolders, in
 * order. Player files go to the folder given to keepPlayerFilesIn, which must be called before
 * playerFile and makePlayerFolder for them to use it.
 */
#include "storage/gamefiles.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/directories.h"
#include "platform/program_folder.h"
#include "platform/user_folders.h"

const char* const MUSIC_FILE = "cn.mid";

std::string sampleFile(int entry) { return std::to_string(entry) + ".wv"; }

namespace {

std::string inFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool isFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Keeps the order of first appearance, which is the order of the search.
void addOnce(std::vector<std::string>& folders, const std::string& folder) {
    for (const std::string& known : folders) {
        if (known == folder) {
            return;
        }
    }
    folders.push_back(folder);
}

// "" for the current directory.
std::string playerFolder;

}  // namespace

GameFolders installedGameFolders() {
    GameFolders folders;
    const std::string program = programFolder();
    if (!program.empty()) {
        folders.data.push_back(program);
        // GRUBZ_DATA_FROM_PROGRAM leads from the installed program's folder to the installed
        // data, so that an installation moved to another prefix (a package unpacked into a
        // scratch root, a copy under /opt) still finds its own.
        const std::filesystem::path installed =
            std::filesystem::path(program) / GRUBZ_DATA_FROM_PROGRAM;
        // Normalised by text alone, so that `/opt/g/bin/../share` becomes `/opt/g/share` and
        // addOnce can spot a repeated folder.
        addOnce(folders.data, installed.lexically_normal().string());
    }
    addOnce(folders.data, GRUBZ_INSTALLED_DATA);
    const std::string data = userDataFolder();
    folders.player = data.empty() ? "" : inFolder(data, "GrubzillaMites");
    return folders;
}

std::string findDataFile(const std::string& name, const GameFolders& folders) {
    if (isFile(name)) {
        return name;
    }
    for (const std::string& folder : folders.data) {
        const std::string path = inFolder(folder, name);
        if (isFile(path)) {
            return path;
        }
    }
    static std::set<std::string> missing;
    // insert succeeds only the first time, so each missing name is reported once per run, however
    // often it is asked for.
    if (missing.insert(name).second) {
        std::string places = "the current directory";
        for (const std::string& folder : folders.data) {
            places += ", " + folder;
        }
        std::fprintf(stderr, "GrubzMites: %s is missing (looked in %s); playing without it\n",
                     name.c_str(), places.c_str());
    }
    return name;
}

std::string dataFile(const std::string& name) {
    // Worked out on the first call and kept for the rest of the run.
    static const GameFolders folders = installedGameFolders();
    return findDataFile(name, folders);
}

std::string playerFolderFor(const GameFolders& folders) {
    // One data file in the current directory, the music or any sample, is enough to keep the
    // player's files there too; the loop stops at the first found.
    bool here = isFile(MUSIC_FILE);
    for (int entry = 0; entry < SAMPLE_FILES && !here; ++entry) {
        here = isFile(sampleFile(entry));
    }
    return here ? "" : folders.player;
}

void keepPlayerFilesIn(const std::string& folder) { playerFolder = folder; }

std::string playerFile(const std::string& name) { return inFolder(playerFolder, name); }

void makePlayerFolder() {
    // Empty means the current directory, which needs no making.
    if (!playerFolder.empty()) {
        createDirectories(playerFolder.c_str());
    }
}

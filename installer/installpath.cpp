/*
 * Proposes an installation directory, trims the one typed, and turns a relative one into a full
 * path under the home folder.
 */
#include "installpath.h"

#include "platform/user_folders.h"
#include "platform/utf8.h"

std::string proposedInstallPath() {
    return cutToWholeCharacters(userDataFolder() + "/GrubzillaMites", installPathMax);
}

std::string installPathFromField(const std::string& field) {
    std::string path = cutToWholeCharacters(field, installPathMax);
    if (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

InstallPlace placeInstallPath(const std::string& chosen) {
    if (chosen.empty() || chosen.front() == '/') {
        return {chosen, ""};
    }
    const std::string home = homeFolderFromEnvironment();
    if (home.empty()) {
        return {"", chosen + " is not a full path, and HOME names no home folder to put it in."};
    }
    std::string path = home;
    if (chosen == "~" || chosen.rfind("~/", 0) == 0) {
        path += chosen.substr(1);
    } else {
        // A "~" not followed by "/" is an ordinary name here: "~games" lies in the home folder as
        // "~games".
        path += "/" + chosen;
    }
    // The home folder in front can push a path past the limit that its typed part kept.
    if (path.size() > installPathMax) {
        return {"", path + " is longer than " + std::to_string(installPathMax) + " bytes."};
    }
    return {path, ""};
}

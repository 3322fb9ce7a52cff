#include "installpath.h"

#include "platform/user_folders.h"

std::string proposedInstallPath() {
    return (userDataFolder() + "/GrubzillaMites").substr(0, installPathMax);
}

std::string installPathFromField(const std::string& field) {
    std::string path = field.substr(0, installPathMax);
    if (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// The base directories from the environment, with the user's home folder as the fallback.
#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

std::string homeFolderFromEnvironment() {
    const char* home = std::getenv("HOME");
    return home && *home == '/' ? home : "";
}

namespace {

std::string homeFolder() {
    const std::string home = homeFolderFromEnvironment();
    if (!home.empty()) {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir && *user->pw_dir == '/' ? user->pw_dir : "";
}

// The base-directory rules say a relative value is invalid and to be ignored.
std::string baseFolder(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    if (value && *value == '/') {
        return value;
    }
    std::string home = homeFolder();
    return home.empty() ? home : home + underHome;
}

}  // namespace

std::string userDataFolder() { return baseFolder("XDG_DATA_HOME", "/.local/share"); }

std::string userConfigFolder() { return baseFolder("XDG_CONFIG_HOME", "/.config"); }

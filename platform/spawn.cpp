// Child programs by posix_spawnp: an argument list goes to the program as it is.
#include "platform/internal/spawn.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace {

bool spawn(const std::vector<std::string>& argv, pid_t* pid) {
    if (argv.empty()) {
        return false;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    return posix_spawnp(pid, args[0], nullptr, nullptr, args.data(), environ) == 0;
}

std::vector<pid_t> detached;

// Reaps the detached children that have ended since, so that none lingers as a zombie
// while the program runs on.
void reapEnded() {
    std::erase_if(detached, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool startDetached(const std::vector<std::string>& argv) {
    reapEnded();
    pid_t pid = 0;
    if (!spawn(argv, &pid)) {
        return false;
    }
    detached.push_back(pid);
    return true;
}

bool runToEnd(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    if (!spawn(argv, &pid)) {
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    // posix_spawnp reports a program it could not run as exit code 127 of the child.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path || name.empty()) {
        return false;
    }
    std::string folders = path;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = folders.find(':', start);
        std::string folder = folders.substr(start, end == std::string::npos ? end : end - start);
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string::npos) {
            return false;
        }
        start = end + 1;
    }
}

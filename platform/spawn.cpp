// Child programs by posix_spawnp: an argument list goes to the program as it is.
#include "platform/internal/spawn.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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
    // A program that cannot be run is refused by posix_spawnp itself, or, where the C
    // library finds that out only in the child, ends it with exit code 127.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

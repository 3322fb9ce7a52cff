// The platform chooses its devices and reads its environment once, at the first use of a
// device: a test of that choice runs in a child process of its own, so that its choice is
// the first.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Runs `check` in a child process; true when it held there.
inline bool inFreshProcess(const std::function<bool()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

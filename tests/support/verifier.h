// The built game's --verify run on a recording, as a player would run it from a shell.
#pragma once

#include <sys/wait.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

struct Verified {
    int exitCode;
    std::string output;  // standard output and standard error
};

// `arguments` follow --verify: the recording's file, and --expect HASH if wanted.
inline Verified verify(const std::string& arguments) {
    const std::string command =
        std::string(GRUBZ_GAME_DIR) + "/GrubzMites --verify " + arguments + " 2>&1";
    Verified run{-1, ""};
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, p) != nullptr) {
            run.output += buffer;
        }
        const int status = pclose(p);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

// A hash as the verifier prints it.
inline std::string hex(std::uint64_t v) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016" PRIx64, v);
    return digits;
}

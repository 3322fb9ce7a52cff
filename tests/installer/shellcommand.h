// Running a shell command line from the installer's tests, with the paths in it quoted.
#pragma once

#include <cstdio>
#include <string>
#include <utility>

// The text in single quotes, which keep every character as it is; a single quote itself is
// closed, written behind a backslash and opened again.
inline std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Whether the command succeeded, and what it printed on its standard output and error.
inline std::pair<bool, std::string> runCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        return {false, "cannot run " + command};
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        output += buffer;
    }
    return {pclose(pipe) == 0, output};
}

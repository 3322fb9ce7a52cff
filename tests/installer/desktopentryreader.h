// Reads a desktop entry back as a desktop does: the keys of its [Desktop Entry] group with
// their string escapes undone, and the Exec key split into the program's arguments with
// its quoting and "%%" undone.
#pragma once

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace desktopentry {

inline std::string unescapeValue(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: out += '\\'; out += value[i];
        }
    }
    return out;
}

// The keys of a group, values unescaped: the [Desktop Entry] group, or another by its
// name ("Desktop Action window").
inline std::map<std::string, std::string> readEntry(const std::string& path,
                                                    const std::string& group = "Desktop Entry") {
    std::ifstream in(path);
    std::map<std::string, std::string> keys;
    std::string line;
    bool inGroup = false;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line[0] == '[') {
            inGroup = line == "[" + group + "]";
            continue;
        }
        const std::size_t eq = line.find('=');
        if (inGroup && eq != std::string::npos) {
            keys[line.substr(0, eq)] = unescapeValue(line.substr(eq + 1));
        }
    }
    return keys;
}

// Splits an (unescaped) Exec value into arguments. Inside double quotes a backslash
// makes the next of " ` $ \ literal; outside them a blank separates arguments. A "%%"
// stands for "%"; other field codes are dropped, since no files are passed here.
inline std::vector<std::string> execArguments(const std::string& exec) {
    std::vector<std::string> args;
    std::string current;
    bool inArgument = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (c == ' ') {
            if (inArgument) {
                args.push_back(current);
                current.clear();
                inArgument = false;
            }
            continue;
        }
        inArgument = true;
        if (c == '"') {
            for (++i; i < exec.size() && exec[i] != '"'; ++i) {
                if (exec[i] == '\\' && i + 1 < exec.size()) {
                    ++i;
                }
                current += exec[i];
            }
            continue;
        }
        current += c;
    }
    if (inArgument) {
        args.push_back(current);
    }
    std::vector<std::string> expanded;
    for (const std::string& arg : args) {
        std::string out;
        for (std::size_t i = 0; i < arg.size(); ++i) {
            if (arg[i] == '%' && i + 1 < arg.size()) {
                if (arg[++i] == '%') {
                    out += '%';
                }
                continue;
            }
            out += arg[i];
        }
        expanded.push_back(out);
    }
    return expanded;
}

}  // namespace desktopentry

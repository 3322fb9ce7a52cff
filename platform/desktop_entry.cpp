// Writing desktop entries with their values escaped as the desktop entry rules ask.
#include "platform/desktop_entry.h"

#include <cstdio>
#include <fstream>

namespace {

// A string value as the file holds it.
std::string desktopEntryValue(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\n': escaped += "\\n"; break;
            case '\t': escaped += "\\t"; break;
            case '\r': escaped += "\\r"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// Inside an Exec argument in double quotes, these four are taken literally only behind a
// backslash; a literal "%" is written twice, since a single one starts a field code.
std::string quoteArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
        if (c == '%') {
            quoted += '%';
        }
    }
    return quoted + '"';
}

void writeList(std::ofstream& out, const char* key, const std::vector<std::string>& items) {
    if (items.empty()) {
        return;
    }
    out << key << '=';
    for (const std::string& item : items) {
        out << desktopEntryValue(item) << ';';
    }
    out << '\n';
}

// The value of an Exec key for the argument list.
std::string desktopEntryCommand(const std::vector<std::string>& command) {
    std::string line;
    for (const std::string& argument : command) {
        if (!line.empty()) {
            line += ' ';
        }
        line += quoteArgument(argument);
    }
    return desktopEntryValue(line);
}

void writeHead(std::ofstream& out, const char* type, const std::string& name) {
    out << "[Desktop Entry]\n"
        << "Type=" << type << '\n'
        << "Version=1.0\n"
        << "Name=" << desktopEntryValue(name) << '\n';
}

void writeIcon(std::ofstream& out, const std::string& icon) {
    if (!icon.empty()) {
        out << "Icon=" << desktopEntryValue(icon) << '\n';
    }
}

}  // namespace

BOOL writeDesktopEntry(const char* path, const DesktopEntry& entry) {
    if (!path || entry.command.empty()) {
        return FALSE;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    writeHead(out, "Application", entry.name);
    // A comment that only repeats the name tells nothing, and the desktop's checker says so.
    if (!entry.comment.empty() && entry.comment != entry.name) {
        out << "Comment=" << desktopEntryValue(entry.comment) << '\n';
    }
    out << "Exec=" << desktopEntryCommand(entry.command) << '\n';
    if (!entry.workingDirectory.empty()) {
        out << "Path=" << desktopEntryValue(entry.workingDirectory) << '\n';
    }
    writeIcon(out, entry.icon);
    writeList(out, "Categories", entry.categories);
    out << "Terminal=false\n";
    if (!entry.startupWMClass.empty()) {
        out << "StartupWMClass=" << desktopEntryValue(entry.startupWMClass) << '\n';
    }
    std::vector<std::string> actionIds;
    for (const DesktopAction& action : entry.actions) {
        actionIds.push_back(action.id);
    }
    writeList(out, "Actions", actionIds);
    for (const DesktopAction& action : entry.actions) {
        out << "\n[Desktop Action " << action.id << "]\n"
            << "Name=" << desktopEntryValue(action.name) << '\n'
            << "Exec=" << desktopEntryCommand(action.command) << '\n';
    }
    out.close();
    return out ? TRUE : FALSE;
}

BOOL writeDirectoryEntry(const char* path, const std::string& name, const std::string& icon) {
    if (!path) {
        return FALSE;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    writeHead(out, "Directory", name);
    writeIcon(out, icon);
    out.close();
    return out ? TRUE : FALSE;
}

// The program's folder from the kernel's link to the running executable.
#include "platform/program_folder.h"

#include <unistd.h>

#include <vector>

std::string programFolder() {
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) {
        return "";
    }
    const std::string file(path.data(), static_cast<std::size_t>(n));
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) {
        return "";
    }
    return slash == 0 ? "/" : file.substr(0, slash);
}

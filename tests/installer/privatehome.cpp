/*
 * Builds a throwaway home on disk for an installer test, points the environment and the current
 * directory into it, and undoes both on destruction. The opener script it writes logs its calls
 * under the root; opened() reads that log back and waitForOpened() polls it. Filling the source
 * folder is a separate step, which a test takes before it runs an installation.
 */
#include "privatehome.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "installfiles.h"

namespace fs = std::filesystem;

void writeWholeFile(const fs::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
}

PrivateHome::PrivateHome() {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer that ends in them.
    std::string pattern = (fs::temp_directory_path() / "installer-test-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::create_directories(root_ / "home");
    fs::create_directories(dataFolder());
    fs::create_directories(configFolder());
    fs::create_directories(sources());
    fs::create_directories(root_ / "bin");
    const fs::path opener = root_ / "bin" / "xdg-open";
    // "$*" joins the arguments, so one call gives one line.
    writeWholeFile(opener,
                   "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + (root_ / "opened").string() + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    environment_.emplace_back("HOME", (root_ / "home").c_str());
    environment_.emplace_back("XDG_DATA_HOME", dataFolder().c_str());
    environment_.emplace_back("XDG_CONFIG_HOME", configFolder().c_str());
    // Only the stand-in and the shell's own tools: no desktop program of the machine runs.
    environment_.emplace_back("PATH", ((root_ / "bin").string() + ":/usr/bin:/bin").c_str());
    previousDirectory_ = fs::current_path();
    fs::current_path(sources());
}

PrivateHome::~PrivateHome() {
    // Leaves the root before deleting it; the environment is restored after this body, when the
    // members go.
    fs::current_path(previousDirectory_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void PrivateHome::makeSources() {
    for (const InstallFile& f : installFiles) {
        writeWholeFile(sources() / f.name, std::string("the file ") + f.name + "\n");
    }
    writeWholeFile(sources() / iconFile, "the icon\n");
    fs::permissions(sources() / programFile,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

std::set<std::pair<std::string, std::string>> PrivateHome::contents() const {
    std::set<std::pair<std::string, std::string>> all;
    for (const auto& item : fs::recursive_directory_iterator(root_)) {
        // Folders are listed with empty contents, so an added or vanished folder shows in a
        // comparison too.
        all.insert(
            {item.path().string(), item.is_regular_file() ? readWholeFile(item.path()) : ""});
    }
    return all;
}

std::vector<std::string> PrivateHome::opened() const {
    std::istringstream log(readWholeFile(root_ / "opened"));
    std::vector<std::string> targets;
    for (std::string line; std::getline(log, line);) {
        targets.push_back(line);
    }
    return targets;
}

std::vector<std::string> PrivateHome::waitForOpened(std::size_t count) const {
    // After 20 seconds it returns whatever has arrived, so a missing call fails the comparison
    // instead of hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (opened().size() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return opened();
}

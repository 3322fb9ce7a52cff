// A private home for one test of the installer: a temporary folder with the user's data and
// configuration folders, the installer's source files, and a stand-in for the desktop's
// opener first on PATH that writes down every target it is given. Everything is put back
// and removed at the end.
#pragma once

#include <filesystem>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "tests/support/environment.h"
#include "tests/support/files.h"

class PrivateHome {
public:
    PrivateHome();
    ~PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path dataFolder() const { return root_ / "data"; }
    std::filesystem::path configFolder() const { return root_ / "config"; }
    // The folder the installer copies from; it is the current directory meanwhile.
    std::filesystem::path sources() const { return root_ / "sources"; }

    // Puts every file the installer copies into the sources, each with contents of its own.
    void makeSources();
    // Every folder and file below the root, with the contents of the files.
    std::set<std::pair<std::string, std::string>> contents() const;
    // The targets the opener was given so far, in order.
    std::vector<std::string> opened() const;
    // Waits until the opener has been given `count` targets (it runs detached).
    std::vector<std::string> waitForOpened(std::size_t count) const;

private:
    std::filesystem::path root_;
    std::filesystem::path previousDirectory_;
    // HOME, the XDG folders and PATH pointed into the root, put back when it goes.
    std::list<ScopedEnvironment> environment_;
};

void writeWholeFile(const std::filesystem::path& path, const std::string& contents);

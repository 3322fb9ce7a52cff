// The installation directory: the one proposed, what a typed one becomes, and where it lies.
#pragma once

#include <string>

// The longest installation directory: 255 characters of one byte each in the classic
// installer, 255 bytes here, where a UTF-8 character may take several; the path field takes
// no more.
constexpr std::size_t installPathMax = 255;

// The user's data folder with "/GrubzillaMites" behind it, cut to installPathMax bytes
// (never inside a character).
std::string proposedInstallPath();

// The directory named by the path field's text: at most installPathMax bytes, never cut
// inside a character, and without one trailing "/" (of two, one stays). Empty when the
// field is empty.
std::string installPathFromField(const std::string& field);

// Where a chosen directory lies: a full path stays as it is; a relative one lies in the home
// folder ($HOME), "~" being the home folder itself and "~/x" its x, as in a shell. `problem`
// is empty, or says why the directory cannot be used (no home folder for a relative path,
// or a full path longer than installPathMax), and `path` is then empty.
struct InstallPlace {
    std::string path;
    std::string problem;
};
InstallPlace placeInstallPath(const std::string& chosen);

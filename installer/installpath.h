// The installation directory: the one proposed, and what a typed one becomes.
#pragma once

#include <string>

// The longest installation directory, in characters; the path field takes no more.
constexpr std::size_t installPathMax = 255;

// The user's data folder with "/GrubzillaMites" behind it, cut to installPathMax.
std::string proposedInstallPath();

// The directory named by the path field's text: at most installPathMax characters, and
// without one trailing "/" (of two, one stays). Empty when the field is empty.
std::string installPathFromField(const std::string& field);

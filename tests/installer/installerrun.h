// Runs the installer in the test mode (headless.h), a test playing the person at its
// dialogs: the path dialog gets `typed` in place of its proposal (or Cancel or Escape, or
// Enter on the proposal as it stands), and
// the message box, if one comes, is written down and closed.
#pragma once

#include <string>

enum class PathAnswer { TypeAndEnter, TypeAndInstall, Cancel, Escape, KeepProposal };

struct InstallerRun {
    int exitCode = -1;
    std::string proposed;  // what the path field held when the dialog opened
    std::string message;   // the message box's text; empty when none came
};

InstallerRun runInstaller(const std::string& typed, PathAnswer answer = PathAnswer::TypeAndEnter);

// The path dialog alone, answered the same way; the choice is left in installPath.
InstallerRun askForPath(const std::string& typed, PathAnswer answer);

// Making directories, for the installer and the player's folder of the game.
#pragma once

#include "platform/wintypes.h"

// Accepted for the classic call's sake; nothing here reads it: a new directory gets the
// permissions the user's umask gives.
struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    void* lpSecurityDescriptor;
    BOOL bInheritHandle;
};

// Who calls: the installer, for the installation directory. Makes the one directory
// `path`; its parent must exist. Returns FALSE when it exists already or cannot be made, as
// the classic call does.
BOOL CreateDirectoryA(const char* path, SECURITY_ATTRIBUTES* security);

// Who calls: the menu folder, for the desktop's own folders under the user's data and
// configuration folders, which a new account may not have yet, and the game for the player's
// folder under the data folder. Makes `path` with every
// missing parent; TRUE when it is a directory afterwards. The classic desktop has no such
// call: the folders it writes to always exist.
BOOL createDirectories(const char* path);

// Copying a file, for the installer.
#pragma once

#include "platform/wintypes.h"

// Who calls: the installer, once for every file it installs. Copies `existing` to
// `destination`, replacing a file there unless `failIfExists`. Returns FALSE when the source
// cannot be read or the copy cannot be written, with errno saying why (where the classic
// call leaves the reason for GetLastError). Unlike the classic call, the copy is
// written under a temporary name beside the destination and renamed over it once complete,
// so a game that is running from the destination, or an interrupted copy, never sees half
// a file; and it takes the source's permission bits, so a copied program stays runnable.
BOOL CopyFileA(const char* existing, const char* destination, BOOL failIfExists);

// The installer's own resources, handed around as its instance: its two dialog layouts,
// 1 the choice of the installation directory, 2 the progress of the copying.
#pragma once

#include "platform/resources.h"

extern const ResourceTable setupResources;

// Controls of the dialogs.
constexpr int pathField = 101;
constexpr int statusText = 10;
constexpr int progressBar = 101;

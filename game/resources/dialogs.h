// The game's two dialog layouts, by resource number: 1 the name entry of the high-score
// screen, 2 About.
#pragma once

#include "platform/resources.h"

// Dialog resource numbers and the ids of the items the game reads.
constexpr int NAME_DIALOG = 1;
constexpr int ABOUT_DIALOG = 2;
constexpr int ID_NAME_EDIT = 101;
constexpr int ID_NAME_DONE = 102;
constexpr int ID_ABOUT_OK = 102;

extern const DialogResource gameDialogs[2];

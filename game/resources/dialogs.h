// The game's two dialog layouts, by resource number: 1 the name entry of the high-score
// screen, 2 About.
#pragma once

#include "platform/resources.h"

extern const DialogResource gameDialogs[2];

// The gameplay's chief header, for the main window: one game's state and grid, the sprite
// set, the game screen with its status line, and the banners. A module that needs only
// one of them includes that one.
#pragma once

#include "gameplay/banners.h"
#include "gameplay/gamescreen.h"
#include "gameplay/gamestate.h"
#include "gameplay/screenchanges.h"
#include "gameplay/sprites.h"

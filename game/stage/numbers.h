// Numbers that more than one module of the game must agree on.
#pragma once

// The hidden screen every picture is composed in, and the playfield's cell.
constexpr int SCREEN_PIXELS_X = 640;
constexpr int SCREEN_PIXELS_Y = 480;
constexpr int CELL_PIXELS = 25;
// The hidden screen's bottom edge, in cells.
constexpr double SCREEN_BOTTOM = 19.2;

// Directions of worms, the weapon and the steering devices.
constexpr int DIRECTION_LEFT = 1;
constexpr int DIRECTION_RIGHT = 2;
constexpr int DIRECTION_UP = 3;
constexpr int DIRECTION_DOWN = 4;

// The weapon is a square of 39 pixels, in cells.
constexpr double WEAPON_SIZE = 1.56;

// The steering devices offered on the menu (controlMethod).
constexpr int CONTROL_KEYBOARD = 1;
constexpr int CONTROL_MOUSE = 2;
constexpr int CONTROL_JOYSTICK = 3;

// The sound samples: entry i of the mixer's table holds the file "i.wv".
constexpr int SOUND_MENU = 0;         // now and then while the menu is up
constexpr int SOUND_FANFARE = 1;      // a new high-score entry
constexpr int SOUND_BEE = 2;          // a bee's buzz, looping while it flies
constexpr int SOUND_EXPLOSION = 3;    // every new explosion
constexpr int SOUND_BEAMER_HIT = 4;   // a beamer struck by a shot
constexpr int SOUND_SHOT = 5;         // the weapon firing
constexpr int SOUND_FILLER = 6;       // a filler about to come into view
constexpr int SOUND_SUMMSE = 7;       // a summse's hum, looping while it lives
constexpr int SOUND_GONG = 8;         // the get-ready banner
constexpr int SOUND_BONUS_COUNT = 9;  // each tick of the bonus counted into the score
constexpr int SOUND_DROPPING = 10;    // a dromedar dropping its load

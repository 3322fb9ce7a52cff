// What a test may ask of the real game, since the game reads no command line for it.
#pragma once

#include <cstdint>
#include <string>

// The highest level a game can start at. From there a game that plays for 2^32 ticks, each
// level's worm asking for a shot at every segment, cannot get past level 60000, so the
// level's arithmetic (its worm's length and track, the bonus it counts) stays small.
constexpr std::uint32_t HIGHEST_START_LEVEL = 1000;

// The level a new game starts at: 1, unless the program was started with GRUBZ_START_LEVEL
// set to a whole number from 1 to HIGHEST_START_LEVEL (read once, at start), or the test
// mode was told another (setHeadlessStartLevel). Who calls: newGame, at every START. No Windows
// call is replaced: there a game always starts at level 1.
std::uint32_t startLevel();

// Whether the program was started with GRUBZ_TICK_LOG naming a file (read once, at start),
// and the line, written to that file, that says what one tick of a game left behind, so
// that a test of the whole program can follow every tick of play, however briefly a state
// stands on the screen. Who calls: the game, after every tick of a game; it builds the
// line only when one is asked for. No Windows call is replaced: there a test reads the
// screen.
bool tickLogWanted();
void noteTick(const std::string& line);

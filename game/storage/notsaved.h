// The one way the game tells the player that something of theirs was not saved.
#pragma once

#include <string>

// Says on standard error, in one line, that `what` ("the high-score table", "the recording
// last.rec") was not saved and why. A line already said in this run is not said again, so
// a save that fails after a game and again at the end of the run is told once.
void sayNotSaved(const std::string& what, const std::string& reason);

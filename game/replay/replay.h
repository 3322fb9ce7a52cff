// Every game is recorded as it is played: the generator's state at its start, the seconds
// of every reseed and the steering command of every tick, with a check value of the game's
// state after every 100th tick. The recording of the last game is kept as "last.rec"
// beside the high-score table, and that of a game that enters the table as "hs<place>.rec",
// moving down with its entry. A recording can be played back instead: the game then takes
// its seeds and commands from it, reads no device, and compares its check values. The check
// values are links of a chain that takes in the state after every tick; the game's hash is
// the chain's last link, after its last tick.
#pragma once

#include <cstdint>
#include <string>

#include "input/Control.h"
#include "replay/recording.h"

// Who calls: newGame, before it sets up the first playfield. Starts recording the game,
// or during a playback puts the generator, the steering device and the start level as
// recorded.
void replayGameStarts();
// Who calls: initGameArea. The seconds to reseed the generator from: the clock's, which a
// recording keeps, or during a playback the recorded ones.
std::uint32_t playfieldSeed();
// Who calls: the main window before every tick. Whether the player ends the game before
// this tick: `asked` (the player's request since the last tick), which a recording keeps,
// or during a playback the recorded request. Outside a game, never.
bool tickEndsGame(bool asked);
// Who calls: control, once a tick of play. The command of this tick: the device sampled
// (and recorded), or during a playback the recorded command.
ControlCommand tickCommand();
// Who calls: the main window after every tick. Counts the ticks of a game, keeps or
// compares a check value after every 100th, writes the tick down where a test asks for it
// (ticklog.h), and ends the recording or the playback when the game is over (or, in a
// playback, when the recorded ticks are used up).
void replayTickEnds();
// Who calls: the main window when the program ends. A game still being played is kept as
// "last.rec", as far as it went.
void replayProgramEnds();

// Who calls: the high-score entry, with the place the last game took.
void recordingEnteredAt(int place);
// Who calls: saveHighScore, before and after the new table takes the old one's place. First
// the recordings of the places whose entry changes are set aside and those of the games
// entered since are written beside their places; then, once the table is saved, each takes
// its place and those of the entries that dropped out are removed, or, when the table
// could not be saved, those set aside go back where they were.
void setTableRecordingsAside();
void placeTableRecordings(bool tableSaved);

// A playback of the recording from the next newGame on. The verifier plays back headless;
// watching plays it back on the screen.
void startPlayback(const Recording& recording, bool watching);
// Who calls: the verifier, once its recording is played. The games from the next newGame on
// are played and recorded again.
void stopPlayback();
bool watchingReplay();
// The recorded ticks are all played (or the played game ended before them).
bool playbackFinished();

struct PlaybackResult {
    std::uint32_t score, level, ticks;
    std::uint64_t hash;
    // The first tick whose check value differs from the recorded one, 0 when all agree.
    std::uint32_t firstDivergence;
};
PlaybackResult playbackResult();

// The recordings' files: the name of the last game's, kept in the player's folder, and the
// path of each place's there.
extern const char* const LAST_RECORDING;
std::string placeRecordingName(int place);

#include "replay/replay.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "gameplay/gamerandom.h"
#include "gameplay/gamestate.h"
#include "highscore/highscore.h"
#include "platform/clock.h"
#include "replay/statehash.h"
#include "replay/ticklog.h"
#include "stage/stage.h"
#include "storage/atomicfile.h"
#include "storage/gamefiles.h"

const char* const LAST_RECORDING = "last.rec";

namespace {

enum class Mode { Idle, Recording, Playing, PlayedOut };

Mode mode = Mode::Idle;
bool playback = false;  // this run plays a recording instead of recording games
bool watching = false;
Recording current;
std::uint32_t tick = 0;  // ticks of the current game so far
std::uint16_t tickCoded = 0;
bool tickEnded = false;  // the player ended the game before this tick
std::uint64_t chain = 0;
std::size_t seedsUsed = 0;
std::uint32_t firstDivergence = 0;
std::uint64_t endHash = 0;

// Which recording belongs to each place of the table in memory: the file of a place as
// the table was last saved, or a game entered since.
struct PlaceRecording {
    int filedAs;  // the place whose file holds it, 0 for none
    int entered;  // index into enteredGames, -1 for none
};
PlaceRecording places[HIGH_PLACES] = {{1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1},
                                      {6, -1}, {7, -1}, {8, -1}, {9, -1}, {10, -1}};
std::vector<Recording> enteredGames;
// While the table is saved: the files of the places whose entry changes, set aside by their
// old place, and the new games' recordings written beside their new places.
std::string aside[HIGH_PLACES];
std::string fresh[HIGH_PLACES];
Recording lastGame;
bool lastGameKept = false;

void finish() {
    endHash = chain;
    if (mode == Mode::Recording) {
        current.finalScore = score;
        current.finalLevel = level;
        current.finalHash = endHash;
        makePlayerFolder();
        saveRecording(playerFile(LAST_RECORDING).c_str(), current);
        lastGame = current;
        lastGameKept = true;
        mode = Mode::Idle;
    } else {
        mode = Mode::PlayedOut;
    }
}

// The chain takes in the state after every tick, so that a game that went another way
// shows at the next check even when it has come back to the recorded course by then.
void keepCheck() {
    if (mode == Mode::Recording) {
        current.checks.push_back(chain);
        return;
    }
    const std::size_t index = tick / CHECK_EVERY - 1;
    if (firstDivergence == 0 &&
        (index >= current.checks.size() || current.checks[index] != chain)) {
        firstDivergence = tick;
    }
}

}  // namespace

void replayGameStarts() {
    tick = 0;
    tickCoded = 0;
    tickEnded = false;
    chain = 0;
    seedsUsed = 0;
    firstDivergence = 0;
    if (playback) {
        setGameRandomState(current.randomState);
        controlMethod = current.controlMethod;
        level = current.level;
        mode = Mode::Playing;
        return;
    }
    current = Recording{};
    current.controlMethod = controlMethod;
    current.level = level;
    current.randomState = gameRandomState();
    mode = Mode::Recording;
}

std::uint32_t playfieldSeed() {
    if (mode == Mode::Playing || mode == Mode::PlayedOut) {
        // A game that went another way may ask for more than were recorded.
        return seedsUsed < current.seeds.size() ? current.seeds[seedsUsed++] : 0;
    }
    const auto seconds = static_cast<std::uint32_t>(currentTimeSeconds());
    if (mode == Mode::Recording) {
        current.seeds.push_back(seconds);
    }
    return seconds;
}

bool tickEndsGame(bool asked) {
    if (mode == Mode::Playing) {
        return tick < current.ticks.size() && (current.ticks[tick] & TICK_ENDS_GAME) != 0;
    }
    tickEnded = mode == Mode::Recording && asked;
    return tickEnded;
}

ControlCommand tickCommand() {
    ControlCommand command{};
    if (mode == Mode::Playing) {
        if (tick < current.ticks.size()) {
            decodeCommand(static_cast<std::uint16_t>(current.ticks[tick] & ~TICK_ENDS_GAME),
                          &command);
        }
        return command;
    }
    if (mode == Mode::PlayedOut) {
        return command;
    }
    command = sampleControl(controlMethod);
    tickCoded = encodeCommand(command);
    return command;
}

void replayTickEnds() {
    if (mode != Mode::Recording && mode != Mode::Playing) {
        return;
    }
    if (mode == Mode::Recording) {
        current.ticks.push_back(tickEnded ? static_cast<std::uint16_t>(tickCoded | TICK_ENDS_GAME)
                                          : tickCoded);
        tickCoded = 0;
        tickEnded = false;
    }
    tick += 1;
    chain = chainHash(chain, gameStateHash());
    logTick(tick);
    if (tick % CHECK_EVERY == 0) {
        keepCheck();
    }
    if (gameStatus == STATE_GAME_OVER || (mode == Mode::Playing && tick >= current.ticks.size())) {
        finish();
    }
}

void replayProgramEnds() {
    if (mode == Mode::Recording) {
        finish();
    }
}

void recordingEnteredAt(int place) {
    if (playback || !lastGameKept || place < 1 || place > HIGH_PLACES) {
        return;
    }
    for (int i = HIGH_PLACES - 1; i >= place; --i) {
        places[i] = places[i - 1];
    }
    places[place - 1] = PlaceRecording{0, static_cast<int>(enteredGames.size())};
    enteredGames.push_back(lastGame);
}

void setTableRecordingsAside() {
    if (playback) {
        return;
    }
    for (int place = 1; place <= HIGH_PLACES; ++place) {
        const PlaceRecording& p = places[place - 1];
        const std::string name = placeRecordingName(place);
        fresh[place - 1].clear();
        if (p.entered >= 0) {
            const std::vector<unsigned char> bytes =
                encodeRecording(enteredGames[static_cast<std::size_t>(p.entered)]);
            const FileReplacement r = writeBeside(name, bytes.data(), bytes.size(), newFileMode());
            if (r.failed == FileReplacement::DONE) {
                fresh[place - 1] = r.temporary;
            } else {
                recordingNotSaved(name, failureOf(r, name));
            }
        }
        // The file of a place whose entry changes goes out of the way, whether it moves
        // down with its entry or drops out.
        aside[place - 1].clear();
        if (p.filedAs != place && !setAside(name, &aside[place - 1])) {
            recordingNotSaved(name, failureOf({FileReplacement::RENAMING, errno, {}}, name));
        }
    }
}

void placeTableRecordings(bool tableSaved) {
    if (playback) {
        return;
    }
    if (!tableSaved) {
        // The old table stays, and so do its recordings.
        for (int place = 1; place <= HIGH_PLACES; ++place) {
            if (!aside[place - 1].empty()) {
                putInPlace(aside[place - 1], placeRecordingName(place));
            }
            if (!fresh[place - 1].empty()) {
                std::remove(fresh[place - 1].c_str());
            }
        }
        return;
    }
    bool moved[HIGH_PLACES] = {};
    for (int place = 1; place <= HIGH_PLACES; ++place) {
        const PlaceRecording& p = places[place - 1];
        std::string from;
        if (p.entered >= 0) {
            from = fresh[place - 1];
        } else if (p.filedAs > 0 && p.filedAs != place) {
            from = aside[p.filedAs - 1];
            moved[p.filedAs - 1] = true;
        }
        if (from.empty()) {
            continue;
        }
        const std::string name = placeRecordingName(place);
        const FileReplacement r = putInPlace(from, name);
        if (r.failed != FileReplacement::DONE) {
            recordingNotSaved(name, failureOf(r, name));
        }
    }
    // The recordings of the entries that dropped out of the table.
    for (int place = 1; place <= HIGH_PLACES; ++place) {
        if (!moved[place - 1] && !aside[place - 1].empty()) {
            std::remove(aside[place - 1].c_str());
        }
        places[place - 1] = PlaceRecording{place, -1};
        aside[place - 1].clear();
        fresh[place - 1].clear();
    }
    enteredGames.clear();
}

void startPlayback(const Recording& recording, bool onScreen) {
    current = recording;
    playback = true;
    watching = onScreen;
    mode = Mode::Idle;
}

void stopPlayback() {
    playback = false;
    watching = false;
    mode = Mode::Idle;
}

bool watchingReplay() { return playback && watching; }

bool playbackFinished() { return mode == Mode::PlayedOut; }

PlaybackResult playbackResult() {
    std::uint32_t divergence = firstDivergence;
    // Fewer ticks played than recorded: the game ended another way.
    if (divergence == 0 && tick != current.ticks.size()) {
        divergence = tick;
    }
    return PlaybackResult{score, level, tick, endHash, divergence};
}

std::string placeRecordingName(int place) {
    return playerFile("hs" + std::to_string(place) + ".rec");
}

// A recorded game and its file: what a game depends on (the generator's state at the
// start, the seconds read at every reseed, the steering command of every tick) and check
// values of the game's state along the way, so that a replay can tell where it went
// another way.
//
// The file, all numbers little-endian:
//   "GRUBZREC", version (16 bits), control method (8), start level (32),
//   generator state at the start (64),
//   number of seeds (32) and the seeds (32 each),
//   number of ticks (32), number of runs (32) and the runs: command (16), ticks (32),
//   number of checks (32) and the check values (64 each): the chain of state hashes of
//   every tick, after every 100th tick,
//   the final score (32), level (32) and the chain after the last tick (64),
//   a CRC-32 of everything before it (32).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "input/Control.h"

constexpr std::uint16_t RECORDING_VERSION = 1;
// A check value is kept after every this many ticks.
constexpr std::uint32_t CHECK_EVERY = 100;

struct Recording {
    int controlMethod = 0;
    std::uint32_t level = 1;
    std::uint64_t randomState = 0;
    std::vector<std::uint32_t> seeds;
    // One command a tick, from the start command to the end of the game, coded by
    // encodeCommand; 0 (nothing held) on ticks that steer nothing. TICK_ENDS_GAME marks
    // the tick before which the player ended the game.
    std::vector<std::uint16_t> ticks;
    std::vector<std::uint64_t> checks;
    std::uint32_t finalScore = 0;
    std::uint32_t finalLevel = 0;
    std::uint64_t finalHash = 0;
};

// A command in 12 bits: the number of moves (3 bits), four directions less one (2 bits
// each, unused ones 0), fire.
std::uint16_t encodeCommand(const ControlCommand& command);
// Added to a tick's command: the player ended the game before that tick.
constexpr std::uint16_t TICK_ENDS_GAME = 1u << 12;
// False for a value that no command codes to.
bool decodeCommand(std::uint16_t coded, ControlCommand* command);

std::vector<unsigned char> encodeRecording(const Recording& recording);
// False when the bytes are no recording this game can play; `why` then says what is wrong
// with them, in words for the player.
bool decodeRecording(const unsigned char* bytes, std::size_t count, Recording* recording,
                     std::string* why);

// Written whole or not at all; false, said in one line on standard error, when it could
// not be written.
bool saveRecording(const char* name, const Recording& recording);
// The one line a recording that could not be saved is said in, once a run.
void recordingNotSaved(const std::string& name, const std::string& reason);
// False when the file cannot be read or is no recording; `message` then names the file
// and what is wrong.
bool loadRecording(const char* name, Recording* recording, std::string* message);

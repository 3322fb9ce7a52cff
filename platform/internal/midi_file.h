// Inside the platform: what the music player needs to know of a standard MIDI file before
// it plays, namely where the song ends and how ticks map to milliseconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct MidiTempoChange {
    std::uint32_t tick;
    std::uint32_t microsPerQuarter;
};

struct MidiTimeline {
    // Ticks per quarter note; for a time-code file ticks per second, with no tempo map.
    std::uint32_t ticksPerQuarter = 0;
    std::uint32_t ticksPerSecond = 0;
    std::vector<MidiTempoChange> tempos;  // sorted by tick
    std::uint32_t endTick = 0;            // the last track's end
    std::uint32_t lengthMs = 0;           // where endTick falls in time
};

// False when `data` is not a standard MIDI file whose tracks can be read to their ends, or
// when the song is too long for its length to be told in 32 bits of milliseconds.
bool readMidiTimeline(const unsigned char* data, std::size_t size, MidiTimeline& timeline);
double midiTicksToMs(const MidiTimeline& timeline, std::uint32_t tick);
std::uint32_t midiMsToTicks(const MidiTimeline& timeline, double ms);

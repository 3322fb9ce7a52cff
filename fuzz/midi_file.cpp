// Any bytes as the music's MIDI file: the reader accepts or refuses it without fault, and
// an accepted song's times and ticks stay within the song.
#include <cstdint>
#include <cstdlib>

#include "platform/internal/midi_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MidiTimeline timeline;
    if (!readMidiTimeline(data, size, timeline)) {
        return 0;
    }
    for (const double ms :
         {0.0, timeline.lengthMs / 2.0, static_cast<double>(timeline.lengthMs), 4294967295.0}) {
        if (midiMsToTicks(timeline, ms) > timeline.endTick) {
            std::abort();
        }
    }
    const double end = midiTicksToMs(timeline, timeline.endTick);
    if (!(end >= 0.0) || end >= timeline.lengthMs + 1.0) {
        std::abort();
    }
    return 0;
}

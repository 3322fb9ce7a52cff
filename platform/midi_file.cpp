/*
 * Reads the timing of a standard MIDI file from memory and converts between its ticks and
 * milliseconds. readMidiTimeline checks the header, has readTrack walk each track for tempo
 * changes and the last tick, sorts the changes by tick and measures the length with midiTicksToMs.
 * Notes are stepped over, not kept. Both conversions need the sorted list and a nonzero
 * ticksPerSecond or ticksPerQuarter, which a successful read guarantees.
 */
#include "platform/internal/midi_file.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint32_t DEFAULT_MICROS_PER_QUARTER = 500000;  // 120 beats per minute

// A cursor over bytes it does not own. be() checks nothing itself, so callers ask has() first;
// that keeps pos from passing size.
struct Reader {
    const unsigned char* data;
    std::size_t size;
    std::size_t pos = 0;

    // Subtracting cannot wrap while pos is at most size, whereas pos + n could for a huge n.
    bool has(std::size_t n) const { return size - pos >= n; }
    std::uint32_t be(int bytes) {
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | data[pos++];
        return v;
    }
    // Seven bits a byte, highest first, with the top bit set on all but the last: 0x81 0x48 gives
    // 1 * 128 + 72 = 200. A number still unfinished after four bytes is refused.
    bool varLen(std::uint32_t& v) {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            if (!has(1))
                return false;
            const unsigned char b = data[pos++];
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80))
                return true;
        }
        return false;
    }
};

// Walks one track to its end, collecting tempo changes; false when it is cut short.
bool readTrack(Reader r, MidiTimeline& timeline) {
    std::uint32_t tick = 0;
    unsigned char status = 0;
    while (r.has(1)) {
        std::uint32_t delta = 0;
        if (!r.varLen(delta) || !r.has(1))
            return false;
        tick += delta;
        // Only looked at here: below 0x80 it is already the event's first data byte and must stay
        // unread for the count further down.
        unsigned char first = r.data[r.pos];
        if (first >= 0x80) {
            ++r.pos;
            // Meta and sysex events leave the remembered status alone, so a channel event after
            // them can still rely on it.
            if (first < 0xF0)
                status = first;
        } else if (status == 0) {
            return false;  // running status with nothing to run on
        } else {
            first = status;
        }
        if (first == 0xFF) {
            if (!r.has(1))
                return false;
            const unsigned char type = r.data[r.pos++];
            std::uint32_t len = 0;
            if (!r.varLen(len) || !r.has(len))
                return false;
            if (type == 0x2F) {
                timeline.endTick = std::max(timeline.endTick, tick);
                return true;
            }
            // The bytes 07 A1 20 give 500000. Zero is replaced by the default because
            // midiMsToTicks divides by the tempo.
            if (type == 0x51 && len == 3) {
                const std::uint32_t micros = r.be(3);
                timeline.tempos.push_back(
                    {tick, micros == 0 ? DEFAULT_MICROS_PER_QUARTER : micros});
            } else {
                r.pos += len;
            }
        } else if (first == 0xF0 || first == 0xF7) {
            std::uint32_t len = 0;
            if (!r.varLen(len) || !r.has(len))
                return false;
            r.pos += len;
        } else if (first >= 0xF0) {
            return false;  // system messages other than sysex do not belong in a file
        } else {
            const unsigned char kind = first & 0xF0;
            // Program change and channel pressure carry one data byte, the other channel events
            // two.
            const std::size_t dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            if (!r.has(dataBytes))
                return false;
            r.pos += dataBytes;
        }
    }
    // A track without its end marker ends with its last event.
    timeline.endTick = std::max(timeline.endTick, tick);
    return true;
}

}  // namespace

bool readMidiTimeline(const unsigned char* data, std::size_t size, MidiTimeline& timeline) {
    timeline = MidiTimeline{};
    Reader r{data, size};
    if (!r.has(14) || r.be(4) != 0x4D546864)
        return false;  // "MThd"
    const std::uint32_t headerLen = r.be(4);
    if (headerLen < 6 || !r.has(headerLen))
        return false;
    const std::uint32_t format = r.be(2);
    const std::uint32_t trackCount = r.be(2);
    const std::uint32_t division = r.be(2);
    r.pos += headerLen - 6;
    if (format > 2 || trackCount == 0 || division == 0)
        return false;
    // With the top bit set, the high byte is a negative frame rate and the low byte the ticks per
    // frame: 0xE728 is 25 * 40 = 1000 ticks a second, and tempo changes then have no effect.
    if (division & 0x8000) {
        const int framesPerSecond = -static_cast<signed char>(division >> 8);
        timeline.ticksPerSecond = static_cast<std::uint32_t>(framesPerSecond) * (division & 0xFF);
        if (timeline.ticksPerSecond == 0)
            return false;
    } else {
        timeline.ticksPerQuarter = division;
    }
    std::uint32_t tracksRead = 0;
    // Fewer tracks than the header announces are accepted, as long as one was read.
    while (tracksRead < trackCount && r.has(8)) {
        const std::uint32_t id = r.be(4);
        const std::uint32_t len = r.be(4);
        if (!r.has(len))
            return false;
        if (id == 0x4D54726B) {  // "MTrk"; other chunks are skipped
            // The track gets its own reader that ends at len, so it cannot run into the next
            // chunk, and r moves on by len wherever the track's end marker stood.
            if (!readTrack(Reader{data + r.pos, len}, timeline))
                return false;
            ++tracksRead;
        }
        r.pos += len;
    }
    if (tracksRead == 0)
        return false;
    // Tracks were appended one after another, so ticks may step back between them. Stability keeps
    // changes on the same tick in file order, and the last of them takes effect.
    std::stable_sort(
        timeline.tempos.begin(), timeline.tempos.end(),
        [](const MidiTempoChange& a, const MidiTempoChange& b) { return a.tick < b.tick; });
    const double lengthMs = midiTicksToMs(timeline, timeline.endTick);
    // Written as a negation so that a NaN would fail too; the cast below needs a value that fits.
    if (!(lengthMs <= static_cast<double>(UINT32_MAX)))
        return false;
    timeline.lengthMs = static_cast<std::uint32_t>(lengthMs);
    return true;
}

// Adds up the stretches between tempo changes. At 480 ticks a quarter, with a change to 250000 at
// tick 960, tick 1440 is 1000 + 250 = 1250 ms.
double midiTicksToMs(const MidiTimeline& timeline, std::uint32_t tick) {
    if (timeline.ticksPerSecond)
        return tick * 1000.0 / timeline.ticksPerSecond;
    double ms = 0;
    std::uint32_t at = 0;
    std::uint32_t micros = DEFAULT_MICROS_PER_QUARTER;
    for (const MidiTempoChange& change : timeline.tempos) {
        if (change.tick >= tick)
            break;
        ms += (change.tick - at) * (micros / 1000.0) / timeline.ticksPerQuarter;
        at = change.tick;
        micros = change.microsPerQuarter;
    }
    return ms + (tick - at) * (micros / 1000.0) / timeline.ticksPerQuarter;
}

// The inverse walk, rounded down to a whole tick and held between 0 and endTick: in the same
// example 1250 ms passes the change at 1000 ms and gives 960 + 480 = 1440.
std::uint32_t midiMsToTicks(const MidiTimeline& timeline, double ms) {
    if (timeline.ticksPerSecond) {
        const double ticks = ms * timeline.ticksPerSecond / 1000.0;
        return static_cast<std::uint32_t>(
            std::clamp(ticks, 0.0, static_cast<double>(timeline.endTick)));
    }
    double atMs = 0;
    std::uint32_t at = 0;
    std::uint32_t micros = DEFAULT_MICROS_PER_QUARTER;
    for (const MidiTempoChange& change : timeline.tempos) {
        const double changeMs =
            atMs + (change.tick - at) * (micros / 1000.0) / timeline.ticksPerQuarter;
        if (changeMs > ms)
            break;
        atMs = changeMs;
        at = change.tick;
        micros = change.microsPerQuarter;
    }
    // Rounding may carry a time at the song's end a little past its last tick.
    const double ticks = at + (ms - atMs) * timeline.ticksPerQuarter / (micros / 1000.0);
    return static_cast<std::uint32_t>(
        std::clamp(ticks, 0.0, static_cast<double>(timeline.endTick)));
}

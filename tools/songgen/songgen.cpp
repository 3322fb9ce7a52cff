// Writes the menu tune as a standard MIDI file (format 1, General MIDI): songgen <file>.
// A bouncy tune in C major at 140 beats per minute with a square-wave lead, piano
// off-beat chords, a finger bass and drums. It ends on the dominant with a drum fill, so
// that the restart on the menu lands back on the tonic.
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int TICKS_PER_QUARTER = 480;
constexpr int EIGHTH = TICKS_PER_QUARTER / 2;
constexpr int BAR = 8 * EIGHTH;
// Microseconds per quarter note: 60000000 / 140, rounded down.
constexpr int TEMPO_MICROS = 428571;  // 140 beats per minute

// Channels count from 0 here, so 9 is the one General MIDI reserves for percussion.
constexpr int LEAD = 0, CHORDS = 1, BASS = 2, BELLS = 3, DRUMS = 9;  // MIDI channels

struct Event {
    int tick;
    // A kick of one eighth that starts 960 ticks into a bar ends at 1200, where the next kick
    // begins; the other order would let the old note-off silence the new note.
    int order;  // note-offs before note-ons at the same tick
    std::vector<unsigned char> bytes;
};

// Collects events at absolute ticks, in whatever order they are added. Sorting and the change to
// time differences wait until chunk(), so melody, bells and set-up calls can be mixed freely in
// one track.
class Track {
public:
    // Set-up events sit at tick 0 with order 0, so they come before notes that start at tick 0.
    void program(int channel, int instrument) {
        events.push_back(
            {0,
             0,
             {static_cast<unsigned char>(0xC0 | channel), static_cast<unsigned char>(instrument)}});
    }
    void control(int channel, int controller, int value) {
        events.push_back(
            {0,
             0,
             {static_cast<unsigned char>(0xB0 | channel), static_cast<unsigned char>(controller),
              static_cast<unsigned char>(value)}});
    }
    void note(int channel, int tick, int length, int pitch, int velocity) {
        const auto c = static_cast<unsigned char>(channel);
        const auto p = static_cast<unsigned char>(pitch);
        events.push_back(
            {tick,
             1,
             {static_cast<unsigned char>(0x90 | c), p, static_cast<unsigned char>(velocity)}});
        events.push_back({tick + length, 0, {static_cast<unsigned char>(0x80 | c), p, 0}});
    }
    void meta(int tick, int type, std::vector<unsigned char> data) {
        // The length goes out as one byte, so data must stay below 128 bytes.
        std::vector<unsigned char> bytes{0xFF, static_cast<unsigned char>(type),
                                         static_cast<unsigned char>(data.size())};
        bytes.insert(bytes.end(), data.begin(), data.end());
        events.push_back({tick, 0, bytes});
    }

    // The track chunk, ending at `endTick`.
    std::vector<unsigned char> chunk(int endTick) const {
        // Sorted by tick, then order; a multimap keeps equal keys in the order of insertion. The
        // pointers stay valid because the event list does not change here.
        std::multimap<std::pair<int, int>, const Event*> sorted;
        for (const Event& e : events)
            sorted.insert({{e.tick, e.order}, &e});
        std::vector<unsigned char> body;
        int at = 0;
        for (const auto& [key, e] : sorted) {
            putVarLen(body, e->tick - at);
            at = e->tick;
            body.insert(body.end(), e->bytes.begin(), e->bytes.end());
        }
        // The end marker carries the remaining silence, so endTick must not lie before the last
        // event. Giving all tracks the same value makes them end together.
        putVarLen(body, endTick - at);
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
        std::vector<unsigned char> out{'M', 'T', 'r', 'k'};
        putBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }

    static void putBigEndian(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
        for (int i = bytes - 1; i >= 0; --i)
            out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
    }

private:
    // Writes seven bits per byte, highest group first, with the top bit set on all bytes but the
    // last: 240 becomes 0x81 0x70. Five groups hold 32 bits, and the do loop still writes one byte
    // for 0.
    static void putVarLen(std::vector<unsigned char>& out, int value) {
        auto v = static_cast<std::uint32_t>(value);
        unsigned char groups[5];
        int n = 0;
        do {
            groups[n++] = static_cast<unsigned char>(v & 0x7F);
            v >>= 7;
        } while (v);
        while (n-- > 0)
            out.push_back(static_cast<unsigned char>(groups[n] | (n ? 0x80 : 0)));
    }

    std::vector<Event> events;
};

// "C5" -> 72; "r" is a rest (-1).
int pitchOf(const std::string& name) {
    if (name == "r")
        return -1;
    static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                           {'G', 7}, {'A', 9}, {'B', 11}};
    std::size_t i = 1;
    int pitch = steps.at(name[0]);
    if (name[i] == '#') {
        ++pitch;
        ++i;
    }
    if (name[i] == 'b') {
        --pitch;
        ++i;
    }
    // Octave numbers start at -1, so C4 is 0 + 12 * 5 = 60 and F#3 is 6 + 12 * 4 = 54.
    return pitch + 12 * (std::stoi(name.substr(i)) + 1);
}

// A phrase is "pitch:eighths ..." laid out from `tick`; returns the tick after it.
int phrase(Track& t, int channel, int tick, const std::string& notes, int velocity,
           int transpose = 0) {
    std::istringstream in(notes);
    std::string word;
    while (in >> word) {
        const std::size_t colon = word.find(':');
        const int eighths = std::stoi(word.substr(colon + 1));
        const int pitch = pitchOf(word.substr(0, colon));
        // Notes stop 20 ticks early to keep repeated pitches apart: one eighth sounds for 220 of
        // its 240 ticks. A rest adds no event but still moves the tick.
        if (pitch >= 0)
            t.note(channel, tick, eighths * EIGHTH - 20, pitch + transpose, velocity);
        tick += eighths * EIGHTH;
    }
    return tick;
}

// Eight bars of melody, with one or two chords per bar (roots as pitch names).
struct Section {
    // The durations in each string must add up to 8 eighths, because main() steps by whole bars
    // and ignores the tick phrase() returns.
    const char* melody[8];
    const char* chords[8];  // "C", "Am", "F G" ...
};

const Section A{
    {"C5:1 E5:1 G5:2 E5:1 G5:1 A5:2", "A5:3 G5:1 E5:2 C5:2", "F5:1 A5:1 C6:2 A5:1 F5:1 G5:2",
     "G5:3 F5:1 E5:2 D5:2", "C5:1 E5:1 G5:2 E5:1 G5:1 C6:2", "B5:1 A5:1 G5:2 E5:2 A5:2",
     "A5:2 F5:2 G5:2 B5:2", "C6:6 r:2"},
    {"C", "Am", "F", "G", "C", "Am", "F G", "C"}};
const Section B{{"r:2 A5:1 A5:1 C6:2 A5:2", "B5:2 G5:2 D5:2 G5:2", "r:2 G5:1 G5:1 B5:2 G5:2",
                 "C6:2 A5:2 E5:2 A5:2", "F5:1 G5:1 A5:2 C6:2 A5:2", "D6:3 C6:1 B5:2 G5:2",
                 "A5:2 F5:2 B5:2 D6:2", "G5:4 r:4"},
                {"F", "G", "Em", "Am", "F", "G", "Dm G", "G"}};
const Section C{{"E5:1 E5:1 E5:2 D5:1 C5:1 D5:2", "C5:2 A4:2 C5:2 F5:2",
                 "E5:1 E5:1 E5:2 G5:1 E5:1 D5:2", "D5:4 B4:2 G4:2", "E5:1 E5:1 E5:2 D5:1 C5:1 D5:2",
                 "C5:2 F5:2 A5:2 C6:2", "G5:2 E5:2 C5:2 E5:2", "D5:2 G5:2 B5:2 D6:2"},
                {"Am", "F", "C", "G", "Am", "F", "C", "G"}};

struct Chord {
    int root;  // MIDI pitch of the root in the bass octave
    bool minor;
};

// A trailing m marks a minor chord and is cut off before the octave is added: Am becomes A2, pitch
// 45, and C becomes C2, pitch 36.
Chord chordOf(const std::string& name) {
    const bool minor = name.size() > 1 && name.back() == 'm';
    return {pitchOf(name.substr(0, minor ? name.size() - 1 : name.size()) + "2"), minor};
}

std::vector<std::string> split(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// Bass and (unless `bassOnly`) off-beat piano chords for one bar.
void accompany(Track& bass, Track& piano, int bar, const std::string& chordNames,
               bool bassOnly = false) {
    const std::vector<std::string> names = split(chordNames);
    // One chord gets 8 eighths, two get 4 each; in "F G" the G starts 960 ticks into the bar.
    const int span = 8 / static_cast<int>(names.size());  // eighths per chord
    for (std::size_t c = 0; c < names.size(); ++c) {
        const Chord chord = chordOf(names[c]);
        const int start = bar + static_cast<int>(c) * span * EIGHTH;
        const int third = chord.root + (chord.minor ? 3 : 4);
        const int fifth = chord.root + 7;
        // Bass: root, octave and fifth, bouncing on the eighths.
        const int pattern4[4] = {chord.root, chord.root + 12, fifth, chord.root + 12};
        const int pattern8[8] = {chord.root, chord.root, chord.root + 12, chord.root,
                                 fifth,      fifth,      chord.root + 12, fifth};
        for (int e = 0; e < span; ++e) {
            const int pitch = span == 8 ? pattern8[e] : pattern4[e];
            // Raised an octave above the root, so C plays from pitch 48; eighths on the beat are
            // louder.
            bass.note(BASS, start + e * EIGHTH, EIGHTH - 40, pitch + 12, e % 2 ? 80 : 100);
        }
        // Piano: short stabs on the off-beats, an octave and a half up.
        for (int e = 1; e < span && !bassOnly; e += 2) {
            // Two octaves above the root: C major gives 60, 64 and 67.
            for (int p : {chord.root + 24, third + 24, fifth + 24})
                piano.note(CHORDS, start + e * EIGHTH, EIGHTH - 60, p, 62);
        }
    }
}

enum class Fill { None, Last };

void drumBar(Track& t, int bar, bool crash, Fill fill) {
    constexpr int KICK = 36, SNARE = 38, CLOSED_HAT = 42, OPEN_HAT = 46, CRASH = 49, TOM_HIGH = 50,
                  TOM_LOW = 45;
    if (crash)
        t.note(DRUMS, bar, EIGHTH, CRASH, 100);
    for (int e = 0; e < 8; ++e) {
        const int at = bar + e * EIGHTH;
        // The last fill replaces the second half of the bar with tom and snare sixteenths, the
        // snare rising from 90 to 105 in velocity. The continue skips the usual kick, snare and
        // hat there.
        if (fill == Fill::Last && e >= 4) {
            t.note(DRUMS, at, EIGHTH / 2, e < 6 ? TOM_HIGH : TOM_LOW, 95);
            t.note(DRUMS, at + EIGHTH / 2, EIGHTH / 2, SNARE, 70 + 5 * e);
            continue;
        }
        if (e == 0 || e == 4 || e == 5)
            t.note(DRUMS, at, EIGHTH, KICK, e == 5 ? 80 : 105);
        if (e == 2 || e == 6)
            t.note(DRUMS, at, EIGHTH, SNARE, 92);
        if (!(crash && e == 0))
            t.note(DRUMS, at, EIGHTH / 2, e == 7 ? OPEN_HAT : CLOSED_HAT, e % 2 ? 50 : 68);
    }
}

struct Part {
    const Section* section;
    bool bells;  // the glockenspiel doubles the lead an octave up
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: songgen <file.mid>\n");
        return 2;
    }
    Track conductor, lead, chords, bass, drums;
    conductor.meta(0, 0x03, {'C', 'r', 'o', 'a', 'k', ' ', 'a', 'n', 'd', ' ', 'R', 'o', 'l', 'l'});
    conductor.meta(0, 0x51,
                   {(TEMPO_MICROS >> 16) & 0xFF, (TEMPO_MICROS >> 8) & 0xFF, TEMPO_MICROS & 0xFF});
    // Four-four time: the denominator is stored as a power of two, 2 for 4. Then come 24 MIDI
    // clocks per click and 8 thirty-seconds per quarter.
    conductor.meta(0, 0x58, {4, 2, 24, 8});
    lead.program(LEAD, 80);  // Lead 1 (square)
    lead.control(LEAD, 7, 88);
    // The bells share the lead's track but have a channel of their own, so instrument and volume
    // stay separate.
    lead.program(BELLS, 9);  // Glockenspiel
    lead.control(BELLS, 7, 60);
    chords.program(CHORDS, 0);  // Acoustic Grand Piano
    chords.control(CHORDS, 7, 80);
    bass.program(BASS, 33);  // Electric Bass (finger)
    bass.control(BASS, 7, 110);
    drums.control(DRUMS, 7, 100);

    // One bar clock for all parts: they are written at the same tick, which then moves on by BAR.
    int tick = 0;
    // Intro: two bars of bass and drums on the tonic.
    for (int b = 0; b < 2; ++b) {
        accompany(bass, chords, tick, "C", true);
        drumBar(drums, tick, b == 0, b == 1 ? Fill::Last : Fill::None);
        tick += BAR;
    }
    // Seven parts of 8 bars, two bars of intro and one of turnaround make 59 bars, 113280 ticks.
    const Part form[] = {{&A, false}, {&A, true}, {&B, false}, {&A, true},
                         {&C, false}, {&B, true}, {&A, true}};
    for (const Part& part : form) {
        for (int b = 0; b < 8; ++b) {
            phrase(lead, LEAD, tick, part.section->melody[b], 100);
            if (part.bells)
                phrase(lead, BELLS, tick, part.section->melody[b], 70, 12);
            accompany(bass, chords, tick, part.section->chords[b]);
            drumBar(drums, tick, b == 0, b == 7 ? Fill::Last : Fill::None);
            tick += BAR;
        }
    }
    // Turnaround on the dominant, back to the intro when the menu restarts the song.
    accompany(bass, chords, tick, "G");
    phrase(lead, LEAD, tick, "D5:2 G5:2 B5:2 D6:2", 96);
    drumBar(drums, tick, true, Fill::Last);
    tick += BAR;

    // Header length 6, format 1 and 5 tracks; the count must match the list of tracks written
    // below. The ticks per quarter follow as the last two bytes.
    std::vector<unsigned char> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 5};
    Track::putBigEndian(file, TICKS_PER_QUARTER, 2);
    for (const Track* t : {&conductor, &lead, &chords, &bass, &drums}) {
        const std::vector<unsigned char> chunk = t->chunk(tick);
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::fprintf(stderr, "songgen: cannot write %s\n", argv[1]);
        return 1;
    }
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // Closing flushes buffered data and can fail too. It is tested first so that the file is
    // closed even after a short write.
    if (std::fclose(f) != 0 || !ok) {
        std::fprintf(stderr, "songgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

/*
 * Turns a recorded game into the bytes of its file and back, and saves and loads that file. Saving
 * runs encodeRecording, whose Writer appends the fields in file order, and hands the bytes to
 * replaceFile. Loading reads the file into memory and gives it to decodeRecording, whose Reader
 * takes the same fields in the same order, so a field added on one side must be added on the
 * other. Ticks are stored as runs of equal commands and expanded only after the check sum and the
 * counts have been checked.
 */
#include "replay/recording.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/test_mode.h"
#include "storage/atomicfile.h"
#include "storage/notsaved.h"

namespace {

// Eight characters with no closing zero, so sizeof MAGIC is exactly what stands in the file.
const char MAGIC[8] = {'G', 'R', 'U', 'B', 'Z', 'R', 'E', 'C'};
// Far beyond any game a person plays (a day of play is under 2 million ticks, a few
// megabytes): a larger file is refused before it is read into memory.
constexpr long LARGEST_FILE = 64L * 1024 * 1024;
// Three weeks of play; a count beyond it in a file whose check sum is right is still refused
// rather than made into gigabytes of ticks.
constexpr std::uint64_t LONGEST_GAME = 40'000'000;

// Bits 0 to 2 hold the count, the four moves start at bits 3, 5, 7 and 9, and fire is bit 11. Bit
// 12 is TICK_ENDS_GAME, so a wider command would run into it.
constexpr int MOVE_BITS = 2;
constexpr int FIRST_MOVE_BIT = 3;
constexpr std::uint16_t FIRE_BIT = 1u << 11;
constexpr std::uint16_t COUNT_MASK = 0x7;
constexpr int MOST_MOVES = 4;

// Works bit by bit with the reflected polynomial: 0u - (crc & 1u) is all ones when the low bit is
// set and 0 otherwise, so the polynomial is mixed in only for a set bit.
std::uint32_t crc32(const unsigned char* bytes, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

class Writer {
public:
    // Lowest byte first, whatever the machine's own order: put(0x0102, 2) appends 02, then 01.
    void put(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<unsigned char>(value >> (8 * i)));
        }
    }
    void put16(std::uint16_t v) { put(v, 2); }
    void put32(std::uint32_t v) { put(v, 4); }
    void put64(std::uint64_t v) { put(v, 8); }
    std::vector<unsigned char> out;
};

// Reads fields in order; the first read beyond the end marks the bytes as cut short and
// every later read gives 0.
class Reader {
public:
    Reader(const unsigned char* b, std::size_t n) : bytes(b), count(n) {}
    std::uint64_t get(int size) {
        // The position never passes count, so the subtraction cannot wrap. It is moved to the end
        // so that a smaller read cannot succeed after a larger one has failed.
        if (count - at < static_cast<std::size_t>(size)) {
            at = count;
            short_ = true;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i) {
            value |= static_cast<std::uint64_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
        }
        at += static_cast<std::size_t>(size);
        return value;
    }
    std::uint16_t get16() { return static_cast<std::uint16_t>(get(2)); }
    std::uint32_t get32() { return static_cast<std::uint32_t>(get(4)); }
    std::uint64_t get64() { return get(8); }
    // Whether `n` records of `size` bytes can still follow: a count in a damaged file
    // must not make the reader ask for more memory than the file could fill.
    bool room(std::uint64_t n, std::size_t size) const { return n <= (count - at) / size; }
    bool cutShort() const { return short_; }
    std::size_t position() const { return at; }

private:
    const unsigned char* bytes;
    std::size_t count;
    std::size_t at = 0;
    bool short_ = false;
};

// Returns false so that a decoder can refuse and explain in one statement; why may be null.
bool fail(std::string* why, const char* text) {
    if (why != nullptr) {
        *why = text;
    }
    return false;
}

}  // namespace

// Moves run from 1 to 4 and are stored less one to fit two bits. Two moves, 1 and 4, with fire
// give 2 + (0 << 3) + (3 << 5) + 2048 = 2146.
std::uint16_t encodeCommand(const ControlCommand& command) {
    std::uint16_t coded = static_cast<std::uint16_t>(command.moveCount & COUNT_MASK);
    for (int i = 0; i < command.moveCount && i < MOST_MOVES; ++i) {
        coded |=
            static_cast<std::uint16_t>((command.moves[i] - 1) << (FIRST_MOVE_BIT + MOVE_BITS * i));
    }
    if (command.fire) {
        coded |= FIRE_BIT;
    }
    return coded;
}

// Bits of unused moves must be 0, so that a command has a single code. The caller strips
// TICK_ENDS_GAME first, since bit 12 is refused here; *command is written only on success.
bool decodeCommand(std::uint16_t coded, ControlCommand* command) {
    ControlCommand c{};
    c.moveCount = coded & COUNT_MASK;
    // 0x7FF covers the count and the four moves, 3 + 8 bits.
    if (c.moveCount > MOST_MOVES || (coded & ~(FIRE_BIT | 0x7FFu)) != 0) {
        return false;
    }
    for (int i = 0; i < MOST_MOVES; ++i) {
        const int bits = (coded >> (FIRST_MOVE_BIT + MOVE_BITS * i)) & 0x3;
        if (i < c.moveCount) {
            c.moves[i] = bits + 1;
        } else if (bits != 0) {
            return false;
        }
    }
    c.fire = (coded & FIRE_BIT) != 0;
    *command = c;
    return true;
}

std::vector<unsigned char> encodeRecording(const Recording& r) {
    Writer w;
    w.out.insert(w.out.end(), std::begin(MAGIC), std::end(MAGIC));
    w.put16(RECORDING_VERSION);
    w.put(static_cast<std::uint64_t>(r.controlMethod), 1);
    w.put32(r.level);
    w.put64(r.randomState);
    w.put32(static_cast<std::uint32_t>(r.seeds.size()));
    for (std::uint32_t seed : r.seeds) {
        w.put32(seed);
    }
    w.put32(static_cast<std::uint32_t>(r.ticks.size()));
    // Runs of equal commands: a held key is one run however long it is held.
    Writer runs;
    // The number of runs stands before them in the file but is known only after the loop, hence
    // the second Writer.
    std::uint32_t runCount = 0;
    // i stands at the start of a run and j goes on to the first tick that differs, so a run is at
    // least 1 long. Ticks 0, 0, 5 become the runs (0, 2) and (5, 1), 12 bytes.
    for (std::size_t i = 0; i < r.ticks.size();) {
        std::size_t j = i;
        while (j < r.ticks.size() && r.ticks[j] == r.ticks[i]) {
            ++j;
        }
        runs.put16(r.ticks[i]);
        runs.put32(static_cast<std::uint32_t>(j - i));
        ++runCount;
        i = j;
    }
    w.put32(runCount);
    w.out.insert(w.out.end(), runs.out.begin(), runs.out.end());
    w.put32(static_cast<std::uint32_t>(r.checks.size()));
    for (std::uint64_t check : r.checks) {
        w.put64(check);
    }
    w.put32(r.finalScore);
    w.put32(r.finalLevel);
    w.put64(r.finalHash);
    // Must come last: the sum covers all bytes written so far, the magic included.
    w.put32(crc32(w.out.data(), w.out.size()));
    return w.out;
}

// *recording is assigned only at the very end, so refused bytes leave it as it was.
bool decodeRecording(const unsigned char* bytes, std::size_t count, Recording* recording,
                     std::string* why) {
    if (count < sizeof MAGIC || std::memcmp(bytes, MAGIC, sizeof MAGIC) != 0) {
        return fail(why, "not a GrubzMites recording");
    }
    Reader in(bytes + sizeof MAGIC, count - sizeof MAGIC);
    const std::uint16_t version = in.get16();
    // A version that is itself cut short reads as 0 and is let through here, so that it is
    // reported as cut short and not as another version.
    if (!in.cutShort() && version != RECORDING_VERSION) {
        if (why != nullptr) {
            *why = "a recording of format version " + std::to_string(version) +
                   ", but this game plays version " + std::to_string(RECORDING_VERSION);
        }
        return false;
    }
    Recording r;
    r.controlMethod = static_cast<int>(in.get(1));
    r.level = in.get32();
    r.randomState = in.get64();
    const std::uint32_t seedCount = in.get32();
    if (!in.room(seedCount, 4)) {
        return fail(why, "the recording is cut short");
    }
    for (std::uint32_t i = 0; i < seedCount; ++i) {
        r.seeds.push_back(in.get32());
    }
    const std::uint32_t tickCount = in.get32();
    const std::uint32_t runCount = in.get32();
    if (!in.room(runCount, 6)) {
        return fail(why, "the recording is cut short");
    }
    struct Run {
        std::uint16_t coded;
        std::uint32_t length;
    };
    std::vector<Run> runs;
    // 64 bits wide, since a sum of 32-bit lengths could otherwise wrap round to tickCount.
    std::uint64_t runTicks = 0;
    bool sound = true;
    for (std::uint32_t i = 0; i < runCount; ++i) {
        // Values in braces are read from left to right, so the command comes before the length, as
        // in the file.
        const Run run{in.get16(), in.get32()};
        ControlCommand ignored{};
        sound = sound && run.length > 0 &&
                decodeCommand(static_cast<std::uint16_t>(run.coded & ~TICK_ENDS_GAME), &ignored);
        runTicks += run.length;
        runs.push_back(run);
    }
    const std::uint32_t checkCount = in.get32();
    if (!in.room(checkCount, 8)) {
        return fail(why, "the recording is cut short");
    }
    for (std::uint32_t i = 0; i < checkCount; ++i) {
        r.checks.push_back(in.get64());
    }
    r.finalScore = in.get32();
    r.finalLevel = in.get32();
    r.finalHash = in.get64();
    // Taken before the sum itself is read. The reader starts behind the magic, hence the added
    // size.
    const std::size_t checked = sizeof MAGIC + in.position();
    const std::uint32_t crc = in.get32();
    if (in.cutShort()) {
        return fail(why, "the recording is cut short");
    }
    // The position must land on count, so bytes after the sum are refused. A check value belongs
    // to each full 100 ticks: 250 ticks need exactly 2.
    if (crc != crc32(bytes, checked) || sizeof MAGIC + in.position() != count || !sound ||
        runTicks != tickCount || tickCount > LONGEST_GAME ||
        checkCount != tickCount / CHECK_EVERY || r.controlMethod < 1 || r.controlMethod > 3 ||
        r.level == 0) {
        return fail(why, "the recording is damaged");
    }
    if (r.level > HIGHEST_START_LEVEL) {
        if (why != nullptr) {
            *why = "the recording starts at level " + std::to_string(r.level) +
                   ", above the highest a game starts at (" + std::to_string(HIGHEST_START_LEVEL) +
                   ")";
        }
        return false;
    }
    // Expanding waits until here because a run of 6 bytes can claim over four billion ticks; by
    // now the total is held to LONGEST_GAME.
    r.ticks.reserve(tickCount);
    for (const Run& run : runs) {
        r.ticks.insert(r.ticks.end(), run.length, run.coded);
    }
    *recording = std::move(r);
    return true;
}

void recordingNotSaved(const std::string& name, const std::string& reason) {
    sayNotSaved("the recording " + name, reason);
}

bool saveRecording(const char* name, const Recording& recording) {
    const std::vector<unsigned char> bytes = encodeRecording(recording);
    const FileReplacement r = replaceFile(name, bytes.data(), bytes.size(), newFileMode());
    if (r.failed != FileReplacement::DONE) {
        recordingNotSaved(name, failureOf(r, name));
    }
    return r.failed == FileReplacement::DONE;
}

bool loadRecording(const char* name, Recording* recording, std::string* message) {
    std::FILE* file = std::fopen(name, "rb");
    std::vector<unsigned char> bytes;
    bool readable = file != nullptr;
    if (readable) {
        unsigned char block[65536];
        std::size_t got = 0;
        // Stops once the limit is passed, so a huge file is never read whole; the size check below
        // then refuses it.
        while ((got = std::fread(block, 1, sizeof block, file)) > 0 &&
               static_cast<long>(bytes.size()) <= LARGEST_FILE) {
            bytes.insert(bytes.end(), block, block + got);
        }
        // fread gives 0 both at the end and on an error; ferror tells them apart and must be asked
        // before the file is closed.
        readable = std::ferror(file) == 0;
        std::fclose(file);
    }
    if (!readable) {
        if (message != nullptr) {
            *message = std::string(name) + ": cannot be read (" + std::strerror(errno) + ")";
        }
        return false;
    }
    std::string why;
    if (static_cast<long>(bytes.size()) > LARGEST_FILE) {
        why = "too large for a recording";
    } else if (decodeRecording(bytes.data(), bytes.size(), recording, &why)) {
        return true;
    }
    if (message != nullptr) {
        *message = std::string(name) + ": " + why;
    }
    return false;
}

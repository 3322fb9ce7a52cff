// The recording's file: what is written reads back the same, and whatever is not a whole
// recording of this version is refused with a message that says why, never played.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "replay/recording.h"
#include "tests/framesupport/frameworld.h"

namespace {

// The moves keep the order they are listed in, so {1, 4} and {4, 1} are different commands.
// Nothing checks the list's length against the array; the longest list used here has four
// directions.
ControlCommand command(std::initializer_list<int> moves, bool fire) {
    ControlCommand c{};
    for (int m : moves) {
        c.moves[c.moveCount++] = m;
    }
    c.fire = fire;
    return c;
}

// Only the first moveCount entries are compared, so whatever stands in the array behind them does
// not make two commands differ.
bool sameCommand(const ControlCommand& a, const ControlCommand& b) {
    if (a.moveCount != b.moveCount || a.fire != b.fire) {
        return false;
    }
    for (int i = 0; i < a.moveCount; ++i) {
        if (a.moves[i] != b.moves[i]) {
            return false;
        }
    }
    return true;
}

// A recording that the decoder accepts as it stands, from which the other tests make their damaged
// or changed ones. Its parts have to agree: 250 ticks with a check after every 100 make exactly
// two checks.
Recording sample() {
    Recording r;
    r.controlMethod = 2;
    r.level = 1;
    r.randomState = 0x0123456789ABCDEFull;
    r.seeds = {1700000000u, 1700000004u, 1700000009u};
    // Ticks 0 to 119 steer nothing and form one run. From 120 on no tick equals the one before it:
    // 125 is direction 1 without fire, 126 (divisible by 7) has four moves and fire, 127 is
    // direction 1 without fire again.
    for (int i = 0; i < 250; ++i) {
        // Long runs and single ticks alike.
        const ControlCommand c = i < 120      ? command({}, false)
                                 : i % 7 == 0 ? command({2, 1, 3, 4}, true)
                                              : command({1}, i % 2 == 0);
        r.ticks.push_back(encodeCommand(c));
    }
    r.checks = {0x1111222233334444ull, 0x5555666677778888ull};
    r.finalScore = 12345;
    r.finalLevel = 3;
    r.finalHash = 0xFEDCBA9876543210ull;
    return r;
}

// Uses EXPECT throughout, so one failing run names every field that differs and not just the
// first.
void expectSame(const Recording& a, const Recording& b) {
    EXPECT_EQ(a.controlMethod, b.controlMethod);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.randomState, b.randomState);
    EXPECT_EQ(a.seeds, b.seeds);
    EXPECT_EQ(a.ticks, b.ticks);
    EXPECT_EQ(a.checks, b.checks);
    EXPECT_EQ(a.finalScore, b.finalScore);
    EXPECT_EQ(a.finalLevel, b.finalLevel);
    EXPECT_EQ(a.finalHash, b.finalHash);
}

// Gives the decoder's reason without a file name in front, or "accepted", so that a test can
// compare both outcomes as one string.
std::string refusal(const std::vector<unsigned char>& bytes) {
    Recording r;
    std::string why;
    if (decodeRecording(bytes.data(), bytes.size(), &r, &why)) {
        return "accepted";
    }
    return why;
}

TEST(RecordingFile, EveryCommandTheDevicesMakeCodesAndDecodesToItself) {
    const ControlCommand commands[] = {
        command({}, false),           command({}, true),
        command({2}, false),          command({2, 1, 3, 4}, true),
        command({1, 2, 4, 3}, false), command({1, 4}, true),
        command({4, 3, 2, 1}, false),
    };
    for (const ControlCommand& c : commands) {
        ControlCommand back{};
        // Stops the test when decoding fails, since comparing the command left in back would then
        // tell nothing.
        ASSERT_TRUE(decodeCommand(encodeCommand(c), &back));
        EXPECT_TRUE(sameCommand(back, c)) << encodeCommand(c);
    }
    // The other tests rely on this code: they write 0 directly for an idle tick.
    EXPECT_EQ(encodeCommand(command({}, false)), 0) << "a tick that steers nothing is 0";
}

TEST(RecordingFile, CodesThatNoCommandMakesAreRefused) {
    ControlCommand c{};
    // The third kind of code shows that leftover bits count too: 1 | (1 << 5) is 33, which claims
    // one move yet carries part of a second, and must not pass as the plain one-move command.
    for (std::uint16_t coded : {std::uint16_t{5}, std::uint16_t{0x1000}, std::uint16_t{0x8000},
                                // one move, with a second direction's bits set
                                std::uint16_t{1 | (1 << 5)}}) {
        EXPECT_FALSE(decodeCommand(coded, &c)) << coded;
    }
}

TEST(RecordingFile, AWrittenRecordingReadsBackTheSame) {
    frameworld::TempFolder folder;
    const Recording written = sample();
    ASSERT_TRUE(saveRecording("game.rec", written));
    Recording read;
    std::string message;
    ASSERT_TRUE(loadRecording("game.rec", &read, &message)) << message;
    expectSame(read, written);
    // A run of equal ticks takes one entry however long it is.
    Recording longer = written;
    // The new zeros stand before the sample's own 120, so they join into a single run of 10120
    // ticks and add no entry.
    longer.ticks.insert(longer.ticks.begin(), 10000, 0);
    // The number of checks must follow the ticks: 10250 ticks need 102 checks where the sample has
    // 2. The file may therefore grow only by those 100 checks of 8 bytes, 800 bytes in all.
    longer.checks.resize(longer.ticks.size() / CHECK_EVERY);
    EXPECT_EQ(encodeRecording(longer).size(),
              encodeRecording(written).size() + 8 * (longer.checks.size() - written.checks.size()));
}

TEST(RecordingFile, AFileCutShortAnywhereIsRefused) {
    const std::vector<unsigned char> whole = encodeRecording(sample());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<unsigned char> cut(whole.begin(),
                                             whole.begin() + static_cast<long>(length));
        const std::string why = refusal(cut);
        // The first 8 bytes are the magic. With fewer the file cannot be recognised at all; from 8
        // on it is known as a recording, and the message must say it is short rather than damaged.
        EXPECT_EQ(why, length < 8 ? "not a GrubzMites recording" : "the recording is cut short")
            << length << " of " << whole.size() << " bytes";
    }
}

TEST(RecordingFile, AnyByteChangedIsRefused) {
    const std::vector<unsigned char> whole = encodeRecording(sample());
    for (std::size_t at = 0; at < whole.size(); ++at) {
        // Lowest bit, highest bit and all bits: none of the masks is 0, so the byte really changes
        // each time. The reason is left open below because it depends on where the byte lies.
        for (unsigned char flip : {0x01, 0x80, 0xFF}) {
            std::vector<unsigned char> damaged = whole;
            damaged[at] ^= flip;
            EXPECT_NE(refusal(damaged), "accepted") << "byte " << at << " ^ " << int(flip);
        }
    }
}

TEST(RecordingFile, ForeignAndFutureFilesAreRefusedWithTheirReason) {
    std::vector<unsigned char> future = encodeRecording(sample());
    // The rest of the file, check sum included, stays as it was. The expected message names the
    // version, so the version has to be judged before the check sum.
    future[8] = 2;  // version 2, low byte
    std::vector<unsigned char> trailing = encodeRecording(sample());
    trailing.push_back(0);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        std::string why;
    };
    const Case cases[] = {
        {"empty", {}, "not a GrubzMites recording"},
        {"a table file", std::vector<unsigned char>(540, 0), "not a GrubzMites recording"},
        {"a newer version", future,
         "a recording of format version 2, but this game plays version 1"},
        {"bytes after the end", trailing, "the recording is damaged"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.bytes), c.why) << c.name;
    }
}

// A game can start at level 1000 at most; a recording that starts above it, its check sum
// right or not, is refused before any of its game is played.
TEST(RecordingFile, AStartLevelAboveTheHighestAGameStartsAtIsRefused) {
    // 1000 and 1001 stand on either side of the limit. The largest 32-bit value is there because a
    // signed comparison would take it for -1 and let it through.
    const struct {
        std::uint32_t level;
        std::string why;
    } cases[] = {
        {1, "accepted"},
        {1000, "accepted"},
        {1001, "the recording starts at level 1001, above the highest a game starts at (1000)"},
        {100000,
         "the recording starts at level 100000, above the highest a game starts at (1000)"},
        {33554433,
         "the recording starts at level 33554433, above the highest a game starts at (1000)"},
        {4294967295u,
         "the recording starts at level 4294967295, above the highest a game starts at (1000)"},
    };
    for (const auto& c : cases) {
        Recording r = sample();
        r.level = c.level;
        // Encoding puts no limit on the level and makes a check sum that fits it, so the level
        // alone decides here. The sample's final level stays 3 even when the start is 1000, and
        // that is accepted.
        EXPECT_EQ(refusal(encodeRecording(r)), c.why) << c.level;
    }
    frameworld::TempFolder folder;
    Recording high = sample();
    high.level = 687865861;
    ASSERT_TRUE(saveRecording("high.rec", high));
    std::string message;
    // Saving took the level without complaint; the refusal comes on loading, with the file's name
    // in front of the decoder's reason.
    EXPECT_FALSE(loadRecording("high.rec", &high, &message));
    EXPECT_EQ(message,
              "high.rec: the recording starts at level 687865861, above the highest a game "
              "starts at (1000)");
}

TEST(RecordingFile, RandomBytesAreRefused) {
    // The fixed seed gives the same 2000 inputs in every run, so a failure can be repeated from
    // the printed number. Lengths run from 0 to 399 bytes, the empty file included.
    std::mt19937 random(14);
    for (int i = 0; i < 2000; ++i) {
        std::vector<unsigned char> bytes(random() % 400);
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(random());
        }
        // Some behind the right magic and version, so that the rest is read too.
        if (i % 2 == 0 && bytes.size() >= 10) {
            // Eight bytes of magic and two of version. Without them nearly all inputs would be
            // turned away at the magic and the later parts of the decoder would stay untried.
            const std::vector<unsigned char> start = encodeRecording(Recording{});
            std::copy(start.begin(), start.begin() + 10, bytes.begin());
        }
        EXPECT_NE(refusal(bytes), "accepted") << i;
    }
}

TEST(RecordingFile, AFileThatCannotBeReadIsNamedInTheMessage) {
    frameworld::TempFolder folder;
    std::filesystem::create_directory("folder.rec");
    // The magic and just the first of the version's two bytes. The unnamed stream closes at the
    // end of this statement, so the file is complete before it is loaded.
    std::ofstream("cut.rec", std::ios::binary).write("GRUBZREC\x01", 9);
    struct Case {
        const char* file;
        std::string message;
    };
    // On Linux a folder can be opened for reading and fails only at the read itself, so the second
    // case covers an error that the missing file does not reach.
    const Case cases[] = {
        {"missing.rec", "missing.rec: cannot be read (No such file or directory)"},
        {"folder.rec", "folder.rec: cannot be read (Is a directory)"},
        {"cut.rec", "cut.rec: the recording is cut short"},
    };
    for (const Case& c : cases) {
        Recording r;
        std::string message;
        EXPECT_FALSE(loadRecording(c.file, &r, &message));
        EXPECT_EQ(message, c.message);
    }
}

TEST(RecordingFile, AFailedWriteLeavesTheOldFileAndNoTemporaryOne) {
    frameworld::TempFolder folder;
    ASSERT_TRUE(saveRecording("game.rec", sample()));
    Recording changed = sample();
    changed.finalScore = 1;
    ASSERT_TRUE(saveRecording("game.rec", changed));
    Recording read;
    ASSERT_TRUE(loadRecording("game.rec", &read, nullptr));
    EXPECT_EQ(read.finalScore, 1u) << "replaced whole";

    // A folder of that name cannot be replaced by a file: the write fails and leaves it.
    std::filesystem::create_directory("taken.rec");
    EXPECT_FALSE(saveRecording("taken.rec", sample()));
    EXPECT_TRUE(std::filesystem::is_directory("taken.rec"));
    // Nor can a file be made in a folder without write permission.
    std::filesystem::create_directory("locked");
    ASSERT_TRUE(saveRecording("locked/game.rec", sample()));
    // Without write permission no new entry can be made in the folder, though the game.rec already
    // in it can still be read.
    chmod("locked", 0500);
    const bool refused = !saveRecording("locked/game.rec", changed);
    // Given back before anything is checked, so that a failed check cannot leave behind a folder
    // whose contents cannot be removed.
    chmod("locked", 0700);
    // The superuser is not held by the permission bits, so for that user the save may succeed. The
    // score read back must then fit the outcome: 12345 from the old file, or 1 from the new.
    if (geteuid() != 0) {
        EXPECT_TRUE(refused);
    }
    ASSERT_TRUE(loadRecording("locked/game.rec", &read, nullptr));
    EXPECT_EQ(read.finalScore, refused ? 12345u : 1u);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is walked in no fixed order, so the names are sorted before comparing. game.rec
    // is expected twice, once at the top and once in locked; a temporary file left by any of the
    // saves would show as an extra name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"game.rec", "game.rec", "locked", "taken.rec"}));
}

}  // namespace

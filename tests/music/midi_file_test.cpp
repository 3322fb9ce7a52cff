/*
 * Checks how MIDI bytes become a timeline and how that timeline converts between ticks and
 * milliseconds. Each test hands a whole song in memory to readMidiTimeline and uses the
 * conversions only once it has returned true. The songs are built in memory, except for the menu
 * tune, which is read from the game's folder.
 */
#include "platform/internal/midi_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_song.h"

namespace {

TEST(MidiTimeline, FollowsTheTempoMapToTheLastTrackEnd) {
    const std::vector<unsigned char> song = twoSecondSong();
    MidiTimeline t;
    ASSERT_TRUE(readMidiTimeline(song.data(), song.size(), t));
    EXPECT_EQ(t.endTick, 1440u);
    // The first 480 ticks take 500 ms, a rate at which all 1440 would last 1500 ms. The last 240
    // ticks alone take 500 ms, so the total of 2000 holds only if the tempo change is followed.
    EXPECT_DOUBLE_EQ(midiTicksToMs(t, 480), 500.0);
    EXPECT_DOUBLE_EQ(midiTicksToMs(t, 1200), 1500.0);
    EXPECT_DOUBLE_EQ(midiTicksToMs(t, t.endTick), 2000.0);
    EXPECT_EQ(midiMsToTicks(t, 500), 480u);
    EXPECT_EQ(midiMsToTicks(t, 1500), 1200u);
}

TEST(MidiTimeline, RejectsWhatIsNotAWholeMidiFile) {
    const std::vector<unsigned char> song = twoSecondSong();
    MidiTimeline t;
    const std::vector<unsigned char> cut(song.begin(), song.end() - 10);
    EXPECT_FALSE(readMidiTimeline(cut.data(), cut.size(), t));
    // These are 14 bytes, as many as a MIDI header chunk has, so the content and not the size must
    // cause the rejection.
    const std::vector<unsigned char> text{'h', 'e', 'l', 'l', 'o', ' ', 'w',
                                          'o', 'r', 'l', 'd', '!', '!', '!'};
    EXPECT_FALSE(readMidiTimeline(text.data(), text.size(), t));
}

// The length of a song is told in 32 bits of milliseconds, some 49 days.
struct LongSong {
    std::uint16_t ticksPerQuarter;
    std::uint32_t microsPerQuarter;
    std::uint32_t delta;
    std::uint32_t lengthMs;  // 0: too long to be read
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LongSong.
void PrintTo(const LongSong& v, std::ostream* os) {
    *os << v.delta << " ticks of " << v.microsPerQuarter << " us / " << v.ticksPerQuarter;
}

class SongLength : public ::testing::TestWithParam<LongSong> {};

TEST_P(SongLength, IsReadOnlyWhenItFitsInThirtyTwoBitsOfMilliseconds) {
    const LongSong& v = GetParam();
    const std::vector<unsigned char> song =
        silentSong(v.ticksPerQuarter, v.microsPerQuarter, v.delta);
    MidiTimeline t;
    EXPECT_EQ(readMidiTimeline(song.data(), song.size(), t), v.lengthMs != 0);
    if (v.lengthMs != 0) {
        EXPECT_EQ(t.lengthMs, v.lengthMs);
        // The length in milliseconds is rounded down, so converting it back may fall short of the
        // last tick but must not pass it.
        EXPECT_LE(midiMsToTicks(t, t.lengthMs), t.endTick);
        EXPECT_EQ(midiMsToTicks(t, 4294967295.0), t.endTick) << "a time past the end is the end";
    }
}

// The length is delta * microsPerQuarter / ticksPerQuarter / 1000. The first gives 134217727.5,
// cut to 134217727; the second gives 4294967280, just under the limit of 4294967295; the third
// gives 134217727500, which no longer fits.
INSTANTIATE_TEST_SUITE_P(Lengths, SongLength,
                         ::testing::Values(LongSong{1000, 500000, 0x0FFFFFFF, 134217727},
                                           LongSong{1, 16000, 0x0FFFFFFF, 4294967280u},
                                           LongSong{1, 500000, 0x0FFFFFFF, 0},
                                           LongSong{1, 0xFFFFFF, 0x0FFFFFFF, 0}));

}  // namespace

namespace {

TEST(MenuTune, LastsOneToThreeMinutes) {
    std::ifstream in(std::string(GRUBZ_GAME_DIR) + "/cn.mid", std::ios::binary);
    const std::vector<unsigned char> song{std::istreambuf_iterator<char>(in), {}};
    MidiTimeline t;
    ASSERT_TRUE(readMidiTimeline(song.data(), song.size(), t));
    const double seconds = midiTicksToMs(t, t.endTick) / 1000.0;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 180.0);
}

}  // namespace

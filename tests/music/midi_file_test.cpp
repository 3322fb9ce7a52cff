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
    const std::vector<unsigned char> text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!'};
    EXPECT_FALSE(readMidiTimeline(text.data(), text.size(), t));
}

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

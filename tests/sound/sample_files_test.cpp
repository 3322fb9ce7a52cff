// The sample files the build makes for the game: the format the mixer expects, and the
// properties that the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "media/waver.h"

namespace {

struct Wave {
    std::vector<unsigned char> bytes;
    std::uint32_t u32(std::size_t at) const {
        return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
               (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    }
    std::uint16_t u16(std::size_t at) const {
        return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
    }
    std::string tag(std::size_t at) const {
        return std::string(bytes.begin() + at, bytes.begin() + at + 4);
    }
    std::vector<int> samples() const {
        std::vector<int> s;
        for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
            s.push_back(static_cast<std::int16_t>(u16(i)));
        return s;
    }
    double seconds() const { return (bytes.size() - 44) / 44100.0; }
};

Wave readWave(int index) {
    std::ifstream in(std::string(GRUBZ_GAME_DIR) + "/" + std::to_string(index) + ".wv",
                     std::ios::binary);
    return Wave{std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {})};
}

TEST(SampleFiles, AreCanonicalMonoWavesAt22050NearFullScale) {
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE("file " + std::to_string(i) + ".wv");
        const Wave w = readWave(i);
        ASSERT_GT(w.bytes.size(), 44u);
        EXPECT_EQ(w.tag(0), "RIFF");
        EXPECT_EQ(w.u32(4), w.bytes.size() - 8);
        EXPECT_EQ(w.tag(8), "WAVE");
        EXPECT_EQ(w.tag(12), "fmt ");
        EXPECT_EQ(w.u32(16), 16u);
        EXPECT_EQ(w.u16(20), 1);  // PCM
        EXPECT_EQ(w.u16(22), 1);  // mono
        EXPECT_EQ(w.u32(24), 22050u);
        EXPECT_EQ(w.u32(28), 44100u);
        EXPECT_EQ(w.u16(32), 2);
        EXPECT_EQ(w.u16(34), 16);
        EXPECT_EQ(w.tag(36), "data");
        EXPECT_EQ(w.u32(40), w.bytes.size() - 44);
        EXPECT_EQ(w.u32(40) % 2, 0u);
        const std::vector<int> s = w.samples();
        const int peak = std::abs(*std::max_element(
            s.begin(), s.end(), [](int a, int b) { return std::abs(a) < std::abs(b); }));
        EXPECT_GE(peak, 30000);
    }
}

// The game's own files are canonical: the mixer gets exactly the bytes behind their 44-byte
// header, as many as the header declares, as the game always read them.
TEST(SampleFiles, TheMixerGetsExactlyTheSampleBytesOfTheGamesOwnFiles) {
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE("file " + std::to_string(i) + ".wv");
        const Wave w = readWave(i);
        ASSERT_GT(w.bytes.size(), 44u);
        WaveImage loaded{nullptr, 0};
        loadWave((std::string(GRUBZ_GAME_DIR) + "/" + std::to_string(i) + ".wv").c_str(), &loaded);
        ASSERT_EQ(loaded.len, w.u32(40));
        EXPECT_TRUE(std::equal(loaded.data, loaded.data + loaded.len, w.bytes.begin() + 44));
        std::free(loaded.data);
    }
}

TEST(SampleFiles, DurationsFitTheirUse) {
    EXPECT_LT(readWave(9).seconds(), 0.025) << "the tick plays on every tick of the bonus count";
    EXPECT_LT(readWave(5).seconds(), 0.7) << "a shot every second tick";
    const double fanfare = readWave(1).seconds();
    for (int i = 0; i <= 10; ++i) {
        if (i == 1)
            continue;
        EXPECT_LT(readWave(i).seconds(), fanfare) << i;
    }
}

// The bee's buzz and the summse's hum loop endlessly. Where the end runs into the start,
// the waveform must go on as it does everywhere inside: the change of slope there (second
// difference) is no bigger than anywhere else, or the loop clicks.
TEST(SampleFiles, LoopingSoundsJoinWithoutAClick) {
    for (int i : {2, 7}) {
        SCOPED_TRACE("file " + std::to_string(i) + ".wv");
        const std::vector<int> s = readWave(i).samples();
        const auto bend = [&](std::size_t a, std::size_t b, std::size_t c) {
            return std::abs(s[c] - 2 * s[b] + s[a]);
        };
        int largestBend = 0;
        for (std::size_t k = 2; k < s.size(); ++k)
            largestBend = std::max(largestBend, bend(k - 2, k - 1, k));
        const std::size_t n = s.size();
        EXPECT_LE(bend(n - 2, n - 1, 0), largestBend);
        EXPECT_LE(bend(n - 1, 0, 1), largestBend);
        EXPECT_LE(std::abs(s.front() - s.back()), 3000) << "the ends meet";
    }
}

}  // namespace

// The real output path: the mixer's buffers through SDL's disk audio driver into a file,
// which must hold exactly the mix.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include "mixer_fixture.h"
#include "tests/support/environment.h"
#include "tests/support/files.h"

namespace {

bool allBuffersPlayed() {
    for (const WAVEHDR& h : whdr) {
        if (!(h.dwFlags.load() & WHDR_DONE))
            return false;
    }
    return true;
}

// The mixer set up on SDL's disk driver, which writes what is played to a file of its own
// as long as this lives. With `delayMs` the driver waits that long before it takes each
// next part of what is queued.
class DiskOutput {
public:
    explicit DiskOutput(const char* delayMs = nullptr)
        : file_(std::filesystem::temp_directory_path() /
                ("grubz_disk_" + std::to_string(::getpid()) + ".raw")),
          driver_("SDL_AUDIODRIVER", "disk"),
          output_("SDL_DISKAUDIOFILE", file_.c_str()) {
        if (delayMs != nullptr) {
            delay_.emplace("SDL_DISKAUDIODELAY", delayMs);
        }
        startHeadless(640, 480);
        setHeadlessSoundOutput(true);
        initSound();
    }
    ~DiskOutput() {
        for (WaveList& voice : waveList)
            voice.played = 0;  // the samples belong to the test
        if (hwo1 != nullptr)
            waveOutClose(hwo1);
        hwo1 = nullptr;
        std::filesystem::remove(file_);
    }
    DiskOutput(const DiskOutput&) = delete;
    DiskOutput& operator=(const DiskOutput&) = delete;

    // Everything played, once the output is closed.
    std::vector<std::int16_t> played() {
        waveOutClose(hwo1);
        hwo1 = nullptr;
        return readSamples(file_);
    }

private:
    std::filesystem::path file_;
    ScopedEnvironment driver_, output_;
    std::optional<ScopedEnvironment> delay_;
};

TEST(DiskOutput, PlaysTheMixedSoundExactly) {
    DiskOutput disk;
    ASSERT_NE(hwo1, nullptr) << "the disk driver opens";

    std::vector<std::int16_t> values(2000);
    for (int i = 0; i < 2000; ++i)
        values[i] = static_cast<std::int16_t>((i % 200 - 100) * 300 + 7);
    Sample sound(values);
    addSound(sound.image(), 0);
    // Both buffers of the sound are queued at once, so that no gap can open between them;
    // then the mixer is pumped as the game does until the sound has run out and been played.
    streamSound();
    streamSound();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((waveList[0].played || !allBuffersPlayed()) &&
           std::chrono::steady_clock::now() < deadline) {
        streamSound();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(allBuffersPlayed());

    const std::vector<std::int16_t> played = disk.played();
    const auto start =
        std::find_if(played.begin(), played.end(), [](std::int16_t v) { return v != 0; });
    ASSERT_GE(played.end() - start, 3100) << "two whole buffers were played";
    for (int i = 0; i < 3100; ++i) {
        const int expected = i < 2000 ? values[i] / 6 : 0;
        ASSERT_EQ(start[i], expected) << "sample " << i;
    }
}

TEST(DiskOutput, APauseDropsWhatIsQueuedAtOnceAndMixesNothingUntilItEnds) {
    // What is queued is still there when the pause comes, however slow the machine.
    DiskOutput disk("3000");
    ASSERT_NE(hwo1, nullptr) << "the disk driver opens";

    Sample loop = Sample::constant(1200, 20000);
    Sample once = Sample::constant(-600, 20000);
    const std::uint32_t loopId = addSound(loop.image(), 1);
    const std::uint32_t onceId = addSound(once.image(), 0);
    for (int i = 0; i < 3; ++i)
        streamSound();
    ASSERT_FALSE(allBuffersPlayed()) << "three buffers are queued";

    pauseSound();
    EXPECT_TRUE(allBuffersPlayed()) << "the queue is dropped at once";
    EXPECT_EQ(waveList[onceId & 0xFFFF].played, 0) << "a sound played once ends";
    const WaveList& looping = waveList[loopId & 0xFFFF];
    ASSERT_NE(looping.played, 0) << "a looping sound is held";
    const unsigned char* heldAt = looping.currentPos;
    const int next = whdrNum;
    for (int i = 0; i < 3; ++i)
        streamSound();
    EXPECT_EQ(looping.currentPos, heldAt);
    EXPECT_EQ(whdrNum, next) << "nothing is sent while paused";
    EXPECT_TRUE(allBuffersPlayed());

    resumeSound();
    streamSound();
    EXPECT_EQ(looping.currentPos, heldAt + WAVE_BUFFER_BYTES) << "the loop goes on from there";
    EXPECT_EQ(outputSample(next, 0), 1200 / 6);
    EXPECT_EQ(outputSample(next, 1549), 1200 / 6);
}

}  // namespace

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
#include <thread>
#include <vector>

#include "mixer_fixture.h"
#include "tests/support/environment.h"

namespace {

std::vector<std::int16_t> readRaw(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return samples;
}

bool allBuffersPlayed() {
    for (const WAVEHDR& h : whdr) {
        if (!(h.dwFlags.load() & WHDR_DONE))
            return false;
    }
    return true;
}

TEST(DiskOutput, PlaysTheMixedSoundExactly) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("grubz_disk_" + std::to_string(::getpid()) + ".raw");
    startHeadless(640, 480);
    setHeadlessSoundOutput(true);
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnvironment output("SDL_DISKAUDIOFILE", file.c_str());
    initSound();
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
    waveOutClose(hwo1);
    hwo1 = nullptr;

    const std::vector<std::int16_t> played = readRaw(file);
    std::filesystem::remove(file);
    const auto start =
        std::find_if(played.begin(), played.end(), [](std::int16_t v) { return v != 0; });
    ASSERT_GE(played.end() - start, 3100) << "two whole buffers were played";
    for (int i = 0; i < 3100; ++i) {
        const int expected = i < 2000 ? values[i] / 6 : 0;
        ASSERT_EQ(start[i], expected) << "sample " << i;
    }
}

}  // namespace

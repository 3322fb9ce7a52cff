#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "mixer_fixture.h"

namespace {

std::filesystem::path tempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
}

// A sample file: 40 header bytes, the declared length, then `body`.
std::string writeSampleFile(const std::string& name, std::uint32_t declared, const std::vector<unsigned char>& body) {
    const std::string path = tempPath(name).string();
    std::vector<unsigned char> bytes(40, 'h');
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(declared >> (8 * i)));
    bytes.insert(bytes.end(), body.begin(), body.end());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

struct Loaded {
    WaveImage wave{nullptr, 1234};  // filled in by loadWave
    ~Loaded() { std::free(wave.data); }
};

// Loads a file and deletes it.
void loadAndRemove(const std::string& path, Loaded& l) {
    loadWave(path.c_str(), &l.wave);
    std::filesystem::remove(path);
}

TEST(LoadWave, MissingFileLeavesTheEntryEmpty) {
    Loaded l;
    EXPECT_EQ(loadWave("/nonexistent/none.wv", &l.wave), 0);
    EXPECT_EQ(l.wave.data, nullptr);
    EXPECT_EQ(l.wave.len, 0u);
}

TEST(LoadWave, ReadsTheDeclaredSampleBytes) {
    const std::vector<unsigned char> body{1, 2, 3, 4, 5, 6, 7, 8};
    Loaded l;
    loadAndRemove(writeSampleFile("grubz_full.wv", 6, body), l);
    ASSERT_EQ(l.wave.len, 6u);
    EXPECT_EQ(std::vector<unsigned char>(l.wave.data, l.wave.data + 6), std::vector<unsigned char>(body.begin(), body.begin() + 6));
}

TEST(LoadWave, FileShorterThanDeclaredIsTakenForWhatItHolds) {
    const std::vector<unsigned char> body{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    Loaded l;
    // A hostile header claims almost 4 GB; only the ten bytes the file holds are read.
    loadAndRemove(writeSampleFile("grubz_short.wv", 0xFFFFFFF0u, body), l);
    ASSERT_EQ(l.wave.len, 10u);
    EXPECT_EQ(std::vector<unsigned char>(l.wave.data, l.wave.data + 10), body);
}

TEST(LoadWave, FileWithoutSamplesOrWholeHeaderLoadsNothing) {
    Loaded empty;
    loadAndRemove(writeSampleFile("grubz_empty.wv", 0, {}), empty);
    EXPECT_EQ(empty.wave.len, 0u);
    EXPECT_EQ(empty.wave.data, nullptr);

    const std::string cut = tempPath("grubz_cut.wv").string();
    std::FILE* f = std::fopen(cut.c_str(), "wb");
    std::fputs("RIFF", f);
    std::fclose(f);
    Loaded truncated;
    loadAndRemove(cut, truncated);
    EXPECT_EQ(truncated.wave.len, 0u);
    EXPECT_EQ(truncated.wave.data, nullptr);
}

TEST_F(MixerTest, OddLengthFilePlaysItsWholeSamplesOnly) {
    // Two samples of 600 and a stray byte.
    const std::string path = writeSampleFile("grubz_odd.wv", 5, {0x58, 0x02, 0x58, 0x02, 0x7F});
    Loaded l;
    loadAndRemove(path, l);
    ASSERT_EQ(l.wave.len, 5u);
    addSound(l.wave, 0);
    streamSound();
    EXPECT_EQ(outputSample(0, 0), 100);
    EXPECT_EQ(outputSample(0, 1), 100);
    EXPECT_EQ(outputSample(0, 2), 0);
    EXPECT_EQ(waveList[0].played, 0);
}

TEST_F(MixerTest, LoadWavesFillsTheTableFromTheCurrentFolder) {
    const auto dir = tempPath("grubz_waves");
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    for (int i = 0; i < 11; ++i) std::filesystem::remove(dir / (std::to_string(i) + ".wv"));
    std::filesystem::rename(writeSampleFile("grubz_three.wv", 4, {1, 0, 2, 0}), dir / "3.wv");
    loadWaves();
    for (int i = 0; i < 11; ++i) EXPECT_EQ(waveImage[i].len, i == 3 ? 4u : 0u) << i;
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}

}  // namespace

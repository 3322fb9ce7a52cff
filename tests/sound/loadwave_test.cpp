#include <gtest/gtest.h>
#include <sys/stat.h>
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
std::string writeSampleFile(const std::string& name, std::uint32_t declared,
                            const std::vector<unsigned char>& body) {
    const std::string path = tempPath(name).string();
    std::vector<unsigned char> bytes(40, 'h');
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(declared >> (8 * i)));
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
    EXPECT_EQ(std::vector<unsigned char>(l.wave.data, l.wave.data + 6),
              std::vector<unsigned char>(body.begin(), body.begin() + 6));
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

// What may stand under a sample's name, made at `path`.
struct NotASample {
    const char* name;
    void (*make)(const std::string& path);
    std::uint32_t len;      // what is loaded
    const char* complaint;  // the line on standard error, "" for none
};
void PrintTo(const NotASample& c, std::ostream* os) { *os << c.name; }

// A sparse file: a header declaring every byte it holds, then `bytes` of silence.
void sparseSample(const std::string& path, std::uint64_t bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    unsigned char header[44] = {};
    for (int i = 0; i < 4; ++i)
        header[40 + i] = static_cast<unsigned char>(bytes >> (8 * i));
    if (bytes > 0xFFFFFFFFu)
        header[40] = header[41] = header[42] = header[43] = 0xFF;
    std::fwrite(header, 1, sizeof header, f);
    std::fclose(f);
    std::filesystem::resize_file(path, 44 + bytes);
}

const NotASample NOT_SAMPLES[] = {
    {"AFolder", [](const std::string& p) { std::filesystem::create_directory(p); }, 0,
     "is not a plain file"},
    {"APipeNobodyWritesTo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, 0,
     "is not a plain file"},
    {"FourGigabytesOfSilence", [](const std::string& p) { sparseSample(p, 4ull << 30); }, 0,
     "are more than 16777216"},
    {"OneByteOverTheLimit", [](const std::string& p) { sparseSample(p, (16u << 20) + 1); }, 0,
     "are more than 16777216"},
    {"JustWithinTheLimit", [](const std::string& p) { sparseSample(p, 16u << 20); }, 16u << 20, ""},
};

class LoadWaveRefuses : public ::testing::TestWithParam<NotASample> {};

TEST_P(LoadWaveRefuses, WhatIsNoSampleOrTooLargeForOne) {
    const NotASample& c = GetParam();
    const std::string path = tempPath("grubz_odd_one.wv").string();
    c.make(path);
    Loaded l;
    ::testing::internal::CaptureStderr();
    loadWave(path.c_str(), &l.wave);
    const std::string said = ::testing::internal::GetCapturedStderr();
    std::filesystem::remove_all(path);
    EXPECT_EQ(l.wave.len, c.len);
    EXPECT_EQ(l.wave.data == nullptr, c.len == 0);
    if (*c.complaint == '\0') {
        EXPECT_EQ(said, "");
    } else {
        EXPECT_NE(said.find(c.complaint), std::string::npos) << said;
        EXPECT_NE(said.find(path), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LoadWaveRefuses, ::testing::ValuesIn(NOT_SAMPLES),
                         [](const ::testing::TestParamInfo<NotASample>& param) {
                             return param.param.name;
                         });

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
    for (int i = 0; i < 11; ++i)
        std::filesystem::remove(dir / (std::to_string(i) + ".wv"));
    std::filesystem::rename(writeSampleFile("grubz_three.wv", 4, {1, 0, 2, 0}), dir / "3.wv");
    loadWaves();
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(waveImage[i].len, i == 3 ? 4u : 0u) << i;
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}

}  // namespace

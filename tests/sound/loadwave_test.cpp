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

// The sound format of a WAVE file's format chunk.
struct Format {
    std::uint32_t rate = 22050;
    std::uint16_t channels = 1;
    std::uint16_t bits = 16;
};

void put32(std::vector<unsigned char>& bytes, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void put16(std::vector<unsigned char>& bytes, std::uint16_t v) {
    bytes.push_back(static_cast<unsigned char>(v));
    bytes.push_back(static_cast<unsigned char>(v >> 8));
}

void putTag(std::vector<unsigned char>& bytes, const char* tag) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

// A WAVE file's bytes: the format chunk, the chunks in `before` (tag and contents), then a
// data chunk that declares `declared` bytes and holds `body`.
std::vector<unsigned char> waveBytes(
    Format f, std::uint32_t declared, const std::vector<unsigned char>& body,
    const std::vector<std::pair<const char*, std::vector<unsigned char>>>& before = {}) {
    std::vector<unsigned char> bytes;
    putTag(bytes, "RIFF");
    put32(bytes, 0);  // the size of what follows, filled in below
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, f.channels);
    put32(bytes, f.rate);
    put32(bytes, f.rate * f.channels * f.bits / 8);
    put16(bytes, static_cast<std::uint16_t>(f.channels * f.bits / 8));
    put16(bytes, f.bits);
    for (const auto& [tag, contents] : before) {
        putTag(bytes, tag);
        put32(bytes, static_cast<std::uint32_t>(contents.size()));
        bytes.insert(bytes.end(), contents.begin(), contents.end());
    }
    putTag(bytes, "data");
    put32(bytes, declared);
    bytes.insert(bytes.end(), body.begin(), body.end());
    const std::uint32_t riff = static_cast<std::uint32_t>(bytes.size() - 8);
    for (int i = 0; i < 4; ++i)
        bytes[4 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(riff >> (8 * i));
    return bytes;
}

void writeFileAt(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string writeFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path = tempPath(name).string();
    writeFileAt(path, bytes);
    return path;
}

// A canonical sample file, 16-bit mono at 22050 per second, whose data chunk declares
// `declared` bytes and holds `body`.
std::string writeSampleFile(const std::string& name, std::uint32_t declared,
                            const std::vector<unsigned char>& body) {
    return writeFile(name, waveBytes(Format{}, declared, body));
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

// A sparse sample file: a canonical header declaring every byte it holds, then `bytes` of
// silence.
void sparseSample(const std::string& path, std::uint64_t bytes) {
    const std::vector<unsigned char> header = waveBytes(
        Format{}, bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(bytes), {});
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(header.data(), 1, header.size(), f);
    std::fclose(f);
    std::filesystem::resize_file(path, header.size() + bytes);
}

const NotASample NOT_SAMPLES[] = {
    {"AFolder", [](const std::string& p) { std::filesystem::create_directory(p); }, 0,
     "is not a plain file"},
    {"APipeNobodyWritesTo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, 0,
     "is not a plain file"},
    // Refused by its size before it is read.
    {"FourGigabytesOfSilence", [](const std::string& p) { sparseSample(p, 4ull << 30); }, 0,
     "bytes are more than 17825792"},
    // One sample more than the limit.
    {"OneSampleOverTheLimit", [](const std::string& p) { sparseSample(p, (16u << 20) + 2); }, 0,
     "its 16777218 bytes of samples are more than 16777216"},
    {"JustWithinTheLimit", [](const std::string& p) { sparseSample(p, 16u << 20); }, 16u << 20, ""},
    {"NoWaveFile",
     [](const std::string& p) {
         writeFileAt(p, {'R', 'I', 'F', 'F'});
     },
     0, "is no WAVE file this game can play"},
};

// WAVE files as other programs write them: chunks before the samples, other rates and other
// sample formats. Each comes out as 16-bit mono at 22050 per second, as long as it lasts.
struct OtherWave {
    const char* name;
    std::vector<unsigned char> bytes;
    std::uint32_t samples;  // how many come out
    std::int16_t middle;    // the value of the middle one, to within a hundredth
};
void PrintTo(const OtherWave& c, std::ostream* os) { *os << c.name; }

// `count` samples of one value, 16-bit.
std::vector<unsigned char> steady(std::int16_t value, int count) {
    std::vector<unsigned char> bytes;
    for (int i = 0; i < count; ++i)
        put16(bytes, static_cast<std::uint16_t>(value));
    return bytes;
}

const OtherWave OTHER_WAVES[] = {
    {"AListChunkBeforeTheSamples",
     waveBytes(Format{}, 8, steady(1000, 4),
               {{"LIST", {'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 2, 0, 0, 0, 'x', 0}}}),
     4, 1000},
    {"A16kHzFile", waveBytes(Format{16000, 1, 16}, 3200, steady(1000, 1600)), 2205, 1000},
    {"A44kHzFile", waveBytes(Format{44100, 1, 16}, 8820, steady(-2000, 4410)), 2205, -2000},
    {"EightBitStereo", waveBytes(Format{22050, 2, 8}, 200, std::vector<unsigned char>(200, 0xC0)),
     100, 16384},
};

class LoadWaveReads : public ::testing::TestWithParam<OtherWave> {};

TEST_P(LoadWaveReads, AnyWaveFileAsTheMixersSamples) {
    const OtherWave& c = GetParam();
    Loaded l;
    ::testing::internal::CaptureStderr();
    loadAndRemove(writeFile("grubz_other.wv", c.bytes), l);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(l.wave.len, 2 * c.samples);
    const std::size_t middle = c.samples / 2 * 2;
    EXPECT_NEAR(static_cast<std::int16_t>(l.wave.data[middle] | (l.wave.data[middle + 1] << 8)),
                c.middle, std::abs(c.middle) / 100);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadWaveReads, ::testing::ValuesIn(OTHER_WAVES),
                         [](const ::testing::TestParamInfo<OtherWave>& param) {
                             return param.param.name;
                         });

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
    // Two samples of 600 and a stray byte, which is no sample and is left out.
    const std::string path = writeSampleFile("grubz_odd.wv", 5, {0x58, 0x02, 0x58, 0x02, 0x7F});
    Loaded l;
    loadAndRemove(path, l);
    ASSERT_EQ(l.wave.len, 4u);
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

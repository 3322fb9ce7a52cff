/*
 * Drives the mixer by hand and checks what it leaves behind: a test starts sounds with addSound,
 * mixes with streamSound, then reads the output samples, the voice table and the buffer number.
 * The cases cover levels, looping, the ids that name a voice, and when a buffer is sent or held
 * back. A Sample has to stay alive until its sound is mixed, because the WaveImage it hands out
 * only points at its bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "mixer_fixture.h"

namespace {

constexpr int SAMPLES_PER_BUFFER = 1550;

struct LevelCase {
    std::int16_t value;
    int voices;
    std::int16_t expected;
};

class MixerLevels : public MixerTest, public ::testing::WithParamInterface<LevelCase> {};

// Every voice carries the same constant, so one number describes the whole buffer. Two voices of
// 32767 give 65534 / 6 = 10922; three give 98301 / 6 = 16383, which is held at 15000. The sum must
// not wrap at 16 bits before the division.
TEST_P(MixerLevels, VoicesAreSummedDividedBySixAndClamped) {
    const LevelCase c = GetParam();
    Sample s = Sample::constant(c.value, SAMPLES_PER_BUFFER);
    for (int v = 0; v < c.voices; ++v)
        addSound(s.image(), 0);
    streamSound();
    for (int k = 0; k < SAMPLES_PER_BUFFER; ++k)
        ASSERT_EQ(outputSample(0, k), c.expected) << "sample " << k;
}

INSTANTIATE_TEST_SUITE_P(Levels, MixerLevels,
                         ::testing::Values(LevelCase{32767, 1, 5461}, LevelCase{32767, 2, 10922},
                                           LevelCase{32767, 3, 15000}, LevelCase{-32768, 3, -15000},
                                           LevelCase{-7, 1, -1}),  // division truncates toward zero
                         [](const ::testing::TestParamInfo<LevelCase>& param) {
                             // gtest takes only letters, digits and underscores in these names, so
                             // the sign is spelt out: 3xminus32768.
                             const LevelCase& c = param.param;
                             return std::to_string(c.voices) + "x" + (c.value < 0 ? "minus" : "") +
                                    std::to_string(std::abs(c.value));
                         });

TEST_F(MixerTest, VoiceEndingMidBufferIsFollowedBySilenceAndFreedForTheNextSound) {
    Sample s = Sample::constant(6000, 500);
    ASSERT_EQ(addSound(s.image(), 0), 0u);
    streamSound();
    EXPECT_EQ(whdrNum, 1) << "the buffer is sent although the sound ended in it";
    for (int k = 0; k < 500; ++k)
        ASSERT_EQ(outputSample(0, k), 1000);
    for (int k = 500; k < SAMPLES_PER_BUFFER; ++k)
        ASSERT_EQ(outputSample(0, k), 0);
    EXPECT_EQ(waveList[0].played, 0);
    EXPECT_EQ(addSound(s.image(), 0) & 0xFFFF, 0u) << "voice 0 is free again";
}

TEST_F(MixerTest, LoopingSampleRunsOnFromItsStart) {
    std::vector<std::int16_t> ramp(2000);
    for (int i = 0; i < 2000; ++i)
        ramp[i] = static_cast<std::int16_t>(6 * (i - 1000) + 1);
    Sample s(ramp);
    addSound(s.image(), 1);
    for (int b = 0; b < 3; ++b)
        streamSound();
    // The sound is 4000 bytes long and a buffer 3100, so buffer 1 starts at byte 3100 and wraps at
    // its sample 450, while buffer 2 starts at 6200 % 4000 = 2200 and wraps at sample 900.
    for (int b = 0; b < 3; ++b) {
        for (int k = 0; k < SAMPLES_PER_BUFFER; ++k) {
            const int p = 2 * k;
            ASSERT_EQ(outputSample(b, k), s.at((3100 * b + p) % 4000) / 6)
                << "buffer " << b << " byte " << p;
        }
    }
    EXPECT_EQ(waveList[0].played, 1);
}

TEST_F(MixerTest, OddLengthLoopUsesTheEvenPart) {
    Sample s({600, 1200, 1800});
    WaveImage odd = s.image();
    odd.len = 5;  // two whole samples and one stray byte
    addSound(odd, 1);
    streamSound();
    // The stray byte is the low byte of 1800. It must neither be heard nor shift the next pass by
    // one byte.
    for (int k = 0; k < SAMPLES_PER_BUFFER; ++k)
        ASSERT_EQ(outputSample(0, k), k % 2 ? 200 : 100);
}

TEST_F(MixerTest, IdsCarryTheStartNumberAndTheVoice) {
    Sample s = Sample::constant(100, 4000);
    EXPECT_EQ(addSound(s.image(), 1), 0u);
    EXPECT_EQ(addSound(s.image(), 1), 65537u);
    for (std::uint32_t v = 2; v < 19; ++v)
        EXPECT_EQ(addSound(s.image(), 1), (v << 16) | v);
    // The first sound's id was 0 as well, so it is the unchanged soundId below that shows no start
    // was counted.
    EXPECT_EQ(addSound(s.image(), 1), 0u) << "all 19 voices busy";
    EXPECT_EQ(waveList[19].played, 0) << "entry 19 is never given out";
    EXPECT_EQ(soundId, 19u);

    killSound(65537);
    EXPECT_EQ(waveList[1].played, 0);
    EXPECT_EQ(addSound(s.image(), 0), (19u << 16) | 1u) << "the freed voice goes to the next sound";
}

TEST_F(MixerTest, StartNumbersWrapAfter65536Sounds) {
    Sample s = Sample::constant(100, 4000);
    // The start number fills the upper 16 bits of an id: 65535 on voice 0 gives 0xFFFF0000, and
    // the next start counts as 0 again, leaving just the voice, 1.
    soundId = 65535;
    const std::uint32_t last = addSound(s.image(), 1);
    const std::uint32_t wrapped = addSound(s.image(), 1);
    EXPECT_EQ(last, 0xFFFF0000u);
    EXPECT_EQ(wrapped, 1u);
    killSound(wrapped);
    EXPECT_EQ(waveList[1].played, 0);
    EXPECT_EQ(waveList[0].played, 1);
}

TEST_F(MixerTest, KillingAStaleIdLeavesTheNewerSoundOnItsVoice) {
    Sample shortOne = Sample::constant(100, 10);
    Sample loop = Sample::constant(100, 4000);
    const std::uint32_t old = addSound(shortOne.image(), 0);
    streamSound();  // the short sound ends and frees voice 0
    const std::uint32_t newer = addSound(loop.image(), 1);
    ASSERT_EQ(newer & 0xFFFF, old & 0xFFFF);
    // Both ids name voice 0, but their start numbers are 0 and 1, so a kill has to compare the
    // upper half too.
    killSound(old);
    EXPECT_EQ(waveList[0].played, 1);
    killSound(newer);
    EXPECT_EQ(waveList[0].played, 0);
}

TEST_F(MixerTest, SampleNotLoadedGives9999AndUsesNoVoice) {
    Sample loop = Sample::constant(100, 4000);
    for (int v = 0; v < 16; ++v)
        addSound(loop.image(), 1);
    EXPECT_EQ(addSound(WaveImage{nullptr, 0}, 1), 9999u);
    EXPECT_EQ(waveList[16].played, 0);
    killSound(9999);  // names voice 9999: nothing
    for (int v = 0; v < 16; ++v)
        EXPECT_EQ(waveList[v].played, 1) << v;
    EXPECT_EQ(addSound(loop.image(), 1) & 0xFFFF, 16u);
}

TEST_F(MixerTest, NothingIsSentWhileSilentAndTheSameBufferIsRefilled) {
    // With no voice active the buffer number stays at 0, so the sound added later must land in
    // buffer 0.
    streamSound();
    streamSound();
    EXPECT_EQ(whdrNum, 0);
    Sample s = Sample::constant(600, SAMPLES_PER_BUFFER);
    addSound(s.image(), 0);
    streamSound();
    EXPECT_EQ(whdrNum, 1);
    EXPECT_EQ(outputSample(0, 0), 100);
}

TEST_F(MixerTest, ABufferStillPlayingIsLeftAlone) {
    whdr[0].dwFlags = 0;  // as if the device still held it
    Sample s = Sample::constant(600, 4000);
    addSound(s.image(), 0);
    streamSound();
    EXPECT_EQ(whdrNum, 0);
    EXPECT_EQ(waveList[0].currentPos, waveList[0].startPos) << "positions advance only with mixing";
    // Once the buffer is marked done, the next call mixes into it and moves the voice on by 1550
    // samples of two bytes.
    whdr[0].dwFlags = WHDR_DONE;
    streamSound();
    EXPECT_EQ(whdrNum, 1);
    EXPECT_EQ(waveList[0].currentPos - waveList[0].startPos, 3100);
}

}  // namespace

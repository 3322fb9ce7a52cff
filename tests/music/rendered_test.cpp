// The song rendered ahead into memory: once it is there, a play from any place of the song
// sounds exactly the song's samples from that place on, also in the middle of a note.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless.h"
#include "platform/midi_sequencer.h"
#include "test_song.h"
#include "tests/support/environment.h"
#include "tests/support/eventually.h"
#include "tests/support/files.h"

namespace {

constexpr int RATE = 22050;

// What SDL's disk driver records while the two-second song, once rendered ahead, plays from
// `from` to its end.
std::vector<std::int16_t> recordPlayFrom(DWORD from) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("grubz_rendered_" + std::to_string(::getpid()) + ".raw");
    startHeadless(640, 480);
    setHeadlessSoundOutput(true);
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnvironment output("SDL_DISKAUDIOFILE", file.c_str());
    const std::string song = writeTempFile("grubz_rendered.mid", twoSecondSong());
    MidiSequencer* sequencer = nullptr;
    EXPECT_EQ(midiOpen(song.c_str(), &sequencer), 0u);
    std::filesystem::remove(song);
    if (sequencer == nullptr)
        return {};
    EXPECT_TRUE(eventually([&] { return midiRenderedAhead(sequencer); }));
    const std::uintmax_t before = std::filesystem::file_size(file);
    EXPECT_EQ(midiPlayFrom(sequencer, from), 0u);
    // The recording has the whole rest of the song once the driver has written as many
    // samples after the play began, with room for what it holds back before writing.
    const std::uintmax_t rest = 2 * (2000 - from) * RATE / 1000;
    EXPECT_TRUE(
        eventually([&] { return std::filesystem::file_size(file) >= before + rest + 16384; }));
    midiClose(sequencer);  // closes the output, which completes the file
    std::vector<std::int16_t> recorded = readSamples(file);
    std::filesystem::remove(file);
    return recorded;
}

std::size_t firstSound(const std::vector<std::int16_t>& samples) {
    std::size_t i = 0;
    while (i < samples.size() && samples[i] == 0)
        ++i;
    return i;
}

// Where in the recording of the whole song the part's samples, from its first sound on,
// are found, counted from where the song's place `from` should be; none within `slack`.
std::optional<long> foundAt(const std::vector<std::int16_t>& whole,
                            const std::vector<std::int16_t>& part, std::size_t expected) {
    constexpr std::size_t compared = 4000;
    constexpr std::size_t slack = 400;
    const std::size_t start = firstSound(part);
    if (part.size() < start + compared || expected < slack)
        return std::nullopt;
    for (std::size_t k = expected - slack; k <= expected + slack; ++k) {
        if (k + compared <= whole.size() &&
            std::equal(part.begin() + static_cast<long>(start),
                       part.begin() + static_cast<long>(start + compared),
                       whole.begin() + static_cast<long>(k)))
            return static_cast<long>(k) - static_cast<long>(expected);
    }
    return std::nullopt;
}

TEST(RenderedSong, APlayFromAnyPlaceSoundsTheSongFromThatSampleOn) {
    const std::vector<std::int16_t> whole = recordPlayFrom(0);
    // The song's first sound comes a few samples into it; every play from a place where a
    // note sounds starts sounding at once, so each is found that many samples early.
    std::optional<long> firstOffset;
    for (DWORD from : {500u, 1000u, 1500u, 1750u}) {
        SCOPED_TRACE(from);
        const std::optional<long> offset =
            foundAt(whole, recordPlayFrom(from), firstSound(whole) + from * RATE / 1000);
        ASSERT_TRUE(offset.has_value()) << "the song's samples from " << from << " ms on";
        EXPECT_LE(*offset, 0);
        if (!firstOffset)
            firstOffset = offset;
        EXPECT_EQ(*offset, *firstOffset) << "at exactly the sample of its place";
    }
}

}  // namespace

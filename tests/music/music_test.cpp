/*
 * Plays short songs through MciMidi and checks its positions, its end and its error codes. The
 * constructor opens the song and leaves any failure in dwError, so the environment, the sound
 * output and the soundfont path must be set before the object is made. Playback runs in real time,
 * so the tests poll with eventually for a position or the end. The last test records the output to
 * a file and examines the samples themselves.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "media/Midi.h"
#include "platform/headless.h"
#include "test_song.h"
#include "tests/support/environment.h"
#include "tests/support/eventually.h"

namespace {

// Test mode with SDL's dummy driver as the sound output.
class MusicTest : public ::testing::Test {
protected:
    // As a member it is built before SetUp and destroyed after TearDown, so it covers every song a
    // test opens.
    const ScopedEnvironment driver{"SDL_AUDIODRIVER", "dummy"};

    void SetUp() override {
        startHeadless(640, 480);
        setHeadlessSoundOutput(true);
        song = writeTempFile("grubz_song.mid", twoSecondSong());
    }
    void TearDown() override {
        // The soundfont path is set outside any MciMidi object, so one test's bad path would
        // otherwise reach the next.
        midiSetSoundfontPath(nullptr);
        std::filesystem::remove(song);
    }

    // The result code is dropped; a query that fails without writing reads as 0.
    DWORD position(MciMidi& m) {
        DWORD p = 0;
        m.GetPosition(p);
        return p;
    }

    std::string song;
};

TEST_F(MusicTest, OpenKnowsTheLength) {
    MciMidi music(nullptr, song.c_str());
    EXPECT_EQ(music.dwError, 0u) << music.GetErrorString();
    EXPECT_NE(music.wDeviceID, 0u);
    EXPECT_EQ(music.dwLength, 2000u);
    EXPECT_EQ(position(music), 0u);
}

TEST_F(MusicTest, PauseKeepsThePlaceAndPlayGoesOnFromIt) {
    MciMidi music(nullptr, song.c_str());
    ASSERT_EQ(music.Play(), 0u);
    // Waiting for 300 of the 2000 ms puts the pause clearly away from both the start and the end.
    ASSERT_TRUE(eventually([&] { return position(music) >= 300; }));
    EXPECT_EQ(music.Pause(), 0u);
    const DWORD paused = music.dwPosition;
    EXPECT_GE(paused, 300u);
    EXPECT_LT(paused, music.dwLength);
    EXPECT_EQ(position(music), paused) << "a paused song stays where it is";

    ASSERT_EQ(music.Play(), 0u);
    EXPECT_GE(position(music), paused) << "not from the beginning";
    ASSERT_TRUE(eventually([&] { return position(music) > paused; })) << "and it moves on";
}

TEST_F(MusicTest, IsDoneReportsTheEndAndResetPlaysFromTheStart) {
    MciMidi music(nullptr, song.c_str());
    // Starts at 1, so the 0 expected below must have been written by IsDone.
    DWORD done = 1;
    EXPECT_EQ(music.IsDone(done), 0u);
    EXPECT_EQ(done, 0u);
    ASSERT_EQ(music.Play(), 0u);
    ASSERT_TRUE(eventually([&] { return music.IsDone(done) == 0 && done == 1; }));
    EXPECT_EQ(position(music), music.dwLength);

    // Play goes on from the kept place, which is now the end; Reset sets it back to 0 first.
    music.Reset();
    EXPECT_EQ(music.dwPosition, 0u);
    ASSERT_EQ(music.Play(), 0u);
    // Half the length, 1000 ms, leaves time for a slow machine yet still rules out the old
    // position of 2000.
    EXPECT_LT(position(music), music.dwLength / 2);
    music.IsDone(done);
    EXPECT_EQ(done, 0u);
}

TEST_F(MusicTest, MissingFileFailsTheOpenAndEveryCommand) {
    MciMidi music(nullptr, "/nonexistent/cn.mid");
    EXPECT_EQ(music.dwError, 275u);
    EXPECT_STREQ(music.GetErrorString(), "The requested file was not found.");
    EXPECT_EQ(music.wDeviceID, 0u);
    EXPECT_EQ(music.dwLength, 0u);
    EXPECT_NE(music.Play(), 0u);
    EXPECT_NE(music.Pause(), 0u);
    // Starts at 0, so the 1 must come from IsDone. A caller that waits for the end of a song is
    // then not left waiting on one that never opened.
    DWORD done = 0;
    music.IsDone(done);
    EXPECT_EQ(done, 1u) << "a song that cannot play counts as ended";
}

TEST_F(MusicTest, MissingSoundfontFailsTheOpen) {
    midiSetSoundfontPath("/nonexistent/none.sf2");
    MciMidi music(nullptr, song.c_str());
    EXPECT_EQ(music.dwError, 306u);
    EXPECT_STREQ(music.GetErrorString(), "The specified device is not installed on the system.");
    EXPECT_EQ(music.wDeviceID, 0u);
}

TEST_F(MusicTest, NoSoundOutputFailsTheOpen) {
    setHeadlessSoundOutput(false);  // test mode alone has no sound output
    MciMidi music(nullptr, song.c_str());
    EXPECT_EQ(music.dwError, 262u);
    EXPECT_STREQ(music.GetErrorString(), "The specified device exhibits a problem.");
}

TEST_F(MusicTest, FileThatIsNoMidiFailsTheOpen) {
    // The file exists and can be read, so the failure is about its content: 296 here, not 275 for
    // a missing file or 348 for a failed read.
    const std::string notMidi =
        writeTempFile("grubz_not_midi.mid", {'R', 'I', 'F', 'F', 0, 0, 0, 0});
    MciMidi music(nullptr, notMidi.c_str());
    std::filesystem::remove(notMidi);
    EXPECT_EQ(music.dwError, 296u);
    EXPECT_STREQ(music.GetErrorString(),
                 "The specified file cannot be played on the specified MCI device.");
}

TEST_F(MusicTest, ASongTooLongToTellItsLengthFailsTheOpen) {
    // 268435455 quarter notes of 16777215 us each come to far more than 4294967295 ms. The song is
    // otherwise well formed, but its length cannot be told in a DWORD.
    const std::string tooLong =
        writeTempFile("grubz_too_long.mid", silentSong(1, 0xFFFFFF, 0x0FFFFFFF));
    MciMidi music(nullptr, tooLong.c_str());
    std::filesystem::remove(tooLong);
    EXPECT_EQ(music.dwError, 296u);
    EXPECT_EQ(music.wDeviceID, 0u);
}

// What may stand under the music's name instead of a song fails the open at once: a pipe is
// not waited on for a writer, and a file larger than any song is not read.
TEST_F(MusicTest, WhatIsNoPlainFileOrLargerThanASongFailsTheOpenAtOnce) {
    const std::string odd = writeTempFile("grubz_odd.mid", {'M'});
    // The lambdas capture nothing, so they convert to plain function pointers. They return void,
    // which ASSERT_EQ needs; a failure there leaves only the lambda.
    const struct {
        const char* name;
        void (*make)(const std::string& path);
    } cases[] = {
        {"a pipe nobody writes to",
         [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a file of 9 MB",
         [](const std::string& p) {
             // The file begins like a MIDI file, so its size has to be what fails it. Resizing
             // fills the rest with zeros up to 9437184 bytes.
             std::ofstream(p, std::ios::binary) << "MThd";
             std::filesystem::resize_file(p, 9u << 20);
         }},
    };
    for (const auto& c : cases) {
        // Clears the name for the next case, since mkfifo fails on an existing path. The first
        // pass removes the file that only reserved the name, and later ones may meet a folder.
        std::filesystem::remove_all(odd);
        c.make(odd);
        MciMidi music(nullptr, odd.c_str());
        EXPECT_EQ(music.dwError, 348u) << c.name;
        EXPECT_STREQ(music.GetErrorString(), "A read from the file failed.") << c.name;
        EXPECT_EQ(music.wDeviceID, 0u) << c.name;
    }
    std::filesystem::remove_all(odd);
}

TEST(GetError, TextsOfTheTable) {
    // Codes without a text share one answer: 0, the gap at 258, and 350, one past the last code
    // tested here.
    EXPECT_STREQ(GetError(0), "Unknown error code.");
    EXPECT_STREQ(GetError(258), "Unknown error code.");
    EXPECT_STREQ(GetError(350), "Unknown error code.");
    EXPECT_STREQ(GetError(257), "Invalid device ID.");
    EXPECT_STREQ(GetError(282),
                 "The specified parameter value is out of rage for the specified MCI command.");
    EXPECT_STREQ(GetError(288), "The device is now being closed.  Wait a few seconds.");
    EXPECT_STREQ(GetError(291), "The device driver is already in use.  Specify \"shareable\".");
    EXPECT_STREQ(GetError(349), "A write to the file failed.");
}

}  // namespace

namespace {

// The song sounds through the same output as the effects: SDL's disk driver records it.
TEST(MusicOutput, TheSongIsHeardThroughTheSoundOutput) {
    // The process id in the name keeps test processes running side by side from writing to the
    // same recording.
    const auto file = std::filesystem::temp_directory_path() /
                      ("grubz_music_" + std::to_string(::getpid()) + ".raw");
    startHeadless(640, 480);
    setHeadlessSoundOutput(true);
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnvironment output("SDL_DISKAUDIOFILE", file.c_str());
    {
        const std::string heard = writeTempFile("grubz_heard.mid", twoSecondSong());
        MciMidi music(nullptr, heard.c_str());
        // The name is gone before Play, so playing must not need to open the file again.
        std::filesystem::remove(heard);
        ASSERT_EQ(music.Play(), 0u);
        DWORD done = 0;
        ASSERT_TRUE(eventually([&] { return music.IsDone(done) == 0 && done == 1; }));
    }  // closing the music closes the output, which completes the file
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(file);
    int peak = 0;
    // Samples are 16 bits, low byte first. Each byte is made unsigned before joining, or a
    // negative low byte would overwrite the high one: 0x38 and 0xFF give 0xFF38, which is -200 and
    // counts as 200. The bound i + 1 skips an odd last byte.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const int v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                (static_cast<unsigned char>(bytes[i + 1]) << 8));
        // The sample is held as an int, so abs of -32768 does not overflow.
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_GE(bytes.size(), 44100u) << "about two seconds were played";
    EXPECT_GT(peak, 200) << "and they were not silent";
    EXPECT_LT(peak, 20000) << "but well below full scale, next to the effects";
}

}  // namespace

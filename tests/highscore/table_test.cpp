// The high-score table: which place a score earns, and the file "hs.dat".
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "highscore/highscore.h"
#include "tests/framesupport/frameworld.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Changes only the table in memory; a test that needs the file saves it afterwards. The points are
// taken as given, sorted or not.
void setTable(const std::array<std::uint32_t, 10>& points) {
    for (int i = 0; i < HIGH_PLACES; ++i) {
        // Clears the whole field, so nothing of a longer name stays behind the new one's zero
        // byte. Whole fields and whole files are compared below.
        std::memset(highName[i], 0, HIGH_NAME_BYTES);
        std::snprintf(highName[i], HIGH_NAME_BYTES, "Player %d", i + 1);
        highPoints[i] = points[static_cast<std::size_t>(i)];
    }
}

// A file that cannot be opened gives no bytes, the same as an empty one, so comparisons with a
// full table fail instead of throwing.
Bytes readFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const char* name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A file as the game writes it: ten records of a 50-byte name and 4 bytes of points.
Bytes tableFile(const std::vector<std::string>& names, const std::vector<std::uint32_t>& points) {
    Bytes bytes(540, 0);
    for (std::size_t i = 0; i < 10; ++i) {
        // A name of 50 bytes or more fills its field and leaves no zero byte in it.
        std::memcpy(&bytes[54 * i], names[i].data(), std::min<std::size_t>(names[i].size(), 50));
        for (int b = 0; b < 4; ++b) {
            // Lowest byte first: 800 is 0x320, stored as 0x20, 0x03, 0, 0 from byte 50 of the
            // record.
            bytes[54 * i + 50 + static_cast<std::size_t>(b)] =
                static_cast<unsigned char>(points[i] >> (8 * b));
        }
    }
    return bytes;
}

// The folder is a member, so it is there before SetUp runs its first load.
class HighScoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd = frameworld::window();
        loadHighScore(hwnd);  // the start of a run in an empty folder, whatever ran before
    }
    HWND hwnd = nullptr;
    frameworld::TempFolder folder;
};

TEST(InHighScore, AScoreMustBeatTheTenthPlaceStrictly) {
    setTable({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(inHighScore(0), 0);
    EXPECT_EQ(inHighScore(1), 1);

    // The place is one more than the number of entries with at least as many points. For 800 these
    // are 900 and 800, so it comes third; for 0 they are all ten, and the answer 0 means no place.
    setTable({900, 800, 700, 600, 500, 400, 300, 200, 100, 0});
    EXPECT_EQ(inHighScore(800), 3) << "below the equal older entry";
    EXPECT_EQ(inHighScore(801), 2);
    EXPECT_EQ(inHighScore(901), 1);
    EXPECT_EQ(inHighScore(1), 10);
    EXPECT_EQ(inHighScore(0), 0);
    // The largest 32-bit value, which would compare as -1 if points were treated as signed.
    EXPECT_EQ(inHighScore(4294967295u), 1);
}

TEST_F(HighScoreFile, AMissingFileGivesTenNobodiesWithNoPoints) {
    loadHighScore(hwnd);
    for (int i = 0; i < HIGH_PLACES; ++i) {
        EXPECT_STREQ(highName[i], "Nobody");
        EXPECT_EQ(highPoints[i], 0u);
    }
}

TEST_F(HighScoreFile, AFileThatCannotBeReadGivesTenNobodiesToo) {
    std::filesystem::create_directory("hs.dat");
    // Other names than the expected ones, so a load that left the table untouched would fail.
    setTable({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    loadHighScore(hwnd);
    for (int i = 0; i < HIGH_PLACES; ++i) {
        EXPECT_STREQ(highName[i], "Nobody");
        EXPECT_EQ(highPoints[i], 0u);
    }
}

TEST_F(HighScoreFile, IsFiveHundredAndFortyBytesOfNamesAndLittleEndianPointsThatReadBack) {
    // Four different bytes in the first points, so that a wrong byte order shows.
    setTable({0x01020304, 800, 700, 600, 500, 400, 300, 200, 100, 0});
    ASSERT_EQ(saveHighScore(), 0);
    const Bytes bytes = readFile("hs.dat");
    ASSERT_EQ(bytes.size(), 540u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[0])), "Player 1");
    EXPECT_EQ(bytes[50], 0x04);
    EXPECT_EQ(bytes[51], 0x03);
    EXPECT_EQ(bytes[52], 0x02);
    EXPECT_EQ(bytes[53], 0x01);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[54])), "Player 2");
    // The second record starts at 54 and its points at 54 + 50 = 104.
    EXPECT_EQ(bytes[104], 800 & 0xFF);
    EXPECT_EQ(bytes[105], 800 >> 8);

    char names[10][50];
    std::uint32_t points[10];
    std::memcpy(names, highName, sizeof names);
    std::memcpy(points, highPoints, sizeof points);
    // Overwrites the table, so the values compared below can only have come from the file.
    setTable({5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    std::strcpy(highName[0], "someone else");
    loadHighScore(hwnd);
    EXPECT_EQ(std::memcmp(names, highName, sizeof names), 0);
    EXPECT_EQ(std::memcmp(points, highPoints, sizeof points), 0);
}

TEST_F(HighScoreFile, AShortFileFillsOnlyTheFieldsItCovers) {
    std::vector<std::string> names(10, "x");
    names[0] = "First";
    names[1] = "Second";
    names[2] = "Third";
    Bytes bytes = tableFile(names, {30, 20, 10, 0, 0, 0, 0, 0, 0, 0});
    bytes.resize(54 + 54 + 52);  // the second record whole, the third's name only
    writeFile("hs.dat", bytes);
    loadHighScore(hwnd);
    EXPECT_STREQ(highName[0], "First");
    EXPECT_EQ(highPoints[0], 30u);
    EXPECT_STREQ(highName[1], "Second");
    EXPECT_EQ(highPoints[1], 20u);
    EXPECT_STREQ(highName[2], "Third");
    // The 160 bytes end two bytes into these points, and the first of the two holds the 10. A
    // field that is cut short counts as 0, not as the part that is there.
    EXPECT_EQ(highPoints[2], 0u);
    for (int i = 3; i < HIGH_PLACES; ++i) {
        // Records beyond the end get empty names; "Nobody" is for a file that is missing or cannot
        // be read.
        EXPECT_STREQ(highName[i], "") << i;
        EXPECT_EQ(highPoints[i], 0u);
    }

    // An empty file still counts as one that was read, only with every field beyond its end.
    writeFile("hs.dat", Bytes{});
    loadHighScore(hwnd);
    for (int i = 0; i < HIGH_PLACES; ++i) {
        EXPECT_STREQ(highName[i], "");
        EXPECT_EQ(highPoints[i], 0u);
    }
}

TEST_F(HighScoreFile, ALongFileIsReadOnlyAsFarAsTheTable) {
    Bytes bytes = tableFile(std::vector<std::string>(10, "Long"), {9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    // Only the added bytes become 0xFF; the 540 of the table keep their values.
    bytes.resize(100000, 0xFF);
    writeFile("hs.dat", bytes);
    loadHighScore(hwnd);
    EXPECT_STREQ(highName[9], "Long");
    EXPECT_EQ(highPoints[0], 9u);
    EXPECT_EQ(highPoints[9], 0u);
}

TEST_F(HighScoreFile, ANameWithoutAZeroByteIsCutAfterFortyNineBytes) {
    // Fills the name fields to their last byte; the loop then sets each entry's points to 1. The
    // loader has to end the names itself, which costs the fiftieth 'A'.
    Bytes bytes(540, 'A');
    for (std::size_t i = 0; i < 10; ++i) {
        bytes[54 * i + 50] = 1;
        bytes[54 * i + 51] = bytes[54 * i + 52] = bytes[54 * i + 53] = 0;
    }
    writeFile("hs.dat", bytes);
    loadHighScore(hwnd);
    for (int i = 0; i < HIGH_PLACES; ++i) {
        EXPECT_EQ(std::string(highName[i]), std::string(49, 'A'));
        EXPECT_EQ(highPoints[i], 1u);
    }
}

TEST_F(HighScoreFile, AnyBytesLoadAndDrawSafely) {
    // A fixed seed gives the same files on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 40; ++round) {
        // Lengths from 0 to 699 fall on both sides of the table's 540 bytes.
        Bytes bytes(static_cast<std::size_t>(random() % 700));
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(random());
        }
        writeFile("hs.dat", bytes);
        loadHighScore(hwnd);  // reads and draws the table picture
        for (int i = 0; i < HIGH_PLACES; ++i) {
            ASSERT_LT(std::strlen(highName[i]), 50u);
        }
    }
}

TEST_F(HighScoreFile, ASaveReplacesTheFileWholeAndLeavesNothingBehind) {
    writeFile("hs.dat", Bytes(540, 7));
    setTable({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_EQ(saveHighScore(), 0);
    EXPECT_EQ(readFile("hs.dat").size(), 540u);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename(), "hs.dat");
        ++files;
    }
    // The loop alone would also pass on an empty folder.
    EXPECT_EQ(files, 1);
}

TEST_F(HighScoreFile, ASaveThatCannotReplaceTheFileSaysSoAndLeavesNoTemporaryFile) {
    std::filesystem::create_directory("hs.dat");  // in the way of the new table
    setTable({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(saveHighScore(), 1);
    EXPECT_TRUE(std::filesystem::is_directory("hs.dat"));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++files;
    }
    // The one entry is the folder "hs.dat" itself.
    EXPECT_EQ(files, 1);
}

// A program killed at any moment of a save leaves either the old or the new table, never a
// mixture or a part of one.
TEST_F(HighScoreFile, ASaveKilledAtAnyMomentLeavesAWholeTable) {
    // Saves both tables once to learn their exact bytes. They differ in every entry's points, so a
    // mixture equals neither.
    setTable({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_EQ(saveHighScore(), 0);
    const Bytes first = readFile("hs.dat");
    setTable({2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    ASSERT_EQ(saveHighScore(), 0);
    const Bytes second = readFile("hs.dat");

    for (int round = 0; round < 5; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop and ends only by the signal, so it cannot run on
            // into the rest of the test or clear the shared folder.
            for (std::uint32_t n = 0;; ++n) {
                setTable(n % 2 == 0 ? std::array<std::uint32_t, 10>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}
                                    : std::array<std::uint32_t, 10>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
                saveHighScore();
            }
        }
        // Let the child get well into its saves, whatever the machine's speed.
        for (int reads = 0; reads < 200; ++reads) {
            // Reads while the child is saving, so a missing or half-written file would be caught
            // here too: it gives bytes that match neither table.
            const Bytes now = readFile("hs.dat");
            ASSERT_TRUE(now == first || now == second) << "read " << reads;
        }
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so that no save is still under way when the file is read
        // or when the next round starts its own child.
        waitpid(child, &status, 0);
        const Bytes after = readFile("hs.dat");
        EXPECT_TRUE(after == first || after == second);
    }
}

}  // namespace

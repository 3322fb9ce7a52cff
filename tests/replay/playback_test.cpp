// A game recorded as it is played, then played back by the program's --verify: it ends
// with the recorded state, and a recording changed in one tick is caught at the first check
// after that tick. A game that takes a place in the table keeps its recording there, and
// the recordings of the places below move down with their entries.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "creatures/Weapon.h"
#include "gameplay/Game.h"
#include "highscore/highscore.h"
#include "platform/headless.h"
#include "replay/recording.h"
#include "replay/replay.h"
#include "shell/MyButton.h"
#include "shell/mainwindow.h"
#include "shell/verify.h"
#include "tests/support/files.h"
#include "tests/support/verifier.h"
#include "tests/framesupport/frameworld.h"
#include "tests/framesupport/scriptedplayers.h"

namespace fs = std::filesystem;
using namespace scriptedplayers;

namespace {

class Recorded : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd = frameworld::window();
        setHeadlessDialogResponder(nullptr);
    }

    // A game from the START button to the menu, steered by the careless player unless
    // another is given; the weapon's position after every tick is kept.
    void playAGame(Keys (*player)() = charge) {
        WndProc(hwnd, WM_COMMAND, ID_KEYBOARD, 0);
        WndProc(hwnd, WM_COMMAND, ID_START, 0);
        for (int i = 0; i < 20 * 60 * 10 && gameStatus != STATE_MENU; ++i) {
            (gameStatus == STATE_PLAYING ? player() : Keys{}).apply();
            advanceHeadlessMilliseconds(50);
            setHeadlessTime(frameworld::START_TIME + i / 20);
            frameworld::pump();
            weapon.push_back({weaponPosx, weaponPosy});
        }
        Keys{}.apply();
        ASSERT_EQ(gameStatus, STATE_MENU);
    }

    HWND hwnd = nullptr;
    frameworld::TempFolder folder;
    std::vector<std::pair<double, double>> weapon;
};

TEST_F(Recorded, AGamePlayedBackEndsWithTheRecordedStateAndAChangedTickIsFoundAtItsCheck) {
    ASSERT_NO_FATAL_FAILURE(playAGame());
    Recording recording;
    std::string message;
    ASSERT_TRUE(loadRecording(LAST_RECORDING, &recording, &message)) << message;
    EXPECT_EQ(recording.controlMethod, 1);
    EXPECT_EQ(recording.finalScore, score);
    EXPECT_EQ(recording.checks.size(), recording.ticks.size() / 100);

    const Verified same = verify(LAST_RECORDING);
    EXPECT_EQ(same.exitCode, 0) << same.output;
    EXPECT_EQ(same.output, "score " + std::to_string(score) + " level 1 ticks " +
                               std::to_string(recording.ticks.size()) + " hash " +
                               hex(recording.finalHash) + "\n");
    EXPECT_EQ(
        verify(std::string(LAST_RECORDING) + " --expect " + hex(recording.finalHash)).exitCode, 0);
    const Verified otherHash = verify(std::string(LAST_RECORDING) + " --expect 1234");
    EXPECT_EQ(otherHash.exitCode, 1);
    EXPECT_NE(otherHash.output.find("is not the expected 0000000000001234"), std::string::npos)
        << otherHash.output;

    // The ticks in which the weapon moved: without their command it stands still, and the
    // game goes another way from there.
    std::vector<std::size_t> moved;
    for (std::size_t t = 1; t < weapon.size() && t < recording.ticks.size(); ++t) {
        if (weapon[t] != weapon[t - 1] && recording.ticks[t] != 0 &&
            (moved.empty() || t > moved.back() + 250)) {
            moved.push_back(t);
        }
    }
    ASSERT_GE(moved.size(), 2u) << "the player steered";
    for (std::size_t index : moved) {
        Recording changed = recording;
        changed.ticks[index] = encodeCommand(ControlCommand{});
        ASSERT_TRUE(saveRecording("changed.rec", changed));
        const std::uint32_t tick = static_cast<std::uint32_t>(index) + 1;
        const std::uint32_t check = (tick + 99) / 100 * 100;
        const Verified run = verify("changed.rec");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(
            run.output.find("went another way than recorded at tick " + std::to_string(check) +
                            " (it agreed with the recording at tick " +
                            std::to_string(check - 100) + ";"),
            std::string::npos)
            << "changed tick " << tick << ": " << run.output;
        EXPECT_EQ(run.output.find("hash " + hex(recording.finalHash)), std::string::npos);
    }
}

// What verifyRecording prints of a file and the exit code it gives.
struct Verdict {
    int exitCode;
    std::string out, errors;
    bool operator==(const Verdict&) const = default;
};

void PrintTo(const Verdict& v, std::ostream* os) {
    *os << v.exitCode << " \"" << v.out << "\" \"" << v.errors << "\"";
}

std::string readBack(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += static_cast<char>(c);
    }
    std::fclose(file);
    return text;
}

Verdict verifyHere(const char* file) {
    std::FILE* out = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    const int code = verifyRecording(file, nullptr, out, errors);
    return {code, readBack(out), readBack(errors)};
}

// A player who shoots the worms of the first level and then steers into them.
Keys huntThenCharge() { return level < 2 ? hunt() : charge(); }

TEST_F(Recorded, RecordingsVerifiedOneAfterAnotherInOneRunGiveEachTheSameResult) {
    ASSERT_NO_FATAL_FAILURE(playAGame());
    fs::rename(LAST_RECORDING, "lost.rec");
    ASSERT_NO_FATAL_FAILURE(playAGame(huntThenCharge));
    fs::rename(LAST_RECORDING, "hunted.rec");
    const Verified lostAlone = verify("lost.rec");
    const Verified huntedAlone = verify("hunted.rec");
    ASSERT_EQ(lostAlone.exitCode, 0) << lostAlone.output;
    ASSERT_EQ(huntedAlone.exitCode, 0) << huntedAlone.output;

    // The games differ in how they ended: all lives lost on level 1, and a level won first.
    for (const char* file : {"lost.rec", "hunted.rec", "lost.rec", "lost.rec", "hunted.rec"}) {
        const Verified& alone = std::string(file) == "lost.rec" ? lostAlone : huntedAlone;
        EXPECT_EQ(verifyHere(file), (Verdict{0, alone.output, ""})) << file;
    }

    const Verified both = verify("lost.rec hunted.rec");
    EXPECT_EQ(both.exitCode, 0) << both.output;
    EXPECT_EQ(both.output, "lost.rec: " + lostAlone.output + "hunted.rec: " + huntedAlone.output);
}

TEST_F(Recorded, SeveralFilesAreVerifiedWithALineEachAndTheWorstExitCode) {
    ASSERT_NO_FATAL_FAILURE(playAGame());
    Recording recording;
    ASSERT_TRUE(loadRecording(LAST_RECORDING, &recording, nullptr));
    Recording changed = recording;
    changed.finalHash ^= 1;
    ASSERT_TRUE(saveRecording("changed.rec", changed));
    const std::string result = verify(LAST_RECORDING).output;
    const std::string good = std::string(LAST_RECORDING) + ": " + result;
    const std::string otherwise =
        "GrubzMites: changed.rec: " + result.substr(0, result.size() - 1) +
        "; the game ended otherwise than recorded (hash " + hex(changed.finalHash) +
        " in the recording)\n";
    const std::string missing =
        "GrubzMites: none.rec: cannot be read (No such file or directory)\n";
    const struct {
        std::string arguments;
        int exitCode;
        std::string output;
    } cases[] = {
        {"last.rec last.rec", 0, good + good},
        {"last.rec changed.rec", 1, good + otherwise},
        {"changed.rec last.rec", 1, otherwise + good},
        {"none.rec changed.rec last.rec", 2, missing + otherwise + good},
        {"last.rec none.rec", 2, good + missing},
    };
    for (const auto& c : cases) {
        const Verified run = verify(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(run.output, c.output) << c.arguments;
    }
}

TEST_F(Recorded, FilesThatAreNoRecordingEndTheVerifierWithAMessage) {
    std::ofstream("table.dat", std::ios::binary) << std::string(540, 'x');
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"none.rec", "GrubzMites: none.rec: cannot be read (No such file or directory)\n"},
        {"table.dat", "GrubzMites: table.dat: not a GrubzMites recording\n"},
        {"table.dat --expect xyz",
         "GrubzMites: \"xyz\" is not a hash (up to 16 hexadecimal digits)\n"},
    };
    for (const auto& c : cases) {
        const Verified run = verify(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_EQ(run.output, c.message);
    }
}

// The recordings of places 1 to 10 before a game, by what each file holds.
void fileTheTable() {
    for (int place = 1; place <= HIGH_PLACES; ++place) {
        std::ofstream(placeRecordingName(place)) << "game of place " << place;
    }
}

std::string held(int place) {
    if (!std::filesystem::exists(placeRecordingName(place))) {
        return "none";
    }
    const std::string text = readWholeFile(placeRecordingName(place));
    return text.rfind("game of place ", 0) == 0 ? text.substr(14) : "new";
}

TEST_F(Recorded, ARecordingMovesDownWithItsEntry) {
    struct Case {
        const char* name;
        std::vector<int> enteredAt;  // places taken by successive games of one run
        int missing;                 // a place whose recording was never there, 0 none
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"first place", {1}, 0, {"new", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"third place", {3}, 0, {"1", "2", "new", "3", "4", "5", "6", "7", "8", "9"}},
        {"last place", {10}, 0, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "new"}},
        {"two games", {3, 1}, 0, {"new", "1", "2", "new", "3", "4", "5", "6", "7", "8"}},
        // An entry without a recording moves down without one: no other entry's is left.
        {"a place without", {2}, 4, {"1", "new", "2", "3", "none", "5", "6", "7", "8", "9"}},
    };
    for (const Case& c : cases) {
        fileTheTable();
        if (c.missing != 0) {
            fs::remove(placeRecordingName(c.missing));
        }
        for (int place : c.enteredAt) {
            // A game's end as the recorder sees it.
            level = 1;
            replayGameStarts();
            gameStatus = STATE_GAME_OVER;
            replayTickEnds();
            recordingEnteredAt(place);
        }
        ASSERT_EQ(saveHighScore(), 0);
        std::vector<std::string> after;
        for (int place = 1; place <= HIGH_PLACES; ++place) {
            after.push_back(held(place));
        }
        EXPECT_EQ(after, c.after) << c.name;
        for (int place = 1; place <= HIGH_PLACES; ++place) {
            Recording r;
            std::string message;
            if (after[static_cast<std::size_t>(place - 1)] == "new") {
                EXPECT_TRUE(loadRecording(placeRecordingName(place).c_str(), &r, &message))
                    << message;
            }
        }
    }
    gameStatus = STATE_MENU;
}

}  // namespace

// A game's recordings that cannot be saved: the player is told in one line a file, like
// the table, naming the file as it is called and never a temporary one, and a failure met
// after the game and again at the end of the run is told once. Each run is a child
// process, which ignores the file-size signal as the program does.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/gamestate.h"
#include "highscore/highscore.h"
#include "replay/replay.h"
#include "stage/stage.h"
#include "tests/framesupport/frameworld.h"

namespace {

namespace fs = std::filesystem;

struct GameSaveCase {
    const char* name;
    void (*arrange)();
    rlim_t fileSizeLimit;  // stands in for a disk that fills up
    std::vector<std::string> said;
    bool placeRecorded;  // whether the first place has its recording afterwards
};

void PrintTo(const GameSaveCase& c, std::ostream* os) { *os << c.name; }

void nothing() {}
void lastRecordingIsAFolder() { fs::create_directory("last.rec"); }
void firstPlaceIsAFolder() { fs::create_directories("hs1.rec/kept"); }

const GameSaveCase CASES[] = {
    {"ARoomyDisk", nothing, RLIM_INFINITY, {}, true},
    {"AFolderInTheWayOfTheLastGame",
     lastRecordingIsAFolder,
     RLIM_INFINITY,
     {"GrubzMites: the recording last.rec was not saved: cannot replace last.rec: Is a directory"},
     true},
    {"AFolderInTheWayOfThePlace",
     firstPlaceIsAFolder,
     RLIM_INFINITY,
     {"GrubzMites: the recording hs1.rec was not saved: cannot replace hs1.rec: Is a directory"},
     false},
    // Room for the table, not for a recording.
    {"ADiskThatHoldsOnlyTheTable",
     nothing,
     600,
     {"GrubzMites: the recording last.rec was not saved: cannot write last.rec: File too large",
      "GrubzMites: the recording hs1.rec was not saved: cannot write hs1.rec: File too large"},
     false},
    {"AFullDisk",
     nothing,
     100,
     {"GrubzMites: the recording last.rec was not saved: cannot write last.rec: File too large",
      "GrubzMites: the high-score table was not saved: cannot write hs.dat: File too large"},
     false},
};

class SavingAGame : public ::testing::TestWithParam<GameSaveCase> {};

// A game of 10000 ticks, entered at the first place and saved with the table after the
// entry and again at the end of the run, in a child process. Returns what it said on its
// standard error, which goes through a pipe: a file would be held to the size limit too.
std::string playEnterAndEnd(HWND hwnd, rlim_t fileSizeLimit) {
    int said[2];
    if (pipe(said) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(said[1], 2);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        loadHighScore(hwnd);
        level = 1;
        replayGameStarts();
        gameStatus = STATE_PLAYING;
        for (int tick = 1; tick < 10000; ++tick) {
            replayTickEnds();
        }
        score = 1234;
        gameStatus = STATE_GAME_OVER;
        replayTickEnds();
        recordingEnteredAt(inHighScore(score));
        highPoints[0] = score;
        saveHighScore();
        saveHighScore();
        replayProgramEnds();
        _exit(0);
    }
    close(said[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got = 0; (got = read(said[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(said[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        text += "(ended by a signal or a failure)";
    }
    return text;
}

TEST_P(SavingAGame, SaysOnceInALineWhatWasNotSavedAndWhy) {
    const GameSaveCase& c = GetParam();
    HWND hwnd = frameworld::window();
    frameworld::TempFolder folder;
    c.arrange();
    const std::string errors = playEnterAndEnd(hwnd, c.fileSizeLimit);

    std::string expected;
    for (const std::string& line : c.said) {
        expected += line + "\n";
    }
    EXPECT_EQ(errors, expected);
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "hs.dat" || name == "last.rec" || name == "hs1.rec")
            << "left behind: " << name;
    }
    EXPECT_EQ(fs::is_regular_file("hs1.rec"), c.placeRecorded);
}

INSTANTIATE_TEST_SUITE_P(Cases, SavingAGame, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<GameSaveCase>& param) {
                             return param.param.name;
                         });

}  // namespace

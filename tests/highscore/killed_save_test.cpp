// The table saved with its recordings, and the program killed at each step of the save
// that changes the folder (every rename and every removal): whatever the moment, the table
// is the old or the new one, and each place's recording is that of the place's entry or
// is missing, never another entry's game. The next start removes what the save left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gameplay/gamerandom.h"
#include "gameplay/gamestate.h"
#include "highscore/highscore.h"
#include "replay/recording.h"
#include "replay/replay.h"
#include "stage/stage.h"
#include "tests/framesupport/frameworld.h"

namespace {

// Steps of this process that change a folder; the one numbered killAt (from 1) is not
// made, the process is killed instead.
int steps = 0;
int killAt = 0;

void step() {
    if (++steps == killAt) {
        kill(getpid(), SIGKILL);
    }
}

}  // namespace

// The program's own renames and removals pass through here.
extern "C" int rename(const char* from, const char* to) noexcept {
    step();
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

extern "C" int remove(const char* name) noexcept {
    step();
    const int removed = unlinkat(AT_FDCWD, name, 0);
    return removed == 0 || errno != EISDIR ? removed : unlinkat(AT_FDCWD, name, AT_REMOVEDIR);
}

namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string name;
    std::uint32_t points;
    bool recorded;  // whether the entry has a recording
};

// An entry's game, told apart from every other by the generator's state it began with.
std::uint64_t gameOf(const std::string& name) { return std::hash<std::string>{}(name); }

void setEntry(int index, const Entry& e) {
    std::memset(highName[index], 0, HIGH_NAME_BYTES);
    std::snprintf(highName[index], HIGH_NAME_BYTES, "%s", e.name.c_str());
    highPoints[index] = e.points;
}

// The table before the run, with the recordings of its entries, saved as the game saves it.
void fileTheTable(const std::vector<Entry>& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        setEntry(static_cast<int>(i), table[i]);
        if (table[i].recorded) {
            Recording r;
            r.controlMethod = 1;
            r.randomState = gameOf(table[i].name);
            r.finalScore = table[i].points;
            ASSERT_TRUE(saveRecording(placeRecordingName(static_cast<int>(i) + 1).c_str(), r));
        }
    }
    ASSERT_EQ(saveHighScore(), 0);
}

// A game played to its end and entered into the table as the high-score screen enters it.
void enterAGame(const Entry& e) {
    const int place = inHighScore(e.points);
    ASSERT_GT(place, 0) << e.name;
    setGameRandomState(gameOf(e.name));
    level = 1;
    replayGameStarts();
    score = e.points;
    gameStatus = STATE_GAME_OVER;
    replayTickEnds();
    recordingEnteredAt(place);
    for (int i = HIGH_PLACES - 1; i >= place; --i) {
        std::memcpy(highName[i], highName[i - 1], HIGH_NAME_BYTES);
        highPoints[i] = highPoints[i - 1];
    }
    setEntry(place - 1, e);
}

// A run: the table read at start, the games entered, the table saved. In a child process
// killed at step `at` (0 for none); returns the number of steps it made when it was not.
int runKilledAt(HWND hwnd, const std::vector<Entry>& games, int at) {
    const pid_t child = fork();
    if (child == 0) {
        loadHighScore(hwnd);
        for (const Entry& e : games) {
            enterAGame(e);
        }
        steps = 0;
        killAt = at;
        saveHighScore();
        _exit(steps);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct KilledSave {
    const char* name;
    std::vector<Entry> table;
    std::vector<Entry> games;  // entered in this order in one run
};

std::vector<Entry> tableOfTen(int withoutRecording) {
    std::vector<Entry> table;
    for (int i = 0; i < HIGH_PLACES; ++i) {
        table.push_back({std::string(1, static_cast<char>('A' + i)),
                         static_cast<std::uint32_t>(1000 - 100 * i), i + 1 != withoutRecording});
    }
    return table;
}

TEST(KilledSave, APlaceShowsItsOwnEntrysGameOrNoneWheneverTheSaveIsKilled) {
    HWND hwnd = frameworld::window();
    const KilledSave cases[] = {
        {"the first place", tableOfTen(0), {{"N", 5000, true}}},
        {"the fifth place", tableOfTen(0), {{"N", 550, true}}},
        {"the last place", tableOfTen(0), {{"N", 150, true}}},
        {"two games in one run", tableOfTen(0), {{"N", 750, true}, {"M", 2000, true}}},
        {"above an entry without a recording", tableOfTen(4), {{"N", 850, true}}},
        // Equal points: the new entry goes below the old one.
        {"level with an entry", tableOfTen(0), {{"N", 700, true}}},
    };
    for (const KilledSave& c : cases) {
        frameworld::TempFolder folder;
        ASSERT_NO_FATAL_FAILURE(fileTheTable(c.table));
        const fs::path saved = folder.path() / "saved";
        fs::create_directory(saved);
        for (const auto& file : fs::directory_iterator(folder.path())) {
            if (file.is_regular_file()) {
                fs::copy_file(file.path(), saved / file.path().filename());
            }
        }
        const int allSteps = runKilledAt(hwnd, c.games, 0);
        ASSERT_GT(allSteps, 0) << c.name;

        std::map<std::string, bool> recorded;
        for (const Entry& e : c.table) {
            recorded[e.name] = e.recorded;
        }
        for (const Entry& e : c.games) {
            recorded[e.name] = e.recorded;
        }
        for (int at = 1; at <= allSteps + 1; ++at) {
            // The folder as it was before the run.
            for (const auto& file : fs::directory_iterator(folder.path())) {
                if (file.is_regular_file()) {
                    fs::remove(file.path());
                }
            }
            for (const auto& file : fs::directory_iterator(saved)) {
                fs::copy_file(file.path(), folder.path() / file.path().filename());
            }
            runKilledAt(hwnd, c.games, at);

            // The next start.
            removeSaveLeftovers();
            loadHighScore(hwnd);
            int recordings = 0;
            int entriesRecorded = 0;
            for (int place = 1; place <= HIGH_PLACES; ++place) {
                entriesRecorded += recorded[highName[place - 1]] ? 1 : 0;
                const std::string file = placeRecordingName(place);
                if (!fs::exists(file)) {
                    continue;
                }
                ++recordings;
                Recording r;
                std::string message;
                ASSERT_TRUE(loadRecording(file.c_str(), &r, &message)) << message;
                EXPECT_EQ(r.randomState, gameOf(highName[place - 1]))
                    << c.name << ", killed at step " << at << ": " << file << " holds a game not "
                    << highName[place - 1] << "'s";
                EXPECT_EQ(r.finalScore, highPoints[place - 1]) << c.name << ", step " << at;
            }
            if (at > allSteps) {
                EXPECT_EQ(recordings, entriesRecorded)
                    << c.name << ": a save that ran to its end keeps every entry's recording";
            }
            for (const auto& file : fs::directory_iterator(folder.path())) {
                const std::string name = file.path().filename().string();
                EXPECT_TRUE(name == "hs.dat" || name == "last.rec" || name == "saved" ||
                            (name.rfind("hs", 0) == 0 && name.size() <= 8 &&
                             name.find(".rec") == name.size() - 4))
                    << c.name << ", step " << at << ": left behind " << name;
            }
        }
    }
}

}  // namespace

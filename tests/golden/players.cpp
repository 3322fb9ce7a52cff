// Makes the golden recordings: whole games played headless from the menu by scripted
// players at the keyboard, each recorded by the game itself as it records every game. The
// recordings are made at build time; the tests play them back and compare the final state's
// hash with the one they hold, so that any change in how the game plays shows.
//
//   golden_players FOLDER   writes short.rec, bonus.rec, highscore.rec and long.rec there
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "creatures/Beamer.h"
#include "creatures/Bee.h"
#include "creatures/Dromedar.h"
#include "creatures/filler.h"
#include "creatures/summse.h"
#include "gameplay/Game.h"
#include "highscore/highscore.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "replay/replay.h"
#include "shell/MyButton.h"
#include "shell/mainwindow.h"
#include "tests/framesupport/frameworld.h"
#include "tests/framesupport/scriptedplayers.h"

namespace fs = std::filesystem;
using namespace scriptedplayers;

namespace {

// An hour of play at most: a player that neither wins nor loses is a fault of the script.
constexpr long LONGEST_GAME_FRAMES = 20L * 60 * 60;

void typeNameAndEnter(HWND dialog, int /*dialogId*/) {
    typeHeadlessText(dialog, "Golden");
    pressHeadlessKey(dialog, VK_RETURN);
}

// The player's keys for the next tick, chosen anew every tick of play.
using Player = std::function<Keys()>;

struct Run {
    const char* name;
    // Which of the game's files is the run's recording.
    const char* recording;
    Player player;
    // What the game must have reached for the run to be what it is meant to be.
    std::function<bool()> reached;
    const char* meant;
};

long elapsedMs = 0;

void frame(const Player& player) {
    if (gameStatus == STATE_PLAYING) {
        player().apply();
    } else {
        Keys{}.apply();
    }
    elapsedMs += 50;
    advanceHeadlessMilliseconds(50);
    // The seconds go on as in a real game, so that every playfield has stones of its own.
    setHeadlessTime(frameworld::START_TIME + elapsedMs / 1000);
    frameworld::pump();
}

// Plays a game from the menu to the menu; false when it never ended.
bool play(HWND hwnd, const Player& player) {
    // A few moments on the menu first, as a person takes: its animation draws numbers.
    for (int i = 0; i < 37; ++i) {
        frame(player);
    }
    WndProc(hwnd, WM_COMMAND, ID_KEYBOARD, 0);
    WndProc(hwnd, WM_COMMAND, ID_START, 0);
    for (long i = 0; i < LONGEST_GAME_FRAMES; ++i) {
        frame(player);
        if (gameStatus == STATE_MENU) {
            return true;
        }
    }
    return false;
}

// The hunter until the condition holds, then the careless player, who loses every life.
Player huntUntil(std::function<bool()> enough) {
    auto done = std::make_shared<bool>(false);
    return [enough, done] {
        *done = *done || enough();
        return *done ? charge() : hunt();
    };
}

std::uint32_t highestLevel = 0;

// Whether a record of the table is in use.
template <typename Record, std::size_t N, typename State>
bool anyInUse(const Record (&table)[N], State Record::*state, State free) {
    for (const Record& r : table) {
        if (r.*state != free) {
            return true;
        }
    }
    return false;
}

// The creature kinds seen in play so far in this run: filler, beamer, bee, summse, dromedar.
bool seen[5] = {};

void noteCreatures() {
    const bool now[5] = {anyInUse(filler, &Filler::active, 0), anyInUse(beamer, &Beamer::active, 2),
                         anyInUse(bee, &Bee::active, 2), anyInUse(summse, &Summse::active, 2),
                         anyInUse(drom, &Dromedar::active, 0)};
    for (int i = 0; i < 5; ++i) {
        seen[i] = seen[i] || now[i];
    }
}

bool everyKindSeen() {
    return std::all_of(std::begin(seen), std::end(seen), [](bool b) { return b; });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: golden_players FOLDER\n");
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    fs::create_directories(out);

    const Run runs[] = {
        {"short", LAST_RECORDING, charge, [] { return level == 1; }, "a game lost on level 1"},
        {"bonus", LAST_RECORDING, huntUntil([] { return level >= 2; }),
         [] { return highestLevel == 2; }, "a game whose first level's bonus was counted"},
        {"highscore", "hs1.rec", huntUntil([] { return score >= 300; }),
         [] { return highPoints[0] == score && score > 0; }, "a game that took the first place"},
        {"long", LAST_RECORDING, huntUntil([] { return level >= 6 && everyKindSeen(); }),
         [] { return highestLevel >= 6 && everyKindSeen(); },
         "a game that reached level 6 and met every kind of creature"},
    };

    HWND hwnd = frameworld::window();
    setHeadlessDialogResponder(typeNameAndEnter);
    for (const Run& run : runs) {
        frameworld::TempFolder folder;
        // The default table: any score above 0 takes the first place.
        loadHighScore(hwnd);
        highestLevel = 0;
        std::fill(std::begin(seen), std::end(seen), false);
        const Player tracked = [&run] {
            highestLevel = std::max(highestLevel, level);
            noteCreatures();
            return run.player();
        };
        if (!play(hwnd, tracked)) {
            std::fprintf(stderr, "golden_players: the %s game never ended\n", run.name);
            return 1;
        }
        const fs::path made = out / (std::string(run.name) + ".rec");
        std::error_code failed;
        fs::copy_file(folder.path() / run.recording, made, fs::copy_options::overwrite_existing,
                      failed);
        if (failed) {
            std::fprintf(stderr, "golden_players: no %s from the %s run\n", run.recording,
                         run.name);
            return 1;
        }
        // A player that no longer manages what its run is for still makes a recording, whose
        // hash then fails its test; scripts/golden-hashes refuses to take it.
        std::printf("%s: %s, highest level %u, score %u\n", run.name,
                    run.reached() ? run.meant : "NOT what it is meant to be", highestLevel, score);
    }
    return 0;
}

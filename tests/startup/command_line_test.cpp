// The runs of the program that open no window: --help, --version and --verify print what
// they are for and touch nothing a game needs, neither the sound device nor the music.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "replay/recording.h"
#include "tests/framesupport/frameworld.h"
#include "tests/support/environment.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode;
    std::string out, errors;
};

// The game run in the current folder with `arguments`, its output kept in files there.
GameRun runGame(const std::vector<std::string>& arguments) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        static std::string program = std::string(GRUBZ_GAME_DIR) + "/GrubzMites";
        argv.push_back(program.data());
        for (const std::string& a : arguments) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        if (!freopen("out.txt", "w", stdout) || !freopen("errors.txt", "w", stderr)) {
            _exit(127);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWholeFile("out.txt"),
            readWholeFile("errors.txt")};
}

// The names of the files in the current folder that were opened or made since `watch`.
std::set<std::string> touched(int watch) {
    std::set<std::string> names;
    alignas(inotify_event) char events[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
    ssize_t got = 0;
    while ((got = read(watch, events, sizeof events)) > 0) {
        for (char* at = events; at < events + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0) {
                names.insert(event->name);
            }
            at += sizeof(inotify_event) + event->len;
        }
    }
    return names;
}

TEST(CommandLine, HelpVersionAndVerifyOpenNoSoundDeviceAndNoMusic) {
    frameworld::TempFolder folder;
    fs::copy_file(fs::path(GRUBZ_GAME_DIR) / "cn.mid", "cn.mid");
    Recording recording;
    recording.controlMethod = 1;
    ASSERT_TRUE(saveRecording("game.rec", recording));
    // The disk driver makes its file when a sound device is opened.
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnvironment output("SDL_DISKAUDIOFILE", (folder.path() / "sound.raw").c_str());

    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string startOfOutput;
    } cases[] = {
        {{"--help"}, 0, "usage: GrubzMites "},
        {{"--version"}, 0, "GrubzMites 1.0.0\n"},
        {{"--verify", "game.rec"}, 1, "score 0 level 1 ticks 1 hash "},
        {{"--verify", "game.rec", "game.rec"}, 1, ""},
    };
    for (const auto& c : cases) {
        const int watch = inotify_init1(IN_NONBLOCK);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, ".", IN_OPEN | IN_CREATE), 0);
        const GameRun run = runGame(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments[0] << ": " << run.errors;
        EXPECT_EQ(run.out.substr(0, c.startOfOutput.size()), c.startOfOutput) << run.out;
        const std::set<std::string> names = touched(watch);
        close(watch);
        EXPECT_EQ(names.count("cn.mid"), 0u) << c.arguments[0] << " read the music";
        EXPECT_EQ(names.count("sound.raw"), 0u) << c.arguments[0] << " opened a sound device";
    }
}

}  // namespace

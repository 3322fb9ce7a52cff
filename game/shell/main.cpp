// The program entry: the game's own resources are its instance. Without arguments the game
// starts at its menu; the options watch or check a recorded game.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "highscore/highscore.h"
#include "platform/display.h"
#include "replay/recording.h"
#include "resources/gameresources.h"
#include "shell/displayoptions.h"
#include "shell/mainwindow.h"
#include "shell/verify.h"
#include "storage/gamefiles.h"

namespace {

const char* const USAGE =
    "usage: GrubzMites                    play\n"
    "       GrubzMites --replay FILE      watch a recorded game (any key or click ends it)\n"
    "       GrubzMites --verify FILE [--expect HASH]\n"
    "                                     play a recording headless and print its result\n"
    "       GrubzMites --verify FILE FILE...\n"
    "                                     the same for each file, one line each\n"
    "       GrubzMites --version          print the game's version\n"
    "Playing and watching also take:\n"
    "       --zoom N|auto                 every pixel shown N times as large (auto: as large\n"
    "                                     as the screen allows), square and sharp\n"
    "       --window [WxH]                in a window (Alt+Enter or F11: full screen and\n"
    "                                     back)\n";

// The name the desktop knows the game's window by, as its desktop entries do.
const char* const DESKTOP_ID = "io.github.grubzmites.GrubzMites";

int watch(const char* file) {
    Recording recording;
    std::string message;
    if (!loadRecording(file, &recording, &message)) {
        std::fprintf(stderr, "GrubzMites: %s\n", message.c_str());
        return 2;
    }
    HWND hwnd = openMainWindow(&gameResources, nullptr, SW_SHOWNORMAL);
    watchRecording(hwnd, recording);
    return runMainWindow(hwnd);
}

bool is(const char* argument, const char* option) { return std::strcmp(argument, option) == 0; }

bool isOption(const char* argument) { return std::strncmp(argument, "--", 2) == 0; }

}  // namespace

int main(int argc, char** argv) {
    // A write beyond the file-size limit fails with EFBIG, as on a full disk, and the save
    // says so, instead of the signal ending the game.
    signal(SIGXFSZ, SIG_IGN);
    keepPlayerFilesIn(playerFolderFor(installedGameFolders()));
    setDesktopId(DESKTOP_ID);
    if (!takeDisplayOptions(&argc, argv, stderr)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    if (argc == 1) {
        removeSaveLeftovers();
        return WinMain(&gameResources, nullptr, "", SW_SHOWNORMAL);
    }
    if (argc == 2 && (is(argv[1], "--help") || is(argv[1], "-h"))) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (argc == 2 && is(argv[1], "--version")) {
        std::puts("GrubzMites " GRUBZ_VERSION);
        return 0;
    }
    if (argc == 3 && is(argv[1], "--replay")) {
        return watch(argv[2]);
    }
    if (argc == 3 && is(argv[1], "--verify")) {
        return verifyRecording(argv[2], nullptr, stdout, stderr);
    }
    if (argc == 5 && is(argv[1], "--verify") && is(argv[3], "--expect")) {
        return verifyRecording(argv[2], argv[4], stdout, stderr);
    }
    if (argc > 3 && is(argv[1], "--verify") && std::none_of(argv + 2, argv + argc, isOption)) {
        return verifyRecordings(std::vector<const char*>(argv + 2, argv + argc), stdout, stderr);
    }
    std::fputs(USAGE, stderr);
    return 2;
}

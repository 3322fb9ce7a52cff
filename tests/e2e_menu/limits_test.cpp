// The game on a disk that will not take its files: with a file-size limit as low as a full
// disk leaves, ending the game from the menu still ends it normally, and the table it could
// not write is told in one line. The temporary files of a save that was killed earlier are
// gone once the game has started, and nothing else of the folder is touched.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game_on_screen.h"
#include "harness.h"

using namespace e2e;
using namespace gameonscreen;

namespace {

namespace fs = std::filesystem;

TEST(Limits, AFileSizeLimitEndsInAMessageAndLeftoversOfAKilledSaveAreRemovedAtStart) {
    VirtualDisplay display(640, 480, false);
    GameFolder folder;
    const char* const leftovers[] = {"hs.dat.Ab12Cd.tmp", "last.rec.x9Y8z7.tmp",
                                     "hs3.rec.QwErTy.tmp", "hs10.rec.000000.tmp"};
    const char* const theirs[] = {"hs.dat.keep", "hs.dat.backup", "hs.dat.backup1",
                                  "notes.Ab12Cd.tmp", "hs.dat.Ab12Cd"};
    for (const char* name : leftovers) {
        std::ofstream(folder.path() / name) << "part of a save";
    }
    for (const char* name : theirs) {
        std::ofstream(folder.path() / name) << "the player's own";
    }

    Program game{display, GRUBZ_GAME, folder.path().string()};
    ASSERT_TRUE(waitFor([&] { return display.hasWindowOf(game.pid()); })) << game.errors();
    for (const char* name : leftovers) {
        EXPECT_FALSE(fs::exists(folder.path() / name)) << name;
    }
    for (const char* name : theirs) {
        EXPECT_TRUE(fs::exists(folder.path() / name)) << name;
    }

    // Less room than the table's 540 bytes.
    const rlimit limit{100, 100};
    ASSERT_EQ(prlimit(game.pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
    ASSERT_TRUE(display.requestClose(game.pid()));
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    const std::string said = game.errors();
    const std::string line =
        "GrubzMites: the high-score table was not saved: cannot write hs.dat: File too large\n";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find("GrubzMites:"), said.rfind("GrubzMites:")) << "one line: " << said;
    EXPECT_FALSE(fs::exists(folder.path() / "hs.dat"));
}

}  // namespace

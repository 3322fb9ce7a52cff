// Where the game finds its music and samples, and where it keeps the player's table: data
// in the current directory, beside the program, in the installed data folder or nowhere,
// and where the table is written and read back from in each case.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "highscore/highscore.h"
#include "storage/gamefiles.h"
#include "tests/framesupport/frameworld.h"

namespace fs = std::filesystem;

namespace {

// Folders of the test's own: "start" is the current directory, "program" the program's
// folder, "installed" the installed data folder and "home" the player's data home.
struct LookupCase {
    const char* name;
    std::vector<const char*> dataIn;  // the folders that hold the game's data files
    const char* openedFrom;           // the folder the data is opened from, "" for by name
    const char* tableIn;              // the folder the table is written into
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

const LookupCase CASES[] = {
    {"InTheCurrentDirectory", {"start"}, "", "start"},
    {"BesideTheProgram", {"program"}, "program", "home/GrubzillaMites"},
    {"InTheInstalledFolder", {"installed"}, "installed", "home/GrubzillaMites"},
    {"Nowhere", {}, "", "home/GrubzillaMites"},
    {"HereAndBesideTheProgram", {"start", "program"}, "", "start"},
    {"BesideTheProgramAndInstalled", {"program", "installed"}, "program", "home/GrubzillaMites"},
};

class Lookup : public ::testing::TestWithParam<LookupCase> {
protected:
    void SetUp() override {
        hwnd = frameworld::window();
        for (const char* folder : {"start", "program", "installed"}) {
            fs::create_directory(root.path() / folder);
        }
        fs::current_path(root.path() / "start");
    }
    void TearDown() override { keepPlayerFilesIn(""); }

    HWND hwnd = nullptr;
    frameworld::TempFolder root;
    GameFolders folders{{(root.path() / "program").string(), (root.path() / "installed").string()},
                        (root.path() / "home" / "GrubzillaMites").string()};
};

TEST_P(Lookup, TheDataIsOpenedFromTheFirstFolderThatHoldsItAndTheTableKeptInItsPlace) {
    const LookupCase& c = GetParam();
    std::vector<std::string> names{MUSIC_FILE};
    for (int entry = 0; entry < SAMPLE_FILES; ++entry) {
        names.push_back(sampleFile(entry));
    }
    for (const char* folder : c.dataIn) {
        for (const std::string& name : names) {
            std::ofstream(root.path() / folder / name) << name;
        }
    }

    ::testing::internal::CaptureStderr();
    for (const std::string& name : names) {
        const std::string expected =
            *c.openedFrom ? (root.path() / c.openedFrom / name).string() : name;
        EXPECT_EQ(findDataFile(name, folders), expected);
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (!c.dataIn.empty()) {
        EXPECT_EQ(said, "") << "a file that was found is not missing";
    }

    keepPlayerFilesIn(playerFolderFor(folders));
    loadHighScore(hwnd);
    EXPECT_FALSE(fs::exists(root.path() / "home")) << "reading makes no folder";
    std::snprintf(highName[0], HIGH_NAME_BYTES, "%s", "Kept");
    highPoints[0] = 4711;
    ASSERT_EQ(saveHighScore(), 0);

    const fs::path table = root.path() / c.tableIn / "hs.dat";
    std::error_code error;
    EXPECT_EQ(fs::file_size(table, error), 540u) << table;
    for (const char* folder : {"start", "program", "installed", "home/GrubzillaMites"}) {
        if (std::strcmp(folder, c.tableIn) != 0) {
            EXPECT_FALSE(fs::exists(root.path() / folder / "hs.dat")) << folder;
        }
    }
    highPoints[0] = 0;
    loadHighScore(hwnd);
    EXPECT_EQ(highPoints[0], 4711u) << "read back from where it was written";
    EXPECT_STREQ(highName[0], "Kept");
}

INSTANTIATE_TEST_SUITE_P(Data, Lookup, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<LookupCase>& p) {
                             return std::string(p.param.name);
                         });

TEST(MissingDataFile, IsNamedOnceOnStandardErrorWithTheFoldersLookedIn) {
    frameworld::TempFolder folder;
    const GameFolders folders{{"/nowhere/program", "/nowhere/share/grubzmites"}, ""};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(findDataFile("gone.wv", folders), "gone.wv");
    EXPECT_EQ(findDataFile("gone.wv", folders), "gone.wv");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "GrubzMites: gone.wv is missing (looked in the current directory, "
              "/nowhere/program, /nowhere/share/grubzmites); playing without it\n");
}

TEST(PlayersFolder, ATableLinkedRelativelyIsWrittenWhereTheLinkLeadsFromItsOwnFolder) {
    frameworld::TempFolder root;
    const HWND hwnd = frameworld::window();
    const fs::path folder = root.path() / "home" / "GrubzillaMites";
    fs::create_directories(folder / "scores");
    // The table is not there yet, so the link leads nowhere so far.
    fs::create_symlink("scores/table.dat", folder / "hs.dat");
    keepPlayerFilesIn(folder.string());
    loadHighScore(hwnd);
    const int saved = saveHighScore();
    keepPlayerFilesIn("");
    ASSERT_EQ(saved, 0);
    std::error_code error;
    EXPECT_EQ(fs::file_size(folder / "scores" / "table.dat", error), 540u) << error.message();
    EXPECT_TRUE(fs::is_symlink(folder / "hs.dat"));
    EXPECT_FALSE(fs::exists(root.path() / "scores")) << "not from the current directory";
}
}  // namespace

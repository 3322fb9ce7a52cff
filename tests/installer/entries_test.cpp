// The menu entries as the desktop reads them back, for installation paths that need
// quoting, checked by the desktop's own validator; and the uninstall script, which takes
// away what the installer put there and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "desktopentryreader.h"
#include "installerrun.h"
#include "installfiles.h"
#include "menuentries.h"
#include "privatehome.h"
#include "shellcommand.h"

namespace fs = std::filesystem;

namespace {

// The name becomes part of the test's name, where googletest accepts no blanks or punctuation, so
// the folder cannot serve for that. A folder may hold a slash and then means nested folders.
struct AwkwardPath {
    const char* name;
    const char* folder;  // the installation folder's name
};
// Found by googletest through the argument's namespace; a failure then shows the folder and not
// the bytes of the struct.
void PrintTo(const AwkwardPath& path, std::ostream* out) { *out << path.folder; }

class Entries : public ::testing::TestWithParam<AwkwardPath> {
protected:
    fs::path target() const { return home.root() / GetParam().folder; }
    fs::path entries() const { return home.dataFolder() / "applications" / "GrubzillaMites"; }
    // googletest builds a new fixture for each test, so every path starts with a home of its own.
    PrivateHome home;
};

TEST_P(Entries, ReadBackAsTheyWereMeantAndPassTheValidator) {
    home.makeSources();
    // Only the parent is made, which leaves the last folder for the installer to create. The
    // uninstall test below covers a folder that already exists.
    fs::create_directories(target().parent_path());
    runInstaller(target().string());
    const std::string t = target().string();

    // Looking up a missing key in this map gives an empty string, so an absent key fails the
    // comparisons below like a wrong one.
    auto game = desktopentry::readEntry((entries() / "GrubzMites.desktop").string());
    EXPECT_EQ(game["Type"], "Application");
    EXPECT_EQ(game["Name"], "GrubzMites");
    EXPECT_EQ(game["Comment"], "GrubzillaMites");
    // Exec goes through two layers, the escapes of the value and the quoting of the arguments,
    // while Path and Icon have only the first. Inside the quotes one backslash of the folder
    // therefore takes four in the file: unescaping leaves two, splitting leaves one. A percent
    // sign has to be doubled too, as a bare %f would be dropped on reading.
    EXPECT_EQ(desktopentry::execArguments(game["Exec"]),
              std::vector<std::string>{t + "/GrubzMites"});
    EXPECT_EQ(game["Path"], t);
    EXPECT_EQ(game["Icon"], t + "/GrubzMites.png");
    EXPECT_EQ(game["StartupWMClass"], GRUBZ_APP_ID);
    EXPECT_EQ(game["Actions"], "window;enlarged;");
    const struct {
        const char* group;
        const char* name;
        std::vector<std::string> arguments;
    } actions[] = {
        {"Desktop Action window", "Play in a window", {"--window"}},
        {"Desktop Action enlarged", "Play enlarged", {"--zoom", "auto"}},
    };
    for (const auto& a : actions) {
        auto action = desktopentry::readEntry((entries() / "GrubzMites.desktop").string(), a.group);
        EXPECT_EQ(action["Name"], a.name);
        // The action must start the same program as the main entry, with each option as an
        // argument of its own: "--zoom" and "auto" are two.
        std::vector<std::string> command{t + "/GrubzMites"};
        command.insert(command.end(), a.arguments.begin(), a.arguments.end());
        EXPECT_EQ(desktopentry::execArguments(action["Exec"]), command) << a.group;
    }

    auto help = desktopentry::readEntry((entries() / "GrubzMitesHelp.desktop").string());
    EXPECT_EQ(help["Name"], "GrubzMitesHelp");
    EXPECT_EQ(desktopentry::execArguments(help["Exec"]),
              (std::vector<std::string>{"xdg-open", t + "/GrubzMites.html"}));
    EXPECT_EQ(help["Path"], t);
    // Uses count because a lookup with brackets would insert the key and could not tell an absent
    // one from an empty one.
    EXPECT_EQ(help.count("Actions"), 0u);

    auto folder = desktopentry::readEntry(
        (home.dataFolder() / "desktop-directories" / "GrubzillaMites.directory").string());
    EXPECT_EQ(folder["Type"], "Directory");
    EXPECT_EQ(folder["Name"], "GrubzillaMites");
    EXPECT_EQ(folder["Icon"], t + "/GrubzMites.png");

    // Silent: neither errors nor warnings nor hints.
    const auto [valid, said] = runCommand(
        "desktop-file-validate " + shellQuoted((entries() / "GrubzMites.desktop").string()) + " " +
        shellQuoted((entries() / "GrubzMitesHelp.desktop").string()) + " " +
        shellQuoted(
            (home.dataFolder() / "desktop-directories" / "GrubzillaMites.directory").string()));
    // The exit status alone is not enough, since the validator can report warnings and still
    // succeed; hence the check of its output as well.
    EXPECT_TRUE(valid) << said;
    EXPECT_EQ(said, "");
}

TEST_P(Entries, UninstallRemovesWhatWasInstalledAndKeepsTheScores) {
    home.makeSources();
    fs::create_directories(target());
    // These are in place before the installer runs, so installing over an older folder must leave
    // them alone too.
    writeWholeFile(target() / "hs.dat", "the table");
    writeWholeFile(target() / "last.rec", "the last game");
    writeWholeFile(target() / "hs10.rec", "the tenth place's game");
    writeWholeFile(target() / "notes.txt", "the player's own");
    runInstaller(target().string());
    ASSERT_TRUE(fs::exists(target() / "uninstall"));

    const auto [done, said] = runCommand(shellQuoted((target() / "uninstall").string()));
    EXPECT_TRUE(done) << said;
    std::vector<std::string> left;
    for (const auto& item : fs::directory_iterator(target())) {
        left.push_back(item.path().filename().string());
    }
    // A directory is listed in no fixed order. Sorted by bytes, "hs.dat" comes before "hs10.rec"
    // because the dot is lower than the digit.
    std::sort(left.begin(), left.end());
    // The script itself is not among the names left, so it has removed itself as well; that is why
    // the installer runs again before the second round.
    EXPECT_EQ(left, (std::vector<std::string>{"hs.dat", "hs10.rec", "last.rec", "notes.txt"}));
    EXPECT_FALSE(fs::exists(entries()));
    EXPECT_FALSE(
        fs::exists(home.dataFolder() / "desktop-directories" / "GrubzillaMites.directory"));
    EXPECT_FALSE(
        fs::exists(home.configFolder() / "menus" / "applications-merged" / "GrubzillaMites.menu"));

    // Asked to, it takes the table and the recorded games too, and with them the folder it
    // leaves empty.
    runInstaller(target().string());
    // The player's own file is kept even with --scores and would keep the folder from becoming
    // empty.
    fs::remove(target() / "notes.txt");
    EXPECT_TRUE(runCommand(shellQuoted((target() / "uninstall").string()) + " --scores").first);
    EXPECT_FALSE(fs::exists(target()));
}

// The names of the folder's entries, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) {
        names.push_back(item.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// However the script is started, it takes the game's files from its own folder and leaves
// alone the folder it is started from, which here holds files of the same names.
struct UninstallRun {
    const char* name;
    bool moved;                                      // the installation folder is moved before
    std::string (*command)(const fs::path& folder);  // run in the other folder
};

TEST(Uninstall, TakesTheFilesFromItsOwnFolderWhereverItIsRunFrom) {
    // The last command ignores the folder it is given and relies on "other" and "moved" lying side
    // by side under the home's root, so it needs the move.
    const UninstallRun runs[] = {
        {"by its full path", false,
         [](const fs::path& folder) { return shellQuoted((folder / "uninstall").string()); }},
        {"by its full path after a move", true,
         [](const fs::path& folder) { return shellQuoted((folder / "uninstall").string()); }},
        {"through sh by a relative path", true,
         [](const fs::path&) { return std::string("sh ../moved/uninstall"); }},
    };
    for (const UninstallRun& r : runs) {
        SCOPED_TRACE(r.name);
        // A new home for each run, because every run uses the same folder names, "other" among
        // them.
        PrivateHome home;
        home.makeSources();
        const fs::path installed = home.root() / "games" / "GrubzillaMites";
        ASSERT_EQ(runInstaller(installed.string()).exitCode, 0);
        const fs::path other = home.root() / "other";
        fs::create_directories(other);
        // Decoys with the names of the installed files: a script that removed names relative to
        // the current folder would take these instead.
        for (const InstallFile& f : installFiles) {
            writeWholeFile(other / f.name, "not the game's\n");
        }
        fs::path folder = installed;
        if (r.moved) {
            folder = home.root() / "moved";
            // Moved after the installation, so a script that relied on the path it was installed
            // to would miss the files.
            fs::rename(installed, folder);
        }
        // The "&&" keeps the script from running in the wrong folder if cd fails.
        const auto [done, said] =
            runCommand("cd " + shellQuoted(other.string()) + " && " + r.command(folder));
        EXPECT_TRUE(done) << said;
        EXPECT_FALSE(fs::exists(folder));
        // The folder held just the decoys, so the count alone shows that none is gone.
        EXPECT_EQ(namesIn(other).size(), installFiles.size());
        EXPECT_FALSE(fs::exists(home.dataFolder() / "applications" / "GrubzillaMites"));
    }
}

TEST(Uninstall, WithScoresAlsoTakesTheTemporaryFilesOfACutShortSave) {
    PrivateHome home;
    home.makeSources();
    const fs::path installed = home.root() / "games" / "GrubzillaMites";
    ASSERT_EQ(runInstaller(installed.string()).exitCode, 0);
    for (const char* name : {"hs.dat", "last.rec", "hs3.rec", "hs.dat.Ab12Cd.tmp",
                             "last.rec.x9Y8z7.tmp", "hs10.rec.QwErTy.tmp", "cn.mid.copy-AbCdEf",
                             "hs.dat.backup", "notes.txt"}) {
        // Written after the installation, so the uninstall script meets files the installer never
        // put there.
        writeWholeFile(installed / name, "something\n");
    }
    const auto [kept, saidKept] = runCommand(shellQuoted((installed / "uninstall").string()));
    EXPECT_TRUE(kept) << saidKept;
    // Without the option just the unfinished copy "cn.mid.copy-AbCdEf" goes along with the
    // installed files. The temporary files of the table and the recordings stay with what they
    // belong to.
    EXPECT_EQ(namesIn(installed),
              (std::vector<std::string>{"hs.dat", "hs.dat.Ab12Cd.tmp", "hs.dat.backup",
                                        "hs10.rec.QwErTy.tmp", "hs3.rec", "last.rec",
                                        "last.rec.x9Y8z7.tmp", "notes.txt"}));

    ASSERT_EQ(runInstaller(installed.string()).exitCode, 0);
    const auto [done, said] =
        runCommand(shellQuoted((installed / "uninstall").string()) + " --scores");
    EXPECT_TRUE(done) << said;
    // A temporary file must match its whole pattern to be taken: "hs.dat.backup" begins like one
    // but stays, and so the folder stays too.
    EXPECT_EQ(namesIn(installed), (std::vector<std::string>{"hs.dat.backup", "notes.txt"}));
}

// Each folder holds characters that mean something to the shell, to the entry's quoting or to its
// field codes. Unquoted, the blanks would split the path, "$HOME" would be expanded and the
// backticks would run a command.
INSTANTIATE_TEST_SUITE_P(Paths, Entries,
                         ::testing::Values(AwkwardPath{"plain", "GrubzillaMites"},
                                           AwkwardPath{"blanks", "My Games/Grubz Mites"},
                                           AwkwardPath{"doubleQuote", "the \"best\" game"},
                                           AwkwardPath{"singleQuote", "player's games"},
                                           AwkwardPath{"percent", "100% grubs %f %%"},
                                           AwkwardPath{"dollar", "$HOME and ${PATH}"},
                                           AwkwardPath{"backslash", "back\\slash\\\\twice"},
                                           AwkwardPath{"backtickAndSemicolon",
                                                       "`id`; rm -rf x & y | z"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

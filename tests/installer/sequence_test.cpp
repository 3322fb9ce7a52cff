// The installation sequence in the test mode, with a private home and source folder: the
// progress it shows after every copy, the files it puts in place, the menu folder, the
// opener's two calls, the message and the missing menu entries of every way it can fail,
// the places a typed path stands for, a second installation and a cancelled one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "desktopentryreader.h"
#include "installerrun.h"
#include "installfiles.h"
#include "platform/headless.h"
#include "privatehome.h"
#include "setup.h"
#include "platform/user_folders.h"
#include "setupdialogs.h"
#include "shellcommand.h"

namespace fs = std::filesystem;

namespace {

class Sequence : public ::testing::Test {
protected:
    // By now the home member is built, so its source folder exists and is already the current
    // directory.
    void SetUp() override { home.makeSources(); }
    // Neither this folder nor its parent "games" is made by the fixture; a test makes what it
    // needs.
    fs::path target() const { return home.root() / "games" / "GrubzillaMites"; }
    fs::path entries() const { return home.dataFolder() / "applications" / "GrubzillaMites"; }

    PrivateHome home;
};

// What the progress dialog shows while the sequence pauses: a timer of the pause's length
// on the installer's window samples it once in every pause.
struct Sample {
    std::string status;
    int position;
    bool copied;  // the file named in the status is in place already
    bool operator==(const Sample&) const = default;
};
// Globals, because a window procedure is a plain function and has no other way to reach the test's
// data.
std::vector<Sample> samples;
fs::path sampledTarget;

// Takes the place of the installer's own window procedure and hands it everything but the timer,
// so the real installation runs while this one only watches.
LRESULT samplingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_TIMER) {
        return WndProc(hwnd, message, wParam, lParam);
    }
    char status[256];
    GetDlgItemTextA(globalhDlg, statusText, status, sizeof status);
    const std::string s = status;
    const std::string prefix = "Installing: ";
    // The text after the twelve characters of the prefix is the file's name, looked up in the
    // target at that moment. "Installation Complete" lacks the prefix, so its sample counts as not
    // copied, as the last expected row says.
    const bool copied =
        s.rfind(prefix, 0) == 0 && fs::exists(sampledTarget / s.substr(prefix.size()));
    samples.push_back(
        {s, static_cast<int>(SendDlgItemMessageA(globalhDlg, progressBar, PBM_GETPOS, 0, 0)),
         copied});
    return 0;
}

// Builds the installer's window by hand instead of through runInstaller, because the sampling
// procedure has to be its window procedure.
TEST_F(Sequence, ProgressStandsAtEachFilesPositionAfterItsCopy) {
    fs::create_directories(target().parent_path());
    samples.clear();
    sampledTarget = target();
    // Static, so that the responder below can use it without capturing anything.
    static std::string typed;
    typed = target().string();
    startHeadless(1024, 768);
    // Answers the path dialog as soon as it opens: the target goes into the field and OK is
    // pressed, which lets the sequence run without a person.
    setHeadlessDialogResponder([](HWND dialog, int) {
        SetDlgItemTextA(dialog, pathField, typed.c_str());
        pressHeadlessButton(dialog, IDOK);
    });
    WNDCLASSA wc{};
    wc.lpfnWndProc = samplingProc;
    wc.lpszClassName = "Sampling";
    RegisterClassA(&wc);
    // These globals are set before the window is made, since creating a window can already call
    // its procedure.
    firstEntered = 1;
    hGlobalInstance = &setupResources;
    HWND hwnd = CreateWindowExA(0, "Sampling", "", WS_POPUP, 0, 0, 1024, 768, nullptr, 0,
                                &setupResources, nullptr);
    // Started before the window is shown and updated, so that sampling is on from the first
    // message those two calls bring.
    SetTimer(hwnd, 1, 125, nullptr);
    ShowWindow(hwnd, 5);
    UpdateWindow(hwnd);
    MSG msg;
    // Runs until GetMessageA returns zero. The progress dialog is offered each message first, and
    // only what it does not take is dispatched to its window.
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (!IsDialogMessageA(globalhDlg, &msg)) {
            DispatchMessageA(&msg);
        }
    }
    // Removed so that a dialog in a later test is not answered with this test's path.
    setHeadlessDialogResponder(nullptr);

    // In the pause after each copy the bar still stands where the file before left it.
    const std::vector<Sample> expected = {
        {"Installing: GrubzMites", 0, true},
        {"Installing: GrubzMites.html", 1024, true},
        {"Installing: Readme.txt", 1031, true},
        {"Installing: cn.mid", 1032, true},
        {"Installing: 0.wv", 1064, true},
        {"Installing: 1.wv", 1100, true},
        {"Installing: 2.wv", 1287, true},
        {"Installing: 3.wv", 1355, true},
        {"Installing: 4.wv", 1437, true},
        {"Installing: 5.wv", 1451, true},
        {"Installing: 6.wv", 1481, true},
        {"Installing: 7.wv", 1517, true},
        {"Installing: 8.wv", 1605, true},
        {"Installing: 9.wv", 1699, true},
        {"Installing: 10.wv", 1700, true},
        {"Installing: GrubzMites-Documentation.html", 1714, true},
        {"Installation Complete", 1714, false},
    };
    // Seventeen pauses, one for each of the sixteen files and one at the end. A pause sampled
    // twice or missed shows here, and the loop below may index both lists only when the sizes
    // agree.
    ASSERT_EQ(samples.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(samples[i].status, expected[i].status) << "pause " << i;
        // A file's own share of the bar appears one row later: Readme.txt is sampled at 1031 and
        // cn.mid at 1032, so Readme.txt moved the bar by 1, while the first file moved it by 1024.
        EXPECT_EQ(samples[i].position, expected[i].position) << samples[i].status;
        EXPECT_EQ(samples[i].copied, expected[i].copied) << samples[i].status;
    }
}

TEST_F(Sequence, PutsEveryFileInPlaceMakesTheMenuFolderAndOpensFolderThenHelp) {
    fs::create_directories(target().parent_path());
    // The slash typed at the end must not survive; the targets compared at the end of the test are
    // written without a doubled one.
    const InstallerRun run = runInstaller(target().string() + "/");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.message, "");
    EXPECT_EQ(run.proposed, (home.dataFolder() / "GrubzillaMites").string());
    for (const InstallFile& f : installFiles) {
        // makeSources gives each file a text with its own name in it, so two files swapped while
        // copying would be noticed.
        EXPECT_EQ(readWholeFile(target() / f.name), readWholeFile(home.sources() / f.name))
            << f.name;
    }
    // Checked apart from the loop because the icon is not written from the installFiles list but
    // under a name of its own.
    EXPECT_EQ(readWholeFile(target() / iconFile), "the icon\n");
    // The source program is executable for its owner, and the copy has to stay so or the menu
    // entry could not start it.
    EXPECT_NE(fs::status(target() / programFile).permissions() & fs::perms::owner_exec,
              fs::perms::none);
    EXPECT_TRUE(fs::exists(entries() / "GrubzMites.desktop"));
    EXPECT_TRUE(fs::exists(entries() / "GrubzMitesHelp.desktop"));
    EXPECT_TRUE(fs::exists(home.dataFolder() / "desktop-directories" / "GrubzillaMites.directory"));
    const std::string menu = readWholeFile(home.configFolder() / "menus" / "applications-merged" /
                                           "GrubzillaMites.menu");
    // A menu names an entry by its path below "applications" with the slashes turned into dashes,
    // so GrubzillaMites/GrubzMites.desktop is listed as GrubzillaMites-GrubzMites.desktop. With
    // another spelling the desktop would not find the entry.
    EXPECT_NE(menu.find("<Filename>GrubzillaMites-GrubzMites.desktop</Filename>"),
              std::string::npos)
        << menu;
    EXPECT_NE(menu.find("<Filename>GrubzillaMites-GrubzMitesHelp.desktop</Filename>"),
              std::string::npos)
        << menu;
    // The order matters: first the folder with the entries, then the help page. The opener runs
    // detached, so the log may still be short when the installer returns.
    EXPECT_EQ(
        home.waitForOpened(2),
        (std::vector<std::string>{entries().string(), (target() / "GrubzMites.html").string()}));
}

// Whether the menu holds anything of the game: an entry, the folder's title or the menu file.
bool anyMenuEntry(const PrivateHome& home) {
    // Searches the whole private root by extension, data and configuration folders alike, so an
    // entry written to an unexpected place in it is found as well.
    for (const auto& [path, contents] : home.contents()) {
        const fs::path p = path;
        if (p.extension() == ".desktop" || p.extension() == ".directory" ||
            p.extension() == ".menu") {
            return true;
        }
    }
    return false;
}

// A way the installation cannot be done, set up in a fresh private home: what to type into
// the path dialog, and the message's lines below "Installation not complete ... aborting"
// (with ROOT for the private home's root and SOURCES for the folder copied from).
struct FailureCase {
    const char* name;
    // Called after makeSources, so it can take a source file away again or put an obstacle in the
    // way.
    void (*prepare)(PrivateHome& home);
    std::string typed;
    std::string expected;
};

// The root's name is new for each home, so the tables hold words for it and they are filled in
// late: "ROOT/taken" becomes the root's path followed by "/taken". SOURCES is replaced wherever it
// stands, then ROOT.
std::string expand(std::string text, const PrivateHome& home) {
    for (const auto& [word, path] : {std::pair<std::string, fs::path>{"SOURCES", home.sources()},
                                     std::pair<std::string, fs::path>{"ROOT", home.root()}}) {
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word)) {
            text.replace(at, word.size(), path.string());
        }
    }
    return text;
}

TEST(InstallationFailure, EndsWithTheFileAndTheReasonAndWritesNoMenuEntry) {
    const FailureCase cases[] = {
        {"the destination is a file",
         [](PrivateHome& home) { writeWholeFile(home.root() / "taken", "a file\n"); }, "ROOT/taken",
         "The folder ROOT/taken cannot be made:\nNot a directory."},
        {"a parent is a file",
         [](PrivateHome& home) { writeWholeFile(home.root() / "taken", "a file\n"); },
         "ROOT/taken/GrubzillaMites",
         "The folder ROOT/taken/GrubzillaMites cannot be made:\nNot a directory."},
        // Not even the superuser may make files there.
        {"an unwritable destination", [](PrivateHome&) {}, "/sys",
         "GrubzMites could not be copied into /sys:\nPermission denied."},
        {"the program is missing",
         [](PrivateHome& home) { fs::remove(home.sources() / "GrubzMites"); },
         "ROOT/games/GrubzillaMites",
         "GrubzMites is missing from SOURCES,\nwhere the installer copies from."},
        {"a sound is missing", [](PrivateHome& home) { fs::remove(home.sources() / "5.wv"); },
         "ROOT/games/GrubzillaMites",
         "5.wv is missing from SOURCES,\nwhere the installer copies from."},
        {"the icon is missing",
         [](PrivateHome& home) { fs::remove(home.sources() / "GrubzMites.png"); },
         "ROOT/games/GrubzillaMites",
         "GrubzMites.png is missing from SOURCES,\nwhere the installer copies from."},
        {"a folder stands in a file's place",
         [](PrivateHome& home) {
             // Makes the target folder too, so the folder itself is no obstacle and the failure
             // comes from copying this one file.
             fs::create_directories(home.root() / "games" / "GrubzillaMites" / "Readme.txt");
         },
         "ROOT/games/GrubzillaMites",
         "Readme.txt could not be copied into ROOT/games/GrubzillaMites:\nIs a directory."},
        {"a relative path without HOME", [](PrivateHome&) { unsetenv("HOME"); }, "relgrubz",
         "relgrubz is not a full path, and HOME names no home folder to put it in."},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh home for each case keeps one case's damage out of the next, and its destructor
        // brings back the HOME that the last case unsets.
        PrivateHome home;
        home.makeSources();
        c.prepare(home);
        const InstallerRun run = runInstaller(expand(c.typed, home));
        EXPECT_EQ(run.exitCode, 1);
        // The first line is the same for each failure; the table holds only what follows it.
        EXPECT_EQ(run.message,
                  "Installation not complete ... aborting\n" + expand(c.expected, home));
        // A failed installation must leave no entry behind, since it would point to a game that is
        // not fully there, and must open neither the folder nor the help.
        EXPECT_FALSE(anyMenuEntry(home));
        EXPECT_EQ(home.opened(), std::vector<std::string>{});
    }
}

// Ways that used to look like a failure, or to install somewhere else than asked: each
// installs every file where it says, with entries that name it by its full path.
struct PlaceCase {
    const char* name;
    // Runs before the path is typed and may change HOME, which the expected place is then worked
    // out from.
    void (*prepare)(PrivateHome& home);
    PathAnswer answer;
    std::string typed;
    std::string installed;  // HOME for the home folder, ROOT for the private root
};

TEST(InstallationPlace, EveryFileLandsWhereTheEntriesSay) {
    const PlaceCase cases[] = {
        {"the proposal in a home without its data folder",
         [](PrivateHome& home) {
             // Without the two XDG variables the folders follow from HOME, and the new home is
             // empty, so .local/share has to be made by the installation itself.
             unsetenv("XDG_DATA_HOME");
             unsetenv("XDG_CONFIG_HOME");
             fs::create_directories(home.root() / "fresh");
             setenv("HOME", (home.root() / "fresh").c_str(), 1);
         },
         PathAnswer::KeepProposal, "", "HOME/.local/share/GrubzillaMites"},
        {"missing parents", [](PrivateHome&) {}, PathAnswer::TypeAndEnter,
         "ROOT/games/deep/er/GrubzillaMites", "ROOT/games/deep/er/GrubzillaMites"},
        {"a relative path", [](PrivateHome&) {}, PathAnswer::TypeAndEnter, "relgrubz",
         "HOME/relgrubz"},
        {"a relative path like an option", [](PrivateHome&) {}, PathAnswer::TypeAndEnter, "-x",
         "HOME/-x"},
        {"the home folder's sign", [](PrivateHome&) {}, PathAnswer::TypeAndEnter, "~/Games/Grubz/",
         "HOME/Games/Grubz"},
        {"a full path without HOME", [](PrivateHome&) { unsetenv("HOME"); },
         PathAnswer::TypeAndEnter, "ROOT/games/GrubzillaMites", "ROOT/games/GrubzillaMites"},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateHome home;
        home.makeSources();
        c.prepare(home);
        std::string typed = expand(c.typed, home);
        std::string installed = expand(c.installed, home);
        // Filled in after prepare, because the first case moves HOME to another folder. The case
        // that unsets HOME expects a place under ROOT and never reaches this getenv.
        if (installed.rfind("HOME", 0) == 0) {
            installed.replace(0, 4, std::getenv("HOME"));
        }
        const InstallerRun run = runInstaller(typed, c.answer);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.message, "");
        for (const InstallFile& f : installFiles) {
            EXPECT_EQ(readWholeFile(fs::path(installed) / f.name),
                      readWholeFile(home.sources() / f.name))
                << f.name;
        }
        // Asked for anew in each case, since the data folder depends on the environment prepare
        // left. In the case without HOME, XDG_DATA_HOME is still set, so the entries land in the
        // private data folder.
        const fs::path entries = fs::path(userDataFolder()) / "applications" / "GrubzillaMites";
        auto game = desktopentry::readEntry((entries / "GrubzMites.desktop").string());
        // Exec has to split into exactly one argument, the program's full path. For the typed "-x"
        // that is HOME/-x/GrubzMites, which can no longer be read as an option.
        EXPECT_EQ(desktopentry::execArguments(game["Exec"]),
                  std::vector<std::string>{installed + "/GrubzMites"});
        EXPECT_EQ(game["Path"], installed);
        // Run with the private PATH, so the tool must be in /usr/bin or /bin. Its output has to be
        // empty as well, because it can print warnings and still report success.
        const auto [valid, said] = runCommand(
            "desktop-file-validate " + shellQuoted((entries / "GrubzMites.desktop").string()) +
            " " + shellQuoted((entries / "GrubzMitesHelp.desktop").string()));
        EXPECT_TRUE(valid) << said;
        EXPECT_EQ(said, "");
        // The second of the two targets is the help page; waiting for both keeps the detached
        // opener from writing into the root while it is being removed.
        EXPECT_EQ(home.waitForOpened(2).back(), installed + "/GrubzMites.html");
    }
}

TEST_F(Sequence, WithoutAMenuFolderTheGameIsInstalledAndOnlyTheHelpShown) {
    // A file where the data folder should be: no folder of entries can be made in it.
    const fs::path blocked = home.root() / "not-a-folder";
    writeWholeFile(blocked, "a file\n");
    // Replaces the value the private home set; the home's own guard still restores the outer one
    // afterwards.
    setenv("XDG_DATA_HOME", blocked.c_str(), 1);
    fs::create_directories(target().parent_path());
    const auto configBefore = fs::exists(home.configFolder() / "menus");
    const InstallerRun run = runInstaller(target().string());
    // A menu that cannot be made does not count as a failed installation: the exit code stays 0
    // and the files stay in place.
    EXPECT_EQ(run.exitCode, 0);
    for (const InstallFile& f : installFiles) {
        EXPECT_TRUE(fs::exists(target() / f.name)) << f.name;
    }
    EXPECT_EQ(readWholeFile(blocked), "a file\n");
    // No menu file may appear in the configuration folder either, as it would list entries that do
    // not exist.
    EXPECT_EQ(fs::exists(home.configFolder() / "menus"), configBefore);
    // The list has one target, not two: with no folder of entries to show, only the help page is
    // opened.
    EXPECT_EQ(home.waitForOpened(1),
              std::vector<std::string>{(target() / "GrubzMites.html").string()});
}

TEST_F(Sequence, InstallingAgainReplacesEveryFileAndKeepsTheHighScores) {
    fs::create_directories(target());
    std::string table;
    for (int i = 0; i < 540; ++i) {
        // 37 is odd, so the first 256 steps give each byte value once (11, 48, 85 and so on), zero
        // and line ends among them. A copy handled as text, or a file cut short, would not compare
        // equal.
        table += static_cast<char>((i * 37 + 11) & 0xFF);
    }
    writeWholeFile(target() / "hs.dat", table);
    for (const InstallFile& f : installFiles) {
        // One old text for all the files, different from each source, so a file that was not
        // replaced stands out.
        writeWholeFile(target() / f.name, "an older version\n");
    }
    runInstaller(target().string());
    for (const InstallFile& f : installFiles) {
        EXPECT_EQ(readWholeFile(target() / f.name), readWholeFile(home.sources() / f.name))
            << f.name;
    }
    // The installer knows nothing to copy under this name, so the table must come through byte for
    // byte.
    EXPECT_EQ(readWholeFile(target() / "hs.dat"), table);
}

TEST_F(Sequence, CancelOrAnEmptyPathAbortsWithTheMessageAndChangesNothing) {
    fs::create_directories(target().parent_path());
    // Taken after the parent folder is made, so that folder is in both lists and only changes by
    // the installer count.
    const auto before = home.contents();
    // The first two rows carry a usable path, so it is the button alone that stops them. The
    // single slash is dropped as a trailing one and leaves an empty path, like the row before it.
    const std::pair<PathAnswer, std::string> answers[] = {
        {PathAnswer::Cancel, target().string()},
        {PathAnswer::Escape, target().string()},
        {PathAnswer::TypeAndEnter, ""},
        {PathAnswer::TypeAndEnter, "/"},
    };
    for (const auto& [answer, typed] : answers) {
        SCOPED_TRACE(typed);
        const InstallerRun run = runInstaller(typed, answer);
        // Giving up is not an error: the exit code is 0, where a failed installation gives 1, and
        // the message has no second part with a reason.
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.message, "Installation not complete ... aborting");
        EXPECT_EQ(home.contents(), before);
    }
}

}  // namespace

// The installation sequence in the test mode, with a private home and source folder: the
// progress it shows after every copy, the files it puts in place, the menu folder, the
// opener's two calls, and what it does with a missing source, a second installation and
// a cancelled one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "installerrun.h"
#include "installfiles.h"
#include "platform/headless.h"
#include "privatehome.h"
#include "setup.h"
#include "setupdialogs.h"

namespace fs = std::filesystem;

namespace {

class Sequence : public ::testing::Test {
protected:
    void SetUp() override { home.makeSources(); }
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
std::vector<Sample> samples;
fs::path sampledTarget;

LRESULT samplingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_TIMER) {
        return WndProc(hwnd, message, wParam, lParam);
    }
    char status[256];
    GetDlgItemTextA(globalhDlg, statusText, status, sizeof status);
    const std::string s = status;
    const std::string prefix = "Installing: ";
    const bool copied =
        s.rfind(prefix, 0) == 0 && fs::exists(sampledTarget / s.substr(prefix.size()));
    samples.push_back(
        {s, static_cast<int>(SendDlgItemMessageA(globalhDlg, progressBar, PBM_GETPOS, 0, 0)),
         copied});
    return 0;
}

TEST_F(Sequence, ProgressStandsAtEachFilesPositionAfterItsCopy) {
    fs::create_directories(target().parent_path());
    samples.clear();
    sampledTarget = target();
    static std::string typed;
    typed = target().string();
    startHeadless(1024, 768);
    setHeadlessDialogResponder([](HWND dialog, int) {
        SetDlgItemTextA(dialog, pathField, typed.c_str());
        pressHeadlessButton(dialog, IDOK);
    });
    WNDCLASSA wc{};
    wc.lpfnWndProc = samplingProc;
    wc.lpszClassName = "Sampling";
    RegisterClassA(&wc);
    firstEntered = 1;
    hGlobalInstance = &setupResources;
    HWND hwnd = CreateWindowExA(0, "Sampling", "", WS_POPUP, 0, 0, 1024, 768, nullptr, 0,
                                &setupResources, nullptr);
    SetTimer(hwnd, 1, 125, nullptr);
    ShowWindow(hwnd, 5);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (!IsDialogMessageA(globalhDlg, &msg)) {
            DispatchMessageA(&msg);
        }
    }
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
    ASSERT_EQ(samples.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(samples[i].status, expected[i].status) << "pause " << i;
        EXPECT_EQ(samples[i].position, expected[i].position) << samples[i].status;
        EXPECT_EQ(samples[i].copied, expected[i].copied) << samples[i].status;
    }
}

TEST_F(Sequence, PutsEveryFileInPlaceMakesTheMenuFolderAndOpensFolderThenHelp) {
    fs::create_directories(target().parent_path());
    const InstallerRun run = runInstaller(target().string() + "/");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.message, "");
    EXPECT_EQ(run.proposed, (home.dataFolder() / "GrubzillaMites").string());
    for (const InstallFile& f : installFiles) {
        EXPECT_EQ(readWholeFile(target() / f.name), readWholeFile(home.sources() / f.name))
            << f.name;
    }
    EXPECT_EQ(readWholeFile(target() / iconFile), "the icon\n");
    EXPECT_NE(fs::status(target() / programFile).permissions() & fs::perms::owner_exec,
              fs::perms::none);
    EXPECT_TRUE(fs::exists(entries() / "GrubzMites.desktop"));
    EXPECT_TRUE(fs::exists(entries() / "GrubzMitesHelp.desktop"));
    EXPECT_TRUE(fs::exists(home.dataFolder() / "desktop-directories" / "GrubzillaMites.directory"));
    const std::string menu = readWholeFile(home.configFolder() / "menus" / "applications-merged" /
                                           "GrubzillaMites.menu");
    EXPECT_NE(menu.find("<Filename>GrubzillaMites-GrubzMites.desktop</Filename>"),
              std::string::npos)
        << menu;
    EXPECT_NE(menu.find("<Filename>GrubzillaMites-GrubzMitesHelp.desktop</Filename>"),
              std::string::npos)
        << menu;
    EXPECT_EQ(
        home.waitForOpened(2),
        (std::vector<std::string>{entries().string(), (target() / "GrubzMites.html").string()}));
}

TEST_F(Sequence, MissingSourcesAndAMissingParentArePassedOver) {
    struct Case {
        const char* name;
        std::vector<const char*> missing;
        bool parentExists;
    };
    const Case cases[] = {
        {"a sound and the read-me", {"5.wv", "Readme.txt"}, true},
        {"the program", {"GrubzMites"}, true},
        {"the parent folder", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateHome fresh;
        fresh.makeSources();
        for (const char* name : c.missing) {
            fs::remove(fresh.sources() / name);
        }
        const fs::path to = fresh.root() / "games" / "GrubzillaMites";
        if (c.parentExists) {
            fs::create_directories(to.parent_path());
        }
        const InstallerRun run = runInstaller(to.string());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.message, "");
        for (const InstallFile& f : installFiles) {
            const bool wanted = c.parentExists && std::find_if(c.missing.begin(), c.missing.end(),
                                                               [&](const char* m) {
                                                                   return std::string(m) == f.name;
                                                               }) == c.missing.end();
            EXPECT_EQ(fs::exists(to / f.name), wanted) << f.name;
        }
        // The sequence went on to its end: the help page was asked for.
        EXPECT_EQ(fresh.waitForOpened(2).back(), (to / "GrubzMites.html").string());
    }
}

TEST_F(Sequence, WithoutAMenuFolderTheGameIsInstalledAndOnlyTheHelpShown) {
    // A file where the data folder should be: no folder of entries can be made in it.
    const fs::path blocked = home.root() / "not-a-folder";
    writeWholeFile(blocked, "a file\n");
    setenv("XDG_DATA_HOME", blocked.c_str(), 1);
    fs::create_directories(target().parent_path());
    const auto configBefore = fs::exists(home.configFolder() / "menus");
    const InstallerRun run = runInstaller(target().string());
    EXPECT_EQ(run.exitCode, 0);
    for (const InstallFile& f : installFiles) {
        EXPECT_TRUE(fs::exists(target() / f.name)) << f.name;
    }
    EXPECT_EQ(readWholeFile(blocked), "a file\n");
    EXPECT_EQ(fs::exists(home.configFolder() / "menus"), configBefore);
    EXPECT_EQ(home.waitForOpened(1),
              std::vector<std::string>{(target() / "GrubzMites.html").string()});
}

TEST_F(Sequence, InstallingAgainReplacesEveryFileAndKeepsTheHighScores) {
    fs::create_directories(target());
    std::string table;
    for (int i = 0; i < 540; ++i) {
        table += static_cast<char>((i * 37 + 11) & 0xFF);
    }
    writeWholeFile(target() / "hs.dat", table);
    for (const InstallFile& f : installFiles) {
        writeWholeFile(target() / f.name, "an older version\n");
    }
    runInstaller(target().string());
    for (const InstallFile& f : installFiles) {
        EXPECT_EQ(readWholeFile(target() / f.name), readWholeFile(home.sources() / f.name))
            << f.name;
    }
    EXPECT_EQ(readWholeFile(target() / "hs.dat"), table);
}

TEST_F(Sequence, CancelOrAnEmptyPathAbortsWithTheMessageAndChangesNothing) {
    fs::create_directories(target().parent_path());
    const auto before = home.contents();
    const std::pair<PathAnswer, std::string> answers[] = {
        {PathAnswer::Cancel, target().string()},
        {PathAnswer::Escape, target().string()},
        {PathAnswer::TypeAndEnter, ""},
        {PathAnswer::TypeAndEnter, "/"},
    };
    for (const auto& [answer, typed] : answers) {
        SCOPED_TRACE(typed);
        const InstallerRun run = runInstaller(typed, answer);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.message, "Installation not complete ... aborting");
        EXPECT_EQ(home.contents(), before);
    }
}

}  // namespace

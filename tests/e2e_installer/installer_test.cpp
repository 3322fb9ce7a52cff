// The installer on a virtual display of 1024 x 768 with a home folder of its own (HOME and
// the XDG folders in a temporary folder, and a stand-in for the desktop's opener first on
// PATH that writes down what it is given: privatehome.h). One run takes the proposed directory, one
// types a path that needs quoting and is watched all the way, one is cancelled; then the game
// installed by the second starts from its menu entry and shows its menu.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "backgroundwindow.h"
#include "desktopentryreader.h"
#include "game_on_screen.h"
#include "harness.h"
#include "installfiles.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "platform/window.h"
#include "privatehome.h"
#include "setup.h"
#include "shellcommand.h"
#include "tests/support/dialogtext.h"
#include "tests/support/environment.h"

namespace fs = std::filesystem;
using namespace e2e;
using namespace gameonscreen;

namespace {

constexpr int width = 1024;
constexpr int height = 768;
const std::vector<std::string> installedFiles = {"GrubzMites", "GrubzMites.html",
                                                 "Readme.txt", "cn.mid",
                                                 "0.wv",       "1.wv",
                                                 "2.wv",       "3.wv",
                                                 "4.wv",       "5.wv",
                                                 "6.wv",       "7.wv",
                                                 "8.wv",       "9.wv",
                                                 "10.wv",      "GrubzMites-Documentation.html"};

// Whether the picture is shown anywhere in the area of the screenshot.
bool shownIn(const DrawnPicture& picture, const Screenshot& shot, int left, int top, int right,
             int bottom) {
    return picture.foundIn(
        [&](int x, int y) {
            const Rgb c = shot.at(x, y);
            return RGB(c.r, c.g, c.b);
        },
        RECT{left, top, right, bottom});
}

// The installer's background as its own painting makes it on a 1024 x 768 window.
DrawnPicture background() {
    startHeadless(width, height);
    HWND hwnd = paintedBackground(width, height);
    HDC dc = GetDC(hwnd);
    DrawnPicture r = readBack(dc, width, height);
    ReleaseDC(hwnd, dc);
    DestroyWindow(hwnd);
    return r;
}

constexpr Rgb face{192, 192, 192};
constexpr Rgb bar{0, 0, 128};

// The grey dialog: nothing else on the installer's screen has its face colour.
struct Box {
    int left = width, top = height, right = -1, bottom = -1;
    bool found() const { return right - left > 100 && bottom - top > 50; }
};
Box dialogBox(const Screenshot& s) {
    Box b;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (s.at(x, y) == face) {
                b = Box{std::min(b.left, x), std::min(b.top, y), std::max(b.right, x),
                        std::max(b.bottom, y)};
            }
        }
    }
    return b;
}

// Whether the process has stopped itself (its state in /proc is T).
bool stopped(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t name = all.rfind(')');
    return name != std::string::npos && name + 2 < all.size() &&
           (all[name + 2] == 'T' || all[name + 2] == 't');
}

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The installer started with its frames written down and stepped (GRUBZ_FRAME_LOG and
// GRUBZ_FRAME_STEP), taken from frame to frame: it stops after each frame that changes its
// dialogs, with that frame on the screen, until it is let go on.
class FrameSteps {
public:
    FrameSteps(const VirtualDisplay& display, const std::string& log)
        : log_(log), program_(started(display, log)) {}
    ~FrameSteps() {
        if (stoppedOnFrame_) {
            kill(program_->pid(), SIGCONT);
        }
    }
    Program& program() { return *program_; }

    // Lets the installer go on to its next frame and returns that frame's line, the installer
    // standing still on it; empty once it has ended.
    std::string next() {
        if (stoppedOnFrame_) {
            kill(program_->pid(), SIGCONT);
            stoppedOnFrame_ = false;
        }
        std::string line;
        waitFor(
            [&] {
                if (!program_->running()) {
                    return true;
                }
                const std::vector<std::string> lines = linesOf(log_);
                if (lines.size() <= seen_ || !stopped(program_->pid())) {
                    return false;
                }
                line = lines[seen_++];
                stoppedOnFrame_ = true;
                return true;
            },
            60s);
        return line;
    }

private:
    static std::unique_ptr<Program> started(const VirtualDisplay& display, const std::string& log) {
        // Only this program is stepped: the settings go again once it has them.
        const ScopedEnvironment frames("GRUBZ_FRAME_LOG", log.c_str());
        const ScopedEnvironment step("GRUBZ_FRAME_STEP", "1");
        return std::make_unique<Program>(display, INSTALLER, GRUBZ_GAME_DIR);
    }

    std::string log_;
    std::unique_ptr<Program> program_;
    std::size_t seen_ = 0;
    bool stoppedOnFrame_ = false;
};

class Installer : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(home.root() / "games" / "My \"Grubz\" 100% $HOME");
    }
    bool dialogShown() { return dialogBox(display.screenshot()).found(); }
    fs::path entries() const { return home.dataFolder() / "applications" / "GrubzillaMites"; }

    PrivateHome home;
    VirtualDisplay display{width, height, false};
};

TEST_F(Installer,
       InstallsWithProgressMakesTheMenuFolderOpensItAndTheHelpAndTheGameStartsFromItsEntry) {
    const DrawnPicture painted = background();
    const DrawnPicture installing =
        dialogText("Installing:", 400, RGB(0, 0, 0), RGB(192, 192, 192));
    const DrawnPicture complete =
        dialogText("Installation Complete", 400, RGB(0, 0, 0), RGB(192, 192, 192));
    const fs::path target = home.root() / "games" / "My \"Grubz\" 100% $HOME" / "Grubz's";

    // First the proposal, taken with Enter: the data folder's GrubzillaMites.
    {
        Program installer{display, INSTALLER, GRUBZ_GAME_DIR};
        ASSERT_TRUE(waitFor([&] { return dialogShown(); })) << installer.errors();
        display.key("Return");
        ASSERT_EQ(installer.waitForExit(60s), 0) << installer.errors();
        for (const std::string& name : installedFiles) {
            EXPECT_TRUE(fs::exists(home.dataFolder() / "GrubzillaMites" / name)) << name;
        }
    }
    ASSERT_TRUE(waitFor([&] { return home.opened().size() == 2; })) << home.opened().size();

    // Watched all the way: the installer writes down each frame that changes its dialogs
    // and stops on it until the screen has been looked at, so that no state is missed
    // however briefly it stands and however busy the machine is.
    FrameSteps steps{display, (home.root() / "frames.log").string()};
    EXPECT_EQ(steps.next(),
              "Please select the directory where the GrubzMites files are to be installed. | "
              "Install Path: | " +
                  (home.dataFolder() / "GrubzillaMites").string() + " | Install | Cancel");
    const Screenshot shot = display.screenshot();
    ASSERT_TRUE(dialogBox(shot).found());

    // The bands and the caption, pixel for pixel as the painting makes them, wherever the
    // dialog does not cover them; the bands step down by 3 in blue every 10 lines.
    const Box path = dialogBox(shot);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The dialog's raised edge lies around its face.
            const bool covered = x >= path.left - 3 && x <= path.right + 3 && y >= path.top - 3 &&
                                 y <= path.bottom + 3;
            const COLORREF p = painted.at(x, y);
            differing +=
                !covered && !(shot.at(x, y) == Rgb{GetRValue(p), GetGValue(p), GetBValue(p)});
        }
    }
    EXPECT_EQ(differing, 0);
    for (int k = 0; k < 77; ++k) {
        EXPECT_EQ(shot.at(width - 1, 10 * k + 5), (Rgb{0, 0, (255 - 3 * k) & 0xFF}))
            << "band " << k;
    }
    EXPECT_GT(shot.count(8, 12, 380, 40, Rgb{255, 255, 0}, 0), 500) << "the yellow caption";
    EXPECT_GT(shot.count(12, 16, 380, 40, Rgb{0, 0, 0}, 0), 100) << "its black shadow";

    // A path that needs quoting everywhere, typed over the proposal while the installer
    // stands still; it takes the keys when it goes on.
    display.xdotool("key --repeat 300 --delay 2 BackSpace");
    display.type(target.string());
    display.key("Return");

    // The progress: each file's name with the bar where the file before left it, then
    // moved on by the file's share, and at the end the bar full.
    std::vector<std::string> expected;
    const std::string end = "/" + std::to_string(installProgressEnd());
    unsigned position = 0;
    for (const InstallFile& f : installFiles) {
        const std::string status = std::string("Installing: ") + f.name + " | ";
        expected.push_back(status + std::to_string(position) + end);
        position += f.weight;
        if (f.weight != 0) {
            expected.push_back(status + std::to_string(position) + end);
        }
    }
    expected.push_back("Installation Complete | " + std::to_string(position) + end);
    std::vector<std::string> progress;
    std::map<int, int> barAt;  // the bar's pixels at each position
    for (std::string line = steps.next(); !line.empty(); line = steps.next()) {
        const bool installingFile = line.rfind("Installing: ", 0) == 0;
        if (!installingFile && line.rfind("Installation Complete", 0) != 0) {
            continue;  // the typing, and the dialog before its first file
        }
        progress.push_back(line);
        const Screenshot s = display.screenshot();
        const Box b = dialogBox(s);
        ASSERT_TRUE(b.found()) << line;
        const DrawnPicture& status = installingFile ? installing : complete;
        EXPECT_TRUE(shownIn(status, s, b.left, b.top, b.right, b.bottom)) << line;
        const int at = std::stoi(line.substr(line.rfind(" | ") + 3));
        const int length = s.count(b.left, b.top, b.right - b.left, b.bottom - b.top, bar, 0);
        EXPECT_EQ(barAt.emplace(at, length).first->second, length) << line;
    }
    EXPECT_EQ(progress, expected);
    // Empty at first; the program's share of 1024 in 1714 fills most of it at once, and
    // the small files creep on from there.
    ASSERT_EQ(barAt.size(), 16u);
    EXPECT_EQ(barAt.begin()->second, 0);
    for (auto it = std::next(barAt.begin()); it != barAt.end(); ++it) {
        EXPECT_GE(it->second, std::prev(it)->second) << "at " << it->first;
    }
    EXPECT_GE(barAt[1024], barAt[1714] * 55 / 100);
    EXPECT_GT(barAt[1714], barAt[1024]);

    // It ends by itself, having opened the menu folder and then the help page.
    EXPECT_EQ(steps.program().waitForExit(30s), 0) << steps.program().errors();
    const std::vector<std::string> opened = home.waitForOpened(4);
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[2], entries().string());
    EXPECT_EQ(opened[3], (target / "GrubzMites.html").string());

    for (const std::string& name : installedFiles) {
        EXPECT_EQ(readWholeFile(target / name), readWholeFile(fs::path(GRUBZ_GAME_DIR) / name))
            << name;
    }
    EXPECT_TRUE(fs::exists(home.dataFolder() / "desktop-directories" / "GrubzillaMites.directory"));
    EXPECT_TRUE(
        fs::exists(home.configFolder() / "menus" / "applications-merged" / "GrubzillaMites.menu"));
    const std::string game = (entries() / "GrubzMites.desktop").string();
    const std::string help = (entries() / "GrubzMitesHelp.desktop").string();
    const auto [valid, said] =
        runCommand("desktop-file-validate " + shellQuoted(game) + " " + shellQuoted(help));
    EXPECT_TRUE(valid) << said;
    EXPECT_EQ(said, "");

    // The game, started as the desktop starts the entry, shows its menu.
    auto keys = desktopentry::readEntry(game);
    const std::vector<std::string> command = desktopentry::execArguments(keys["Exec"]);
    ASSERT_EQ(command.size(), 1u);
    EXPECT_EQ(command[0], (target / "GrubzMites").string());
    EXPECT_EQ(keys["Path"], target.string());
    Program installed{display, command[0], keys["Path"]};
    const ScreenSetup setup{width, height, false};
    const Area start = setup.scaled(110, 335, 100, 50);
    const Picture startButton{"Button1Outside", start.w, start.h};
    // A sanitized game on a busy machine takes its time to start.
    EXPECT_TRUE(
        waitFor([&] { return startButton.shownAt(display.screenshot(), start.x, start.y); }, 60s))
        << installed.errors();
}

TEST_F(Installer, CancelShowsTheMessageAndChangesNothing) {
    const DrawnPicture message =
        dialogText("Installation not complete ... aborting", 400, RGB(0, 0, 0), RGB(192, 192, 192));
    const DrawnPicture title = dialogText("Message", 700, RGB(255, 255, 255), RGB(0, 0, 128));
    const auto before = home.contents();
    Program installer{display, INSTALLER, GRUBZ_GAME_DIR};
    ASSERT_TRUE(waitFor([&] { return dialogShown(); })) << installer.errors();
    display.key("Escape");
    ASSERT_TRUE(waitFor([&] {
        const Screenshot s = display.screenshot();
        const Box b = dialogBox(s);
        return shownIn(message, s, b.left, b.top, b.right, b.bottom) &&
               shownIn(title, s, b.left, b.top - 30, b.right, b.bottom);
    })) << installer.errors();
    display.key("Return");
    EXPECT_EQ(installer.waitForExit(), 0) << installer.errors();
    EXPECT_EQ(home.contents(), before);
}

// The window answers the desktop while it copies: asked to close, it goes at once; what it
// has begun it finishes without its pauses rather than leave half an installation, but it
// opens nothing more.
TEST_F(Installer, ClosedWhileCopyingItEndsAtOnceWithEveryFileInPlace) {
    Program installer{display, INSTALLER, GRUBZ_GAME_DIR};
    ASSERT_TRUE(waitFor([&] { return dialogShown(); })) << installer.errors();
    display.key("Return");
    const fs::path target = home.dataFolder() / "GrubzillaMites";
    ASSERT_TRUE(waitFor([&] { return fs::exists(target / "GrubzMites"); })) << installer.errors();
    ASSERT_TRUE(display.requestClose(installer.pid()));
    EXPECT_EQ(installer.waitForExit(5s), 0) << installer.errors();
    for (const std::string& name : installedFiles) {
        EXPECT_EQ(readWholeFile(target / name), readWholeFile(fs::path(GRUBZ_GAME_DIR) / name))
            << name;
    }
    EXPECT_EQ(home.opened(), std::vector<std::string>{});
}

}  // namespace

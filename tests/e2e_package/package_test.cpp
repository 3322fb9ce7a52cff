// The game as a distribution installs it: `cmake --install` into a scratch prefix, and the
// Debian package that cpack makes, installed by dpkg into a scratch root. Started from /
// with a private home, the installed game finds its music and samples where it was
// installed, shows its menu, and EXIT writes the table into the player's data folder and
// nowhere else. The installed files pass the desktop's validators, the package lintian.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game_on_screen.h"
#include "harness.h"
#include "tests/installer/shellcommand.h"
#include "tests/support/environment.h"

namespace fs = std::filesystem;
using namespace e2e;
using namespace gameonscreen;

namespace {

constexpr ScreenSetup SCREEN{640, 480, false};
// A string rather than the bare macro, so that + can join it into paths and expected lines.
const std::string APP_ID = GRUBZ_APP_ID;

// A folder of the test's own, removed at the end also when it was made read-only.
class ScratchFolder {
public:
    // mkdtemp writes the name it made over the six X's, so it needs a writable string, and path_
    // is set only after it succeeds. When the constructor throws, the destructor does not run.
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "grubzpackageXXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a scratch folder");
        }
        path_ = pattern;
    }
    // Removing an entry needs write permission on its folder, so the owner's rights come back
    // before remove_all. The walk restores each folder's rights in the loop body, before the
    // increment descends into it. Errors go into a variable because a destructor must not throw.
    ~ScratchFolder() {
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (auto i = fs::recursive_directory_iterator(path_, ignored);
             i != fs::recursive_directory_iterator(); i.increment(ignored)) {
            // Setting permissions follows a link, so a link is passed over: its target may lie
            // outside this folder.
            if (!i->is_symlink()) {
                fs::permissions(i->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            }
        }
        fs::remove_all(path_, ignored);
    }
    // Two copies would both remove the same folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The folder and every entry below it, each with its kind, permissions, size and time of
// the last change: equal snapshots mean nothing was written, made or removed there.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    auto note = [&](const fs::path& path) {
        // lstat describes a link itself, not its target. The change time also gives away a file
        // rewritten at the same size with its modification time set back. The access time is left
        // out, since merely reading the data may alter it.
        struct stat s {};
        lstat(path.c_str(), &s);
        entries[path.string()] =
            std::to_string(s.st_mode) + " " + std::to_string(s.st_size) + " " +
            std::to_string(s.st_mtim.tv_sec) + "." + std::to_string(s.st_mtim.tv_nsec) + " " +
            std::to_string(s.st_ctim.tv_sec) + "." + std::to_string(s.st_ctim.tv_nsec);
    };
    note(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        note(entry.path());
    }
    return entries;
}

// Only the entries directly in the folder, without descending. A folder that does not exist
// throws, which fails the test.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Takes away the write bits alone, so files stay readable and folders can still be entered. This
// alters modes and change times, so a snapshot to compare with has to be taken afterwards.
void makeReadOnly(const fs::path& folder) {
    constexpr auto write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        fs::permissions(entry.path(), write, fs::perm_options::remove);
    }
    fs::permissions(folder, write, fs::perm_options::remove);
}

// Width and height from a PNG file's header.
std::pair<int, int> pngSize(const fs::path& file) {
    // The width stands at byte 16 and the height at byte 20, after the signature and the first
    // chunk's length and type. A file that cannot be opened leaves the header zeroed and gives 0
    // by 0, which matches no expected icon size.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // Most significant byte first: the bytes 0, 0, 1, 0 give 256.
    auto big = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {big(16), big(20)};
}

// The members depend on their order: home is built from the scratch folder and the variables from
// home. They are destroyed in reverse, so the folder goes last.
class InstalledGame : public ::testing::Test {
protected:
    ScratchFolder scratch;
    fs::path home = scratch.path() / "home";
    fs::path dataHome = home / "data";
    ScopedEnvironment homeVariable{"HOME", home.c_str()};
    ScopedEnvironment dataVariable{"XDG_DATA_HOME", dataHome.c_str()};

    // Only the home is made; the data folder below it is left for the game to create.
    void SetUp() override { fs::create_directory(home); }

    // `cmake --install` of this build into a prefix of its own.
    fs::path installed() {
        const fs::path prefix = scratch.path() / "prefix";
        const auto [done, said] =
            runCommand(std::string(CMAKE_PROGRAM) + " --install " + shellQuoted(BUILD_FOLDER) +
                       " --prefix " + shellQuoted(prefix.string()));
        // ASSERT_TRUE cannot stand in a function that returns a value, so after a failed install
        // the caller still goes on with the prefix.
        EXPECT_TRUE(done) << said;
        return prefix;
    }

    // Starts the program from / on a display of its own, waits for its menu and presses
    // EXIT. The game names every data file it cannot find on standard error.
    void playAndExit(const fs::path& program) {
        // The game's working folder is /, so a file written under a relative name would turn up
        // here.
        const auto rootBefore = namesIn("/");
        VirtualDisplay display(SCREEN.width, SCREEN.height, false);
        Program game{display, program.string(), "/"};
        // A failed ASSERT leaves only this method; the calling test still goes on to compare its
        // snapshots.
        ASSERT_TRUE(followsTheMouse(display, SCREEN)) << "no menu: " << game.errors();
        // The desktop tells the running game's entry by the window's class, which is the
        // entry's StartupWMClass.
        const std::string on = "DISPLAY=" + display.name() + " ";
        // The search may find several windows for one process, so each is asked for its class. The
        // DISPLAY prefix holds for a single command and is therefore repeated.
        const auto [asked, classes] =
            runCommand("for w in $(" + on + "xdotool search --pid " + std::to_string(game.pid()) +
                       "); do " + on + "xprop -id \"$w\" WM_CLASS; done");
        // xprop prints the instance name first and the class second; the leading comma makes the
        // match fall on the class.
        EXPECT_NE(classes.find(", \"" + APP_ID + "\"\n"), std::string::npos) << classes;
        click(display, SCREEN.scaled(430, 335, 100, 50));
        // The player's folder is looked at only once the program has ended, when the table has
        // been written.
        ASSERT_EQ(game.waitForExit(), 0) << game.errors();
        EXPECT_EQ(game.errors().find(" is missing "), std::string::npos) << game.errors();

        const fs::path playerFolder = dataHome / "GrubzillaMites";
        // Comparing the whole set also catches any other file left beside the table.
        EXPECT_EQ(namesIn(playerFolder), std::set<std::string>{"hs.dat"});
        std::error_code error;
        // With the error variable a missing file gives a size that cannot match, and its message,
        // instead of an exception.
        EXPECT_EQ(fs::file_size(playerFolder / "hs.dat", error), 540u) << error.message();
        EXPECT_EQ(namesIn("/"), rootBefore);
    }
};

TEST_F(InstalledGame, StartedFromRootItPlaysFromAReadOnlyPrefixAndKeepsTheTableInTheDataHome) {
    const fs::path prefix = installed();
    // Before the snapshot, since changing permissions would itself make the snapshots differ.
    makeReadOnly(prefix);
    const auto before = snapshot(prefix);
    ASSERT_FALSE(fs::exists(dataHome)) << "made when first needed";

    playAndExit(prefix / GRUBZ_GAMES_FOLDER / "grubzmites");
    EXPECT_EQ(snapshot(prefix), before) << "the game wrote into its installation";
}

TEST_F(InstalledGame, ItsMenuEntryMetainfoIconsAndManualPageAreInTheirPlaces) {
    const fs::path prefix = installed();
    const fs::path share = prefix / "share";
    const fs::path entry = share / "applications" / (APP_ID + ".desktop");
    const auto [validEntry, entrySaid] = runCommand("desktop-file-validate " + shellQuoted(entry));
    EXPECT_TRUE(validEntry) << entrySaid;
    // The validator can succeed and still print warnings, so silence is required too.
    EXPECT_EQ(entrySaid, "");
    std::ifstream entryText(entry);
    const std::string text{std::istreambuf_iterator<char>(entryText),
                           std::istreambuf_iterator<char>()};
    // The newlines on both sides demand the whole line: "Exec=grubzmites --window" does not
    // satisfy it.
    EXPECT_NE(text.find("\nExec=grubzmites\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nStartupWMClass=" + APP_ID + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nActions=window;enlarged;\n"), std::string::npos) << text;
    // Matching the heading, name and command as one piece ties the command to its own action.
    EXPECT_NE(text.find("\n[Desktop Action window]\nName=Play in a window\n"
                        "Exec=grubzmites --window\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n[Desktop Action enlarged]\nName=Play enlarged\n"
                        "Exec=grubzmites --zoom auto\n"),
              std::string::npos)
        << text;

    const fs::path metainfo = share / "metainfo" / (APP_ID + ".metainfo.xml");
    const auto [validMetainfo, metainfoSaid] =
        runCommand("appstreamcli validate --no-net " + shellQuoted(metainfo));
    EXPECT_TRUE(validMetainfo) << metainfoSaid;
    std::ifstream metainfoText(metainfo);
    const std::string xml{std::istreambuf_iterator<char>(metainfoText),
                          std::istreambuf_iterator<char>()};
    // The closing quote keeps a longer version that merely begins with this one from matching.
    EXPECT_NE(xml.find("<release version=\"" GRUBZ_VERSION "\""), std::string::npos) << xml;

    // For 48 the folder is "48x48", and the picture in it must really measure 48 by 48.
    for (int size : {48, 64, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = share / "icons" / "hicolor" / folder / "apps" / (APP_ID + ".png");
        EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
    }
    const auto [page, pageSaid] =
        runCommand("lexgrog " + shellQuoted(share / "man" / "man6" / "grubzmites.6.gz"));
    EXPECT_TRUE(page) << pageSaid;
    for (int sample = 0; sample <= 10; ++sample) {
        EXPECT_TRUE(fs::is_regular_file(share / "grubzmites" / (std::to_string(sample) + ".wv")));
    }
    EXPECT_TRUE(fs::is_regular_file(share / "grubzmites" / "cn.mid"));
}

TEST_F(InstalledGame, TheDebianPackagePassesLintianAndItsGamePlaysFromAScratchRoot) {
    const fs::path packages = scratch.path() / "packages";
    // cpack reads its configuration from the current folder, hence the cd; -B puts the package
    // into the scratch folder.
    const auto [packed, packSaid] =
        runCommand("cd " + shellQuoted(BUILD_FOLDER) + " && " + CPACK_PROGRAM + " -G DEB -B " +
                   shellQuoted(packages.string()));
    ASSERT_TRUE(packed) << packSaid;
    const fs::path deb = packages / ("grubzmites_" GRUBZ_VERSION "_amd64.deb");
    ASSERT_TRUE(fs::is_regular_file(deb)) << packSaid;

    // Only errors make lintian fail here; warnings do not.
    const auto [clean, lintianSaid] = runCommand("lintian --fail-on error " + shellQuoted(deb));
    EXPECT_TRUE(clean) << lintianSaid;
    const auto [fields, control] = runCommand("dpkg-deb -f " + shellQuoted(deb));
    EXPECT_NE(control.find("\nVersion: " GRUBZ_VERSION "\n"), std::string::npos) << control;
    EXPECT_NE(control.find("libsdl2-2.0-0 (>="), std::string::npos) << control;
    EXPECT_NE(control.find("libfluidsynth3 (>="), std::string::npos) << control;
    const auto [listed, contents] = runCommand("dpkg-deb -c " + shellQuoted(deb));
    std::istringstream lines(contents);
    for (std::string line; std::getline(lines, line);) {
        // Each line of the listing starts with kind and permissions, then owner and group. A link,
        // or a file writable by its group, matches none of the three allowed beginnings.
        EXPECT_NE(line.find(" root/root "), std::string::npos) << line;
        EXPECT_TRUE(line.starts_with("drwxr-xr-x") || line.starts_with("-rw-r--r--") ||
                    line.starts_with("-rwxr-xr-x"))
            << line;
    }

    // dpkg's own database in the scratch root; the libraries are the host's.
    const fs::path root = scratch.path() / "root";
    fs::create_directories(root / "var/lib/dpkg/info");
    fs::create_directories(root / "var/lib/dpkg/updates");
    // An empty status file tells dpkg that nothing is installed yet.
    std::ofstream(root / "var/lib/dpkg/status").flush();
    // With that empty database no dependency counts as met, so --force-depends is needed;
    // --force-not-root lets an ordinary user install.
    const auto [installedPackage, dpkgSaid] =
        runCommand("dpkg --root=" + shellQuoted(root) +
                   " --log=/dev/null --force-depends --force-not-root -i " + shellQuoted(deb));
    ASSERT_TRUE(installedPackage) << dpkgSaid;
    const fs::path program = root / "usr/games/grubzmites";
    const auto [versioned, version] =
        runCommand("{ " + shellQuoted(program) + " --version 2>/dev/null; }");
    EXPECT_TRUE(versioned);
    EXPECT_EQ(version, "GrubzMites " GRUBZ_VERSION "\n");

    // After the installation, which has to write here, and before the snapshot. Only usr is locked
    // and compared, not dpkg's database under var.
    makeReadOnly(root / "usr");
    const auto before = snapshot(root / "usr");
    playAndExit(program);
    EXPECT_EQ(snapshot(root / "usr"), before) << "the game wrote into its installation";
}

}  // namespace

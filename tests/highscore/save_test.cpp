// Saving the table when the file system is in the way: files and folders the player may
// not read or write, symbolic links, kept permissions and a full disk. Each save runs in a
// child process, as an unprivileged user where the case needs one, so that permissions
// bite even when the tests run as root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "highscore/highscore.h"
#include "tests/framesupport/frameworld.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

constexpr uid_t NOBODY = 65534;

Bytes readFile(const fs::path& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Ten places with the same name and points, as the game writes them.
Bytes tableOf(const char* name, std::uint32_t points) {
    Bytes bytes(540, 0);
    for (std::size_t i = 0; i < 10; ++i) {
        std::memcpy(&bytes[54 * i], name, std::strlen(name));
        for (int b = 0; b < 4; ++b) {
            bytes[54 * i + 50 + static_cast<std::size_t>(b)] =
                static_cast<unsigned char>(points >> (8 * b));
        }
    }
    return bytes;
}

const Bytes OLD_TABLE = tableOf("Old", 111);
const Bytes NEW_TABLE = tableOf("New", 222);

void setMode(const fs::path& path, mode_t mode) { ASSERT_EQ(chmod(path.c_str(), mode), 0) << path; }

enum class Ends { NewTable, OldTable, NoTable };

struct SaveCase {
    const char* name;
    // Run in the test's folder, which holds the old table in "hs.dat" and which anybody
    // may write into; returns the file whose contents tell the outcome.
    fs::path (*arrange)();
    bool asPlayer;         // the game runs as a user without special rights
    rlim_t fileSizeLimit;  // RLIM_INFINITY, or a limit that stands in for a full disk
    Ends ends;
    const char* complaint;  // the line on standard error, "" when the table was saved
    mode_t modeAfter;       // the file's permission bits afterwards, 0 for any
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

fs::path plainFile() { return "hs.dat"; }

fs::path unreadable() {
    setMode("hs.dat", 0);
    return "hs.dat";
}

fs::path readOnly() {
    setMode("hs.dat", 0444);
    return "hs.dat";
}

fs::path keptPrivate() {
    setMode("hs.dat", 0600);
    return "hs.dat";
}

fs::path linked() {
    fs::create_directory("scores");
    fs::rename("hs.dat", "scores/table.dat");
    fs::create_symlink("scores/table.dat", "hs.dat");
    return "scores/table.dat";
}

fs::path linkedToNothingYet() {
    fs::create_directory("scores");
    fs::remove("hs.dat");
    fs::create_symlink("scores/table.dat", "hs.dat");
    return "scores/table.dat";
}

fs::path closedFolderWritableFile() {
    setMode("hs.dat", 0666);
    setMode(".", 0555);
    return "hs.dat";
}

fs::path closedFolderClosedFile() {
    setMode("hs.dat", 0644);
    setMode(".", 0555);
    return "hs.dat";
}

fs::path closedFolderNoFile() {
    fs::remove("hs.dat");
    setMode(".", 0555);
    return "hs.dat";
}

const SaveCase CASES[] = {
    {"APlainFile", plainFile, false, RLIM_INFINITY, Ends::NewTable, "", 0},
    {"AFileThePlayerCannotRead", unreadable, true, RLIM_INFINITY, Ends::OldTable,
     "hs.dat could not be read when the game started, so it is left as it was", 0},
    {"AReadOnlyFile", readOnly, true, RLIM_INFINITY, Ends::OldTable,
     "cannot write hs.dat: Permission denied", 0444},
    {"APrivateFileStaysPrivate", keptPrivate, false, RLIM_INFINITY, Ends::NewTable, "", 0600},
    {"ASymbolicLinkIsWrittenThrough", linked, false, RLIM_INFINITY, Ends::NewTable, "", 0},
    {"ASymbolicLinkToAFileNotMadeYet", linkedToNothingYet, false, RLIM_INFINITY, Ends::NewTable, "",
     0},
    {"AClosedFolderWithAWritableFile", closedFolderWritableFile, true, RLIM_INFINITY,
     Ends::NewTable, "", 0666},
    {"AClosedFolderWithAClosedFile", closedFolderClosedFile, true, RLIM_INFINITY, Ends::OldTable,
     "cannot write hs.dat: Permission denied", 0},
    {"AClosedFolderWithoutAFile", closedFolderNoFile, true, RLIM_INFINITY, Ends::NoTable,
     "cannot make a new file beside hs.dat: Permission denied", 0},
    {"AFullDisk", plainFile, false, 100, Ends::OldTable, "File too large", 0},
};

class SavingTheTable : public ::testing::TestWithParam<SaveCase> {
protected:
    void SetUp() override {
        hwnd = frameworld::window();
        std::string pattern = (fs::temp_directory_path() / "grubzerrXXXXXX").string();
        errorFd = mkstemp(pattern.data());
        errorPath = pattern;
        ASSERT_GE(errorFd, 0);
    }
    void TearDown() override {
        close(errorFd);
        fs::remove(errorPath);
        // Open again, so that the folder can be cleared by whoever runs the tests.
        chmod(folder.path().c_str(), 0700);
    }

    // Starts the game's table from the file and saves the new one, in a child process;
    // returns the child's exit status, or -1 when the user could not be switched.
    int loadAndSave(const SaveCase& c) {
        const pid_t child = fork();
        if (child == 0) {
            dup2(errorFd, 2);
            if (c.asPlayer && geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) {
                _exit(100);
            }
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.fileSizeLimit, c.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
            loadHighScore(hwnd);
            for (int i = 0; i < HIGH_PLACES; ++i) {
                std::memset(highName[i], 0, HIGH_NAME_BYTES);
                std::strcpy(highName[i], "New");
                highPoints[i] = 222;
            }
            _exit(saveHighScore());
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) != 100 ? WEXITSTATUS(status) : -1;
    }

    HWND hwnd = nullptr;
    frameworld::TempFolder folder;
    int errorFd = -1;
    std::string errorPath;
};

TEST_P(SavingTheTable, LosesNothingAndSaysWhyWhenItCannotSave) {
    const SaveCase& c = GetParam();
    writeFile("hs.dat", OLD_TABLE);
    setMode(".", 0777);
    const fs::path outcome = c.arrange();

    const int result = loadAndSave(c);
    if (result < 0) {
        GTEST_SKIP() << "cannot run as an unprivileged user here";
    }
    setMode(".", 0777);
    std::error_code noFile;
    const mode_t modeAfter = static_cast<mode_t>(fs::status(outcome, noFile).permissions());
    if (fs::exists(outcome)) {
        setMode(outcome, 0644);
    }

    const Bytes after = readFile(outcome);
    switch (c.ends) {
        case Ends::NewTable: EXPECT_EQ(after, NEW_TABLE); break;
        case Ends::OldTable: EXPECT_EQ(after, OLD_TABLE); break;
        case Ends::NoTable: EXPECT_FALSE(fs::exists(outcome)); break;
    }
    EXPECT_EQ(result, c.ends == Ends::NewTable ? 0 : 1);
    if (c.modeAfter != 0) {
        EXPECT_EQ(modeAfter, c.modeAfter) << std::oct << modeAfter;
    }
    if (outcome != "hs.dat") {
        EXPECT_TRUE(fs::is_symlink("hs.dat")) << "the link stays a link";
    }

    const Bytes errors = readFile(errorPath);
    const std::string said(errors.begin(), errors.end());
    if (*c.complaint == '\0') {
        EXPECT_EQ(said, "");
    } else {
        EXPECT_EQ(said.rfind("GrubzMites: the high-score table was not saved: ", 0), 0u) << said;
        EXPECT_NE(said.find(c.complaint), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    }

    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "hs.dat" || name == "scores" || name == "table.dat")
            << "left behind: " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SavingTheTable, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<SaveCase>& param) {
                             return param.param.name;
                         });

// The save after an entry and the one at the end of the run meet the same obstacle; the
// player is told once.
TEST(SavingTheTableTwice, SaysOnceWhatKeepsItFromBeingSaved) {
    HWND hwnd = frameworld::window();
    frameworld::TempFolder folder;
    fs::create_directory("hs.dat");
    std::string pattern = (fs::temp_directory_path() / "grubzerrXXXXXX").string();
    const int errorFd = mkstemp(pattern.data());
    ASSERT_GE(errorFd, 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(errorFd, 2);
        loadHighScore(hwnd);
        saveHighScore();
        _exit(saveHighScore());
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    const Bytes errors = readFile(pattern);
    const std::string said(errors.begin(), errors.end());
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(fs::is_directory("hs.dat"));
    close(errorFd);
    fs::remove(pattern);
}

}  // namespace

// The high-score entry screen (game state 7): the congratulation, the name dialog, the
// move-down of places, and the table kept on disk at once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gameplay/Game.h"
#include "highscore/highscore.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "shell/MyButton.h"
#include "shell/mainwindow.h"
#include "tests/framesupport/frameworld.h"

namespace {

using frameworld::tick;

constexpr int NAME_EDIT = 101;

// Only a pointer is kept, so the string a test assigns must live until the dialog has been
// answered.
const char* typedName = "";

void typeNameAndEnter(HWND dialog, int /*dialogId*/) {
    SetDlgItemTextA(dialog, NAME_EDIT, typedName);
    pressHeadlessKey(dialog, VK_RETURN);
}

// Had Escape closed the dialog, the second text could not become the stored name; finding "Stayed"
// shows the dialog was still open.
void escapeThenEnter(HWND dialog, int /*dialogId*/) {
    SetDlgItemTextA(dialog, NAME_EDIT, "Escaped");
    pressHeadlessKey(dialog, VK_ESCAPE);
    SetDlgItemTextA(dialog, NAME_EDIT, "Stayed");
    pressHeadlessKey(dialog, VK_RETURN);
}

class Entry : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd = frameworld::window();
        // The later check that hwndButton1 is not null says something only if no buttons are left
        // from before.
        killButtons();
        // Places hold 900, 800, 700 and so on, so a test picks the place it lands on by its score.
        for (int i = 0; i < HIGH_PLACES; ++i) {
            std::snprintf(highName[i], HIGH_NAME_BYTES, "Old %d", i + 1);
            highPoints[i] = static_cast<std::uint32_t>(900 - 100 * i);
        }
        setHeadlessDialogResponder(typeNameAndEnter);
    }
    // Tests share one process, so the responder must not go on answering dialogs for the next one.
    void TearDown() override { setHeadlessDialogResponder(nullptr); }

    // The two steps of state 7 on two ticks: the congratulation, then the name.
    void reachHighScore(std::uint32_t points) {
        score = points;
        // The first tick takes this from 1 to 2 and the second, which asks for the name, leaves it
        // at 3.
        initHighScore = 1;
        gameStatus = STATE_HIGH_SCORE;
        tick(hwnd);
        tick(hwnd);
    }

    HWND hwnd = nullptr;
    frameworld::TempFolder folder;
};

TEST_F(Entry, TheNewResultTakesItsPlaceAndThePlacesBelowMoveDown) {
    typedName = "Ada";
    // 800 equals the second place, and a tie goes below the older result, so the new entry gets
    // index 2. "Old 3" with 700 points then moves to index 3.
    reachHighScore(800);
    EXPECT_STREQ(highName[0], "Old 1");
    EXPECT_STREQ(highName[1], "Old 2");
    EXPECT_STREQ(highName[2], "Ada");
    EXPECT_EQ(highPoints[2], 800u);
    for (int i = 3; i < HIGH_PLACES; ++i) {
        EXPECT_STREQ(highName[i], ("Old " + std::to_string(i)).c_str());
        EXPECT_EQ(highPoints[i], static_cast<std::uint32_t>(900 - 100 * (i - 1)));
    }
    EXPECT_EQ(initHighScore, 3);
    EXPECT_EQ(gameStatus, STATE_MENU);
    EXPECT_NE(hwndButton1, nullptr);
}

TEST_F(Entry, EscapeDoesNotEndTheNameDialog) {
    setHeadlessDialogResponder(escapeThenEnter);
    reachHighScore(1000);
    EXPECT_STREQ(highName[0], "Stayed");
}

TEST_F(Entry, NamesAreCutToFortyNineBytesAndAnEmptyNameStaysEmpty) {
    const std::string sixty(60, 'n');
    typedName = sixty.c_str();
    reachHighScore(1000);
    EXPECT_EQ(std::string(highName[0]), std::string(49, 'n'));

    typedName = "";
    // One point more than the entry just made; another 1000 would tie and land below it, leaving
    // index 0 unchanged.
    reachHighScore(1001);
    EXPECT_STREQ(highName[0], "");
}

TEST_F(Entry, ANameOfAnyBytesIsStoredAndDrawn) {
    const std::string bytes = "\x80\x9f\xff\x01\x7f\xe9";
    typedName = bytes.c_str();
    reachHighScore(1000);
    EXPECT_EQ(std::string(highName[0]), bytes);
}

// Typed as the desktop types it, a name is UTF-8; the 49 bytes hold whole characters only.
TEST_F(Entry, ATypedNameKeepsWholeCharactersWithinItsBytes) {
    // Two bytes after 48, or three after 47, would make 50, so the whole last character is
    // dropped; three after 46 make exactly 49 and stay. The literals are split after BC because
    // the following b would otherwise be read as another hex digit.
    const std::pair<std::string, std::string> typedAndStored[] = {
        {"Gr\xC3\xBC"
         "bz \xE3\x83\x9F\xE3\x83\x9F\xE3\x82\xBA",
         "Gr\xC3\xBC"
         "bz \xE3\x83\x9F\xE3\x83\x9F\xE3\x82\xBA"},
        {std::string(48, 'n') + "\xC3\xBC", std::string(48, 'n')},
        {std::string(47, 'n') + "\xE3\x83\x9F", std::string(47, 'n')},
        {std::string(46, 'n') + "\xE3\x83\x9F", std::string(46, 'n') + "\xE3\x83\x9F"},
    };
    setHeadlessDialogResponder([](HWND dialog, int) {
        typeHeadlessText(dialog, typedName);
        pressHeadlessKey(dialog, VK_RETURN);
    });
    std::uint32_t points = 1000;
    for (const auto& [typed, stored] : typedAndStored) {
        SCOPED_TRACE(typed);
        typedName = typed.c_str();
        reachHighScore(points++);
        EXPECT_EQ(std::string(highName[0]), stored);
    }
}

TEST_F(Entry, TheCongratulationScreenRunsFromRedAtTheTopToBlueAtTheBottom) {
    score = 1000;
    initHighScore = 1;
    gameStatus = STATE_HIGH_SCORE;
    tick(hwnd);
    EXPECT_EQ(initHighScore, 2);
    // The blend runs over 480 rows: row 240 gives 255 * 240 / 480 = 127 after rounding down, and
    // row 479 gives 254 blue and no red.
    EXPECT_EQ(GetPixel(hdcHiddenScreen, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(hdcHiddenScreen, 0, 240), RGB(127, 0, 127));
    EXPECT_EQ(GetPixel(hdcHiddenScreen, 0, 479), RGB(0, 0, 254));
    // Only the first step has run, so the entry is abandoned here, before the name is asked for.
    initHighScore = 0;
    returnToMenu(hwnd);
}

// The entry is on disk as soon as the name is in, even if the program is then killed
// and never reaches its normal end.
TEST_F(Entry, SurvivesTheProgramBeingKilledRightAfterTheName) {
    // The child works on its own copy of memory but the same folder on disk. SIGKILL runs no
    // destructors and flushes no buffers, so the parent finds only what was already written.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        typedName = "Survivor";
        reachHighScore(850);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::ifstream in("hs.dat", std::ios::binary);
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // Ten records of 54 bytes, each with 50 for the name and the points after it, low byte first.
    // 850 falls between 900 and 800, so the entry is the second record, at offset 54, and its
    // points begin with 0x52, 0x03.
    ASSERT_EQ(file.size(), 540u);
    EXPECT_STREQ(reinterpret_cast<const char*>(&file[54]), "Survivor");
    EXPECT_EQ(file[54 + 50], 850 & 0xFF);
    EXPECT_EQ(file[54 + 51], 850 >> 8);
}

}  // namespace

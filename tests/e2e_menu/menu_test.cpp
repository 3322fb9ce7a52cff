// The game's menu on a real X display at 1024 x 768 (every menu position scaled by 1.6):
// a steering button shows the choice, About opens and closes only with OK or Enter, START
// begins a game, and EXIT ends the program with the high-score table written.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"

using namespace e2e;
namespace fs = std::filesystem;

namespace {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr Rgb black{0, 0, 0};
constexpr Rgb dialogFace{192, 192, 192};

// The buttons' places on this screen.
struct Area {
    int x, y, w, h;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
};
constexpr Area start{176, 536, 160, 80};
constexpr Area exitButton{688, 536, 160, 80};
constexpr Area keyboard{320, 691, 128, 32};
constexpr Area about{832, 691, 128, 32};

// The pixels of an area of the screen, to tell whether it has changed.
std::vector<std::uint8_t> pixelsOf(const Screenshot& s, const Area& a) {
    std::vector<std::uint8_t> pixels;
    for (int y = a.y; y < a.y + a.h; ++y) {
        for (int x = a.x; x < a.x + a.w; ++x) {
            const Rgb c = s.at(x, y);
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(c.r),
                                         static_cast<std::uint8_t>(c.g),
                                         static_cast<std::uint8_t>(c.b)});
        }
    }
    return pixels;
}

bool allBlack(const Screenshot& s, const Area& a) { return s.regionIs(a.x, a.y, a.w, a.h, black); }

// The game's folder of its own for each test: its data files linked in, and nothing else,
// so that the table it writes is the test's.
class GameFolder {
public:
    GameFolder() {
        std::string pattern = (fs::temp_directory_path() / "grubzmenuXXXXXX").string();
        path_ = mkdtemp(pattern.data());
        for (const auto& entry : fs::directory_iterator(GRUBZ_GAME_DIR)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && name != "GrubzMites" && name != "hs.dat") {
                fs::create_symlink(entry.path(), path_ / name);
            }
        }
    }
    ~GameFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(waitFor([&] { return !allBlack(display.screenshot(), start); }, 60s))
            << "the menu's buttons never showed: " << game.errors();
    }

    bool areaChanges(const Area& a, const std::vector<std::uint8_t>& before) {
        return waitFor([&] { return pixelsOf(display.screenshot(), a) != before; });
    }
    void click(const Area& a) {
        display.moveMouse(a.cx(), a.cy());
        display.mouseDown();
        display.mouseUp();
    }
    bool dialogShown() { return near(display.screenshot().at(WIDTH / 2, HEIGHT / 2), dialogFace); }

    GameFolder folder;
    VirtualDisplay display{WIDTH, HEIGHT, false};
    Program game{display, GRUBZ_PROGRAM, folder.path().string()};
};

TEST_F(Menu, AClickOnKeyboardShowsItIsChosen) {
    const auto keyboardBefore = pixelsOf(display.screenshot(), keyboard);
    click(keyboard);
    EXPECT_TRUE(areaChanges(keyboard, keyboardBefore));
    EXPECT_TRUE(game.running());
}

TEST_F(Menu, AboutClosesWithEnterButNotWithEscape) {
    click(about);
    ASSERT_TRUE(waitFor([&] { return dialogShown(); })) << game.errors();

    display.key("Escape");
    // Behind the dialog the menu goes on; by the time the animation has moved on, Escape
    // would long have closed it.
    const Area picture{256, 96, 512, 60};
    EXPECT_TRUE(areaChanges(picture, pixelsOf(display.screenshot(), picture)));
    EXPECT_TRUE(dialogShown());

    display.key("Return");
    EXPECT_TRUE(waitFor([&] { return !dialogShown(); }));
    EXPECT_TRUE(game.running());
}

TEST_F(Menu, StartBeginsAGameWithTheGetReadyBanner) {
    click(start);
    // The window turns black around the centred playfield, and when the banner has run
    // its course a gradient from dark blue to dark green surrounds the play.
    EXPECT_TRUE(waitFor([&] { return allBlack(display.screenshot(), Area{0, 0, 150, 100}); }));
    EXPECT_TRUE(waitFor([&] { return near(display.screenshot().at(5, 0), Rgb{0, 0, 127}, 3); },
                        60s))
        << game.errors();
    EXPECT_TRUE(game.running());
}

TEST_F(Menu, ExitEndsTheProgramAndWritesTheTable) {
    click(exitButton);
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
    std::ifstream in(folder.path() / "hs.dat", std::ios::binary);
    const std::vector<char> table{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    ASSERT_EQ(table.size(), 540u);
    EXPECT_EQ(std::string(table.data()), "Nobody");
    EXPECT_EQ(std::string(table.data() + 54), "Nobody");
}

}  // namespace

// What the end-to-end tests of the real game share: a folder of its own for each run of the
// game, the screen sizes they run at with the menu's places scaled to them as the game
// scales them, and the game's own pictures enlarged as the game enlarges them, so that a
// screenshot can be checked pixel for pixel.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "harness.h"

namespace gameonscreen {

struct Area {
    int x, y, w, h;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
};

struct ScreenSetup {
    int width, height;
    bool windowManager;
    double skX() const { return width * 0.0015625; }
    double skY() const { return height * (1.0 / 480); }
    // A place given in the 640 x 480 design, on this screen.
    Area scaled(int left, int top, int w, int h) const;
    // Where the hidden screen is copied unscaled, in the middle.
    int originX() const { return (width - 640) / 2; }
    int originY() const { return (height - 480) / 2; }
};
// For test names: "1024x768" or "1024x768_openbox".
std::string setupName(const ScreenSetup& setup);
inline void PrintTo(const ScreenSetup& setup, std::ostream* out) { *out << setupName(setup); }

// The game's folder of its own for one run: its data files linked in and nothing else, so
// that the table it writes is the run's.
class GameFolder {
public:
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One of the game's built-in pictures, stretched to width x height by the same copy the
// game draws with.
class Picture {
public:
    Picture(const char* name, int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    e2e::Rgb at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    // How many pixels of the part of the picture differ from the screenshot, with the
    // picture's top-left corner at (x, y) of the screen.
    int differences(const e2e::Screenshot& shot, int x, int y, Area part) const;
    int differences(const e2e::Screenshot& shot, int x, int y) const {
        return differences(shot, x, y, Area{0, 0, width_, height_});
    }
    bool shownAt(const e2e::Screenshot& shot, int x, int y) const {
        return differences(shot, x, y) == 0;
    }

private:
    int width_, height_;
    std::vector<e2e::Rgb> pixels_;
};

// Waits until the game follows the mouse: START lights up with the mouse over it. Input
// that reaches a window in the first moments after it appears may never come through to
// the game, so a test's first click waits for this.
bool followsTheMouse(const e2e::VirtualDisplay& display, const ScreenSetup& setup);

// A click of the left button in the middle of the area.
void click(const e2e::VirtualDisplay& display, const Area& area);

// Clicks START until its button is gone from the screen: a click that a busy machine
// delivered too early to count is made again, up to three times in all.
void pressStart(const e2e::VirtualDisplay& display, const ScreenSetup& setup);

// From the menu, chooses the steering device by its button and presses START.
void startFromTheMenu(const e2e::VirtualDisplay& display, const ScreenSetup& setup,
                      const Area& deviceButton);

}  // namespace gameonscreen

// The game's frame opened headless for scenario tests: the main window with its state
// machine, driven by calling its window procedure the way the message loop would.
//
// One window per test program: it is opened on first use at 1024 x 768, with the game's
// own resources except for a made-up intro picture whose every pixel tells where in the
// picture it comes from. Tests set the state they need, since one test may follow another
// in the same process.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "gameplay/gamestate.h"
#include "resources/gameresources.h"
#include "shell/mainwindow.h"

namespace frameworld {

constexpr int SCREEN_WIDTH = 1024;
constexpr int SCREEN_HEIGHT = 768;
constexpr std::int64_t START_TIME = 1700000000;

// A 24-bit picture file of width x height whose pixel colours come from `colour`.
template <typename Colour>
std::vector<unsigned char> makeBmp(int width, int height, Colour colour) {
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
    std::vector<unsigned char> file(54 + pixelBytes, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            file[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
        }
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    file[26] = 1;
    file[28] = 24;
    put32(34, pixelBytes);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = &file[54 + static_cast<std::size_t>((height - 1 - y) * rowBytes)];
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            row[3 * x + 0] = static_cast<unsigned char>(GetBValue(c));
            row[3 * x + 1] = static_cast<unsigned char>(GetGValue(c));
            row[3 * x + 2] = static_cast<unsigned char>(GetRValue(c));
        }
    }
    return file;
}

// The intro picture's pixel (x, y): red x mod 256, green y, blue 50 or 150 by x / 256.
inline COLORREF introColour(int x, int y) { return RGB(x % 256, y, x < 256 ? 50 : 150); }
struct IntroPixel {
    int x, y;
    bool operator==(const IntroPixel&) const = default;
};
inline IntroPixel introPixelOf(COLORREF c) {
    return IntroPixel{GetRValue(c) + (GetBValue(c) == 150 ? 256 : 0), GetGValue(c)};
}

inline const ResourceTable& testResources() {
    static const std::vector<unsigned char> intro = makeBmp(320, 240, introColour);
    static const std::vector<BitmapResource> bitmaps = [] {
        std::vector<BitmapResource> list;
        bool replaced = false;
        for (std::size_t i = 0; i < gameResources.bitmapCount; ++i) {
            BitmapResource r = gameResources.bitmaps[i];
            if (std::string(r.name) == "IntroPic") {
                r.data = intro.data();
                r.size = intro.size();
                replaced = true;
            }
            list.push_back(r);
        }
        if (!replaced) {
            list.push_back(BitmapResource{"IntroPic", intro.data(), intro.size()});
        }
        return list;
    }();
    static const ResourceTable table{bitmaps.data(), bitmaps.size(), gameResources.dialogs,
                                     gameResources.dialogCount};
    return table;
}

// Each test runs in a folder of its own, so that "hs.dat" and the other files the game
// opens by relative name never meet those of another test.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "grubzXXXXXX").string();
        path_ = mkdtemp(pattern.data());
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TempFolder() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

inline HWND window() {
    static HWND hwnd = [] {
        TempFolder folder;  // the start-up finds no table file: the default table
        startHeadless(SCREEN_WIDTH, SCREEN_HEIGHT);
        setHeadlessTime(START_TIME);
        return openMainWindow(&testResources(), nullptr, SW_SHOWNORMAL);
    }();
    return hwnd;
}

inline void tick(HWND hwnd, int times = 1) {
    for (int i = 0; i < times; ++i) {
        WndProc(hwnd, WM_TIMER, 2, 0);
    }
}

// A fresh playfield of level l in play, at the start of a game's score and lives.
inline void startLevel(HWND hwnd, std::uint32_t l) {
    level = l;
    score = 0;
    lifes = 4;
    lifeAdd = 500000;
    initGameArea(hwnd);
    gameStatus = STATE_PLAYING;
}

inline void paint(HWND hwnd) { WndProc(hwnd, WM_PAINT, 0, 0); }

// Delivers whatever is pending (input, repaints), as the message loop would.
inline void pump() {
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        DispatchMessageA(&msg);
    }
}

// Lets `ms` of the clock pass, 50 ms at a time, delivering what falls due as the message
// loop would: ticks, repaints.
inline void runFor(int ms) {
    for (int t = 0; t < ms; t += 50) {
        advanceHeadlessMilliseconds(50);
        pump();
    }
}

// A key pressed over the window, and what follows delivered.
inline void press(HWND hwnd, int virtualKey) {
    PostMessageA(hwnd, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 0);
    pump();
}

}  // namespace frameworld

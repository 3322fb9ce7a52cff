/*
 * Gives the end-to-end tests a private game folder, reference pictures and mouse actions for the
 * menu. A Picture is drawn once through the game's own resources and stretching copy, then kept as
 * plain colours to hold against screenshots. The mouse helpers use such pictures to decide from
 * the screen alone whether the game has reacted, repeating an action when it has not.
 */
#include "game_on_screen.h"

#include <stdlib.h>

#include <stdexcept>

#include "platform/gdi.h"
#include "platform/resources.h"
#include "resources/gameresources.h"

namespace fs = std::filesystem;

namespace gameonscreen {

Area ScreenSetup::scaled(int left, int top, int w, int h) const {
    // Each value is cut down on its own: on a screen 800 wide the factor is 1.25, and left 110
    // becomes 137.
    return Area{static_cast<int>(skX() * left), static_cast<int>(skY() * top),
                static_cast<int>(skX() * w), static_cast<int>(skY() * h)};
}

std::string setupName(const ScreenSetup& setup) {
    return std::to_string(setup.width) + "x" + std::to_string(setup.height) +
           (setup.windowManager ? "_openbox" : "");
}

GameFolder::GameFolder() {
    std::string pattern = (fs::temp_directory_path() / "grubzgameXXXXXX").string();
    // mkdtemp writes the name it chose over the X characters in place, so pattern holds the real
    // path afterwards.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a folder for the game");
    }
    path_ = pattern;
    for (const auto& entry : fs::directory_iterator(GRUBZ_GAME_DIR)) {
        const std::string name = entry.path().filename().string();
        // A linked hs.dat would carry the run's writes through to the shared game folder.
        // Subfolders are not linked.
        if (entry.is_regular_file() && name != "GrubzMites" && name != "hs.dat") {
            fs::create_symlink(entry.path(), path_ / name);
        }
    }
}

GameFolder::~GameFolder() {
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing out of the destructor. Links are
    // removed, not the files they point to.
    fs::remove_all(path_, ignored);
}

Picture::Picture(const char* name, int width, int height) : width_(width), height_(height) {
    HBITMAP picture = LoadBitmapA(&gameResources, name);
    BITMAP size{};
    if (!picture || GetObjectA(picture, sizeof size, &size) == 0) {
        throw std::runtime_error(std::string("the game has no picture ") + name);
    }
    HDC source = CreateCompatibleDC(nullptr);
    HDC target = CreateCompatibleDC(nullptr);
    HBITMAP stretched = CreateCompatibleBitmap(nullptr, width, height);
    HGDIOBJ oldSource = SelectObject(source, picture);
    HGDIOBJ oldTarget = SelectObject(target, stretched);
    StretchBlt(target, 0, 0, width, height, source, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
    pixels_.reserve(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = GetPixel(target, x, y);
            pixels_.push_back(e2e::Rgb{GetRValue(c), GetGValue(c), GetBValue(c)});
        }
    }
    // The old objects go back in first, because GDI does not delete a bitmap that is selected into
    // a DC.
    SelectObject(source, oldSource);
    SelectObject(target, oldTarget);
    DeleteDC(source);
    DeleteDC(target);
    DeleteObject(stretched);
    DeleteObject(picture);
}

int Picture::differences(const e2e::Screenshot& shot, int x, int y, Area part) const {
    int n = 0;
    for (int py = part.y; py < part.y + part.h; ++py) {
        for (int px = part.x; px < part.x + part.w; ++px) {
            // The part is counted in the picture's own coordinates: with x at 176, picture column
            // 5 is held against screen column 181.
            n += !e2e::near(shot.at(x + px, y + py), at(px, py), 2);
        }
    }
    return n;
}

bool followsTheMouse(const e2e::VirtualDisplay& display, const ScreenSetup& setup) {
    const Area start = setup.scaled(110, 335, 100, 50);
    const Picture lit("Button1Inside", start.w, start.h);
    int nudge = 0;
    return e2e::waitFor([&] {
        // A move that was lost is made again, a pixel aside so that it is a move.
        nudge = 1 - nudge;
        display.moveMouse(start.cx() + nudge, start.cy());
        return lit.shownAt(display.screenshot(), start.x, start.y);
    });
}

void click(const e2e::VirtualDisplay& display, const Area& area) {
    display.moveMouse(area.cx(), area.cy());
    display.mouseDown();
    display.mouseUp();
}

void pressStart(const e2e::VirtualDisplay& display, const ScreenSetup& setup) {
    const Area start = setup.scaled(110, 335, 100, 50);
    const Picture lit{"Button1Inside", start.w, start.h};
    const Picture unlit{"Button1Outside", start.w, start.h};
    // Both looks of the button must be gone, since the mouse rests on it and a missed click may
    // leave it lit or unlit. Each try waits up to ten seconds. After the third the function
    // returns just as it does on success, so a caller has to check the screen itself.
    for (int i = 0; i < 3; ++i) {
        click(display, start);
        if (e2e::waitFor(
                [&] {
                    const e2e::Screenshot shot = display.screenshot();
                    return !lit.shownAt(shot, start.x, start.y) &&
                           !unlit.shownAt(shot, start.x, start.y);
                },
                std::chrono::seconds(10))) {
            return;
        }
    }
}

void startFromTheMenu(const e2e::VirtualDisplay& display, const ScreenSetup& setup,
                      const Area& deviceButton) {
    click(display, deviceButton);
    pressStart(display, setup);
}

}  // namespace gameonscreen

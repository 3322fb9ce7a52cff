/*
 * Runs the game's own window procedure on the headless platform and reads the result back as
 * pixels. openGame comes first, since it starts the platform and returns the window that the other
 * calls take. Ticks are made by tickAndShow, which sends timer messages straight to WndProc and
 * then empties the queue, so a picture taken afterwards shows the repaints they asked for.
 */
#include "screens.h"

#include <filesystem>

#include "platform/display.h"
#include "platform/headless.h"
#include "resources/gameresources.h"
#include "shell/MyButton.h"
#include "shell/mainwindow.h"
#include "stage/stage.h"

namespace screens {

namespace {

// Where the menu places its buttons on the 640 x 480 design, scaled as it scales them.
struct Place {
    HWND* button;
    int left, top;
};
const Place places[] = {{&hwndButton1, 110, 335}, {&hwndButton2, 430, 335},
                        {&hwndButton3, 40, 432},  {&hwndButton4, 200, 432},
                        {&hwndButton5, 360, 432}, {&hwndButton6, 520, 432}};

void overlay(Picture& picture, const Place& place) {
    RECT r{};
    HDC dc = GetDC(*place.button);
    if (!dc || !GetClientRect(*place.button, &r)) {
        return;
    }
    // The product is cut down to a whole pixel: with skX at 1.6, left 430 gives 688.
    const POINT origin{static_cast<int>(skX * place.left), static_cast<int>(skY * place.top)};
    for (int y = 0; y < r.bottom; ++y) {
        for (int x = 0; x < r.right; ++x) {
            const int sx = origin.x + x;
            const int sy = origin.y + y;
            // Button pixels beyond the picture are dropped; their flat index would land in another
            // row or past the end.
            if (sx >= 0 && sy >= 0 && sx < picture.width && sy < picture.height) {
                picture.pixels[static_cast<std::size_t>(sy * picture.width + sx)] =
                    GetPixel(dc, x, y);
            }
        }
    }
    ReleaseDC(*place.button, dc);
}

}  // namespace

Picture windowPicture(HWND hwnd) {
    Picture picture;
    RECT r{};
    GetClientRect(hwnd, &r);
    picture.width = r.right;
    picture.height = r.bottom;
    picture.pixels.resize(static_cast<std::size_t>(r.right) * static_cast<std::size_t>(r.bottom));
    HDC dc = GetDC(hwnd);
    for (int y = 0; y < r.bottom; ++y) {
        for (int x = 0; x < r.right; ++x) {
            picture.pixels[static_cast<std::size_t>(y * r.right + x)] = GetPixel(dc, x, y);
        }
    }
    ReleaseDC(hwnd, dc);
    if (gameStatus == STATE_MENU) {
        for (const Place& place : places) {
            overlay(picture, place);
        }
    }
    return picture;
}

std::uint64_t hashOf(const Picture& picture) {
    std::uint64_t h = 1469598103934665603ULL;
    for (COLORREF c : picture.pixels) {
        // Multiplying after each XOR makes the order of the pixels count, and the product wraps
        // modulo 2^64.
        h = (h ^ c) * 1099511628211ULL;
    }
    return h;
}

HWND openGame(int displayWidth, int displayHeight, int zoom) {
    startHeadless(displayWidth, displayHeight);
    if (zoom != NO_ZOOM) {
        requestZoom(zoom);
    }
    setHeadlessTime(1700000000);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "grubz-screens";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    // The folder keeps its name from run to run, so a table left by an earlier run goes before the
    // window opens.
    std::filesystem::remove(folder / "hs.dat");
    HWND hwnd = openMainWindow(&gameResources, nullptr, SW_SHOWNORMAL);
    tickAndShow(hwnd, 0);
    return hwnd;
}

void tickAndShow(HWND hwnd, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        WndProc(hwnd, WM_TIMER, 2, 0);
    }
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        // Queued timer messages are dropped, so the game advances by exactly the ticks sent above.
        if (msg.message != WM_TIMER) {
            DispatchMessageA(&msg);
        }
    }
}

void startGame(HWND hwnd, int ticks) {
    WndProc(hwnd, WM_COMMAND, ID_START, 0);
    tickAndShow(hwnd, ticks);
}

void playFor(HWND hwnd, int ticks) {
    // Single ticks, so that the count below starts right where play begins.
    while (gameStatus != STATE_PLAYING) {
        tickAndShow(hwnd);
    }
    tickAndShow(hwnd, ticks);
}

}  // namespace screens

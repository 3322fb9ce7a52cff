// Block copies the game makes every frame: a masked 39 by 39 sprite, the hidden screen
// copied to the window unscaled, and the hidden screen stretched over screens of three sizes,
// whole and again after a sprite has moved; and the fill that clears the hidden screen for
// every frame of play.
#include <benchmark/benchmark.h>

#include "media/bitmap.h"
#include "platform/gdi.h"

namespace {

struct Canvas {
    Canvas(int w, int h)
        : dc(CreateCompatibleDC(nullptr)), bitmap(CreateCompatibleBitmap(nullptr, w, h)) {
        old = SelectObject(dc, bitmap);
        for (int y = 0; y < h; y += 7) {
            for (int x = 0; x < w; x += 5) {
                SetPixel(dc, x, y, RGB(x & 0xFF, y & 0xFF, 90));
            }
        }
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

void BM_BitBltT_Sprite39(benchmark::State& state) {
    Canvas screen(640, 480);
    HBITMAP sprite = CreateCompatibleBitmap(nullptr, 39, 39);
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, sprite);
        for (int y = 0; y < 39; ++y) {
            for (int x = 0; x < 39; ++x) {
                SetPixel(
                    dc, x, y,
                    (x - 19) * (x - 19) + (y - 19) * (y - 19) < 300 ? RGB(200, x * 5, y * 5) : 0);
            }
        }
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    HBITMAP mask = CreateTransMask(sprite, 0);
    HDC scratch = CreateCompatibleDC(nullptr);
    int x = 0;
    for (auto _ : state) {
        BitBltT(screen.dc, scratch, sprite, mask, 100 + x, 200, 39, 39, 0, 0);
        x = (x + 1) & 255;
    }
    DeleteDC(scratch);
    DeleteObject(mask);
    DeleteObject(sprite);
}
BENCHMARK(BM_BitBltT_Sprite39);

void BM_BitBlt_Copy640x480(benchmark::State& state) {
    Canvas hidden(640, 480);
    Canvas window(1024, 768);
    for (auto _ : state) {
        BitBlt(window.dc, 192, 144, 640, 480, hidden.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BitBlt_Copy640x480);

// The hidden screen stretched over a whole screen of the given size, every pixel written: the
// picture comes in turn from two hidden screens, so that no copy finds the one before it on
// the screen already.
void BM_StretchBlt_640x480ToScreen(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Canvas hidden[2] = {Canvas(640, 480), Canvas(640, 480)};
    Canvas window(width, height);
    int turn = 0;
    for (auto _ : state) {
        StretchBlt(window.dc, 0, 0, width, height, hidden[turn].dc, 0, 0, 640, 480, SRCCOPY);
        turn ^= 1;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StretchBlt_640x480ToScreen)->Args({1024, 768})->Args({1920, 1080})->Args({3840, 2160});

// The same stretch made again after a 39 by 39 sprite has moved on the hidden screen, as the
// menu's animation does tick by tick: only what comes from the pixels that changed is written.
void BM_StretchBlt_640x480ToScreenSpriteMoved(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Canvas hidden(640, 480);
    Canvas window(width, height);
    HBRUSH brushes[2] = {CreateSolidBrush(RGB(200, 40, 90)), CreateSolidBrush(RGB(0, 0, 0))};
    StretchBlt(window.dc, 0, 0, width, height, hidden.dc, 0, 0, 640, 480, SRCCOPY);
    int x = 0;
    for (auto _ : state) {
        const RECT sprite{100 + x, 200, 139 + x, 239};
        FillRect(hidden.dc, &sprite, brushes[x & 1]);
        StretchBlt(window.dc, 0, 0, width, height, hidden.dc, 0, 0, 640, 480, SRCCOPY);
        x = (x + 1) & 255;
        benchmark::ClobberMemory();
    }
    DeleteObject(brushes[0]);
    DeleteObject(brushes[1]);
}
BENCHMARK(BM_StretchBlt_640x480ToScreenSpriteMoved)
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Args({3840, 2160});

void BM_StretchBlt_Background640x240To640x480(benchmark::State& state) {
    Canvas background(640, 240);
    Canvas hidden(640, 480);
    for (auto _ : state) {
        StretchBlt(hidden.dc, 0, 0, 640, 480, background.dc, 0, 0, 640, 240, SRCCOPY);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StretchBlt_Background640x240To640x480);

void BM_FillRect_640x480(benchmark::State& state) {
    Canvas hidden(640, 480);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    const RECT whole{0, 0, 640, 480};
    for (auto _ : state) {
        FillRect(hidden.dc, &whole, black);
        benchmark::ClobberMemory();
    }
    DeleteObject(black);
}
BENCHMARK(BM_FillRect_640x480);

}  // namespace

BENCHMARK_MAIN();

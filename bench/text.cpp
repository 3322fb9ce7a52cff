// Text output in the game's fonts: the banner texts with their 49-fold outlines drawn at
// start-up, the get-ready level number, and the status line drawn every frame.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/gdi.h"
#include "platform/text.h"

namespace {

// Zeroing the structure first leaves every field not set here at its default. A width of 0 lets
// the font mapper pick one to suit the height.
LOGFONTA timesNewRoman(LONG height, LONG width, bool italic) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfWeight = 600;
    lf.lfItalic = italic ? 1 : 0;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    return lf;
}

// Holds a memory DC with its bitmap and font for one benchmark; built before the timed loop, so
// its set-up is not measured.
struct TextCanvas {
    TextCanvas(int w, int h, const LOGFONTA& lf)
        : dc(CreateCompatibleDC(nullptr)),
          bitmap(CreateCompatibleBitmap(nullptr, w, h)),
          font(CreateFontIndirectA(&lf)) {
        // The DC's original objects are kept because the destructor has to select them back.
        oldBitmap = SelectObject(dc, bitmap);
        oldFont = SelectObject(dc, font);
        // With an opaque background, each overlapping copy of a text would blot out parts of the
        // ones before it.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(150, 0, 0));
    }
    ~TextCanvas() {
        // GDI does not delete a bitmap or font still selected into a DC, so both are swapped out
        // first.
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
        DeleteDC(dc);
        DeleteObject(font);
        DeleteObject(bitmap);
    }
    HDC dc;
    HBITMAP bitmap;
    HFONT font;
    HGDIOBJ oldBitmap;
    HGDIOBJ oldFont;
};

// One banner picture: the text 49 times for the outline and once on top.
void drawOutlined(HDC dc, const char* text) {
    const int n = static_cast<int>(std::strlen(text));
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            TextOutA(dc, x, y, text, n);
        }
    }
    // The middle of the offsets 0 to 6, which leaves three pixels of outline on every side.
    TextOutA(dc, 3, 3, text, n);
}

void BM_Banner_LifeLost(benchmark::State& state) {
    // The lowest copy starts at y = 6 and is 200 high, so it ends at 206, within the 210 rows.
    TextCanvas canvas(720, 210, timesNewRoman(200, 37, true));
    for (auto _ : state) {
        drawOutlined(canvas.dc, "Crashed & Burned");
    }
}
BENCHMARK(BM_Banner_LifeLost)->Unit(benchmark::kMillisecond);

void BM_Banner_GetReady(benchmark::State& state) {
    TextCanvas canvas(640, 480, timesNewRoman(200, 40, true));
    for (auto _ : state) {
        drawOutlined(canvas.dc, "Get Ready For");
    }
}
BENCHMARK(BM_Banner_GetReady)->Unit(benchmark::kMillisecond);

void BM_LevelNumber(benchmark::State& state) {
    TextCanvas canvas(640, 480, timesNewRoman(300, 0, false));
    for (auto _ : state) {
        TextOutA(canvas.dc, 250, 90, "12", 2);
    }
}
BENCHMARK(BM_LevelNumber)->Unit(benchmark::kMicrosecond);

void BM_StatusLine(benchmark::State& state) {
    LOGFONTA lf{};
    lf.lfHeight = 15;
    lf.lfWidth = 10;
    lf.lfWeight = 1;
    std::strcpy(lf.lfFaceName, "Arial");
    TextCanvas canvas(640, 480, lf);
    // Replaces the dark red set by the constructor.
    SetTextColor(canvas.dc, RGB(100, 100, 100));
    RECT r{0, 465, 672, 480};
    for (auto _ : state) {
        // The -1 has the length taken from the terminating null. Without DT_CALCRECT the rectangle
        // stays unchanged, so every pass can reuse it.
        DrawTextA(canvas.dc, "Lifes: 004   Points: 00001230   Bonus: 9999   Level: 001", -1, &r, 0);
    }
}
BENCHMARK(BM_StatusLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

#include "gameplay/gamescreen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "creatures/Beamer.h"
#include "creatures/Bee.h"
#include "creatures/Dromedar.h"
#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "creatures/filler.h"
#include "creatures/summse.h"
#include "gameplay/gamestate.h"
#include "gameplay/screenchanges.h"
#include "gameplay/sprites.h"
#include "media/bitmap.h"
#include "media/waver.h"
#include "stage/fontrecord.h"
#include "stage/stage.h"

char text[200] = {};
SIZE size{};
RECT txtRect{};
HFONT hFont = nullptr;

LOGFONTA lf = fontRecord(200, 37, 600, 1, "Times New Roman");
LOGFONTA lf1 = fontRecord(15, 10, 1, 0, "Arial");
LOGFONTA lf2 = fontRecord(200, 40, 600, 1, "Times New Roman");
LOGFONTA lf3 = fontRecord(300, 0, 600, 0, "Times New Roman");

namespace {

const COLORREF STATUS_COLOUR = RGB(100, 100, 100);

struct MadeFont {
    const LOGFONTA* description;
    HFONT font;
};
MadeFont madeFonts[4] = {{&lf, nullptr}, {&lf1, nullptr}, {&lf2, nullptr}, {&lf3, nullptr}};

void formatStatus() {
    std::snprintf(text, sizeof text, "Lifes: %03u   Points: %08lu   Bonus: %04lu   Level: %03u",
                  lifes, static_cast<unsigned long>(score), static_cast<unsigned long>(bonus),
                  level);
}

HBITMAP stonePicture(int cell) {
    switch (cell) {
        case 1: return stone1;
        case 2: return stone2;
        case 3: return stone3;
        default: return nullptr;
    }
}

// Whether a stone's picture covers its cell whole when copied there (one that failed to
// load, or is smaller, leaves the cell's black showing).
bool coversCell(HBITMAP picture) {
    BITMAP bm{};
    return GetObjectA(picture, sizeof bm, &bm) != 0 && bm.bmWidth >= CELL_PIXELS &&
           bm.bmHeight >= CELL_PIXELS;
}

// The hidden screen's field as cells of 25 pixels: the grid's and, right of and below it,
// the edges of the screen.
constexpr int FIELD_COLUMNS = (SCREEN_PIXELS_X + CELL_PIXELS - 1) / CELL_PIXELS;
constexpr int FIELD_ROWS = (SCREEN_PIXELS_Y + CELL_PIXELS - 1) / CELL_PIXELS;

// Of each cell of the field this frame: whether something may lie over the frame composed
// before (every cell when that frame is gone), and whether it was cleared.
bool touched[FIELD_ROWS][FIELD_COLUMNS];
bool cleared[FIELD_ROWS][FIELD_COLUMNS];

void markTouched() {
    std::vector<RECT> drawnOver;
    const bool known = drawnOverField(&drawnOver);
    for (auto& row : touched) {
        std::fill(std::begin(row), std::end(row), !known);
    }
    for (const RECT& r : drawnOver) {
        for (int row = std::max(0, static_cast<int>(r.top) / CELL_PIXELS);
             row < FIELD_ROWS && row * CELL_PIXELS < r.bottom; ++row) {
            for (int column = std::max(0, static_cast<int>(r.left) / CELL_PIXELS);
                 column < FIELD_COLUMNS && column * CELL_PIXELS < r.right; ++column) {
                touched[row][column] = true;
            }
        }
    }
}

HBITMAP stoneBefore(int row, int column) {
    return row < GRID_ROWS && column < GRID_COLUMNS ? composedStone(row, column) : nullptr;
}

// Clears the hidden screen to black within `client`, except the cells that a stone is copied
// over whole and those that hold the black of the frame before (nothing has drawn over them
// since): the frame comes out the same, without clearing most of the field only to cover or
// keep it again.
void clearField(const RECT& client) {
    markTouched();
    const bool covers[4] = {false, coversCell(stone1), coversCell(stone2), coversCell(stone3)};
    for (int row = 0; row < FIELD_ROWS; ++row) {
        for (int column = 0; column < FIELD_COLUMNS; ++column) {
            const int cell = row < GRID_ROWS && column < GRID_COLUMNS ? gameArea[row][column] : 0;
            const bool coveredNow = cell >= 1 && cell <= 3 && covers[cell];
            cleared[row][column] =
                !coveredNow && (touched[row][column] || stoneBefore(row, column) != nullptr);
        }
    }
    for (int row = 0; row < FIELD_ROWS; ++row) {
        for (int column = 0; column < FIELD_COLUMNS;) {
            if (!cleared[row][column]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < FIELD_COLUMNS && cleared[row][column]) {
                ++column;
            }
            RECT r{first * CELL_PIXELS, row * CELL_PIXELS, column * CELL_PIXELS,
                   (row + 1) * CELL_PIXELS};
            r.right = std::min(r.right, client.right);
            r.bottom = std::min(r.bottom, client.bottom);
            FillRect(hdcHiddenScreen, &r, hBlack);
        }
    }
}

// The stones, but for those whose picture the cell still holds from the frame before.
void drawStones() {
    HBITMAP selected = nullptr;
    HGDIOBJ old = nullptr;
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int column = 0; column < GRID_COLUMNS; ++column) {
            HBITMAP picture = stonePicture(gameArea[row][column]);
            if (picture == nullptr || (!touched[row][column] && !cleared[row][column] &&
                                       composedStone(row, column) == picture)) {
                continue;
            }
            if (picture != selected) {
                HGDIOBJ previous = SelectObject(hdcBmp, picture);
                if (selected == nullptr) {
                    old = previous;
                }
                selected = picture;
            }
            BitBlt(hdcHiddenScreen, column * CELL_PIXELS, row * CELL_PIXELS, CELL_PIXELS,
                   CELL_PIXELS, hdcBmp, 0, 0, SRCCOPY);
        }
    }
    if (selected != nullptr) {
        SelectObject(hdcBmp, old);
    }
}

void drawWeapon() {
    const bool left = weaponStatus == 1;
    BitBltT(hdcHiddenScreen, hdcBmp, left ? weaponLeft : weaponRight,
            left ? weaponLeftM : weaponRightM, static_cast<int>(weaponPosx * CELL_PIXELS),
            static_cast<int>(weaponPosy * CELL_PIXELS), 39, 39, 0, 0);
}

}  // namespace

HFONT gameFont(const LOGFONTA& description) {
    for (MadeFont& made : madeFonts) {
        if (made.description == &description) {
            if (made.font == nullptr) {
                made.font = CreateFontIndirectA(&description);
            }
            return made.font;
        }
    }
    return nullptr;
}

int initStatusLine() {
    hFont = gameFont(lf1);
    SelectObject(hdcHiddenScreen, hFont);
    SetTextColor(hdcHiddenScreen, STATUS_COLOUR);
    SetBkMode(hdcHiddenScreen, TRANSPARENT);
    // Measured five letters W wider than the text, so that the line has room to grow.
    std::snprintf(text, sizeof text,
                  "Lifes: %03u   Points: %08lu   Bonus: %04lu   Level: %03uWWWWW", lifes,
                  static_cast<unsigned long>(score), static_cast<unsigned long>(bonus), level);
    GetTextExtentPoint32A(hdcHiddenScreen, text, static_cast<int>(std::strlen(text)), &size);
    txtRect = RECT{0, SCREEN_PIXELS_Y - size.cy, size.cx, SCREEN_PIXELS_Y};
    return 0;
}

int printGameScreen(HDC hdc, HWND hwnd, const WormList& wL) {
    RECT client{};
    GetClientRect(hwnd, &client);
    clearField(client);

    formatStatus();
    DrawTextA(hdcHiddenScreen, text, -1, &txtRect, 0);

    drawStones();
    startFrameSprites();
    printWorms(hdc, hwnd, wL);
    streamSound();
    if (ExplodingSelf == 0) {
        drawWeapon();
    }
    printFiller();
    printBeamer();
    printBee();
    printSummse();
    printDromedar();
    printShots();
    printExplosion();
    endFrameSprites([](int row, int column) { return stonePicture(gameArea[row][column]); },
                    txtRect);
    return 0;
}

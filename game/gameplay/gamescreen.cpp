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

// The cells a rectangle of the hidden screen lies in, as cell rows and columns [first, end).
struct CellSpan {
    int firstRow, endRow, firstColumn, endColumn;
};
CellSpan cellsOf(const RECT& r) {
    return CellSpan{
        std::max(0, static_cast<int>(r.top) / CELL_PIXELS),
        std::min(FIELD_ROWS, static_cast<int>(r.bottom + CELL_PIXELS - 1) / CELL_PIXELS),
        std::max(0, static_cast<int>(r.left) / CELL_PIXELS),
        std::min(FIELD_COLUMNS, static_cast<int>(r.right + CELL_PIXELS - 1) / CELL_PIXELS)};
}

void touch(const RECT& r) {
    const CellSpan cells = cellsOf(r);
    for (int row = cells.firstRow; row < cells.endRow; ++row) {
        for (int column = cells.firstColumn; column < cells.endColumn; ++column) {
            touched[row][column] = true;
        }
    }
}

void markTouched() {
    std::vector<RECT> drawnOver;
    const bool known = drawnOverField(&drawnOver);
    for (auto& row : touched) {
        std::fill(std::begin(row), std::end(row), !known);
    }
    for (const RECT& r : drawnOver) {
        touch(r);
    }
}

HBITMAP stoneBefore(int row, int column) {
    return row < GRID_ROWS && column < GRID_COLUMNS ? composedStone(row, column) : nullptr;
}

void findCleared(const bool covers[4]) {
    for (int row = 0; row < FIELD_ROWS; ++row) {
        for (int column = 0; column < FIELD_COLUMNS; ++column) {
            const int cell = row < GRID_ROWS && column < GRID_COLUMNS ? gameArea[row][column] : 0;
            const bool coveredNow = cell >= 1 && cell <= 3 && covers[cell];
            cleared[row][column] =
                !coveredNow && (touched[row][column] || stoneBefore(row, column) != nullptr);
        }
    }
}

// Whether this frame draws anything into the cell: it is cleared, or it gets its stone again.
bool redrawn(int row, int column) {
    if (touched[row][column] || cleared[row][column]) {
        return true;
    }
    if (row >= GRID_ROWS || column >= GRID_COLUMNS) {
        return false;
    }
    return stonePicture(gameArea[row][column]) != composedStone(row, column);
}

// What the status line was last drawn as: its text, its rectangle and the font, colour and
// background mode it was drawn with.
struct StatusLook {
    char text[sizeof ::text];
    RECT rect;
    HGDIOBJ font;
    COLORREF colour;
    int mode;
};
StatusLook drawnStatus{};
bool statusDrawn = false;

// The hidden screen's font, text colour and background mode as they are now (the platform
// reports the ones it replaces; they are put back at once).
StatusLook statusLookNow() {
    StatusLook look{};
    std::memcpy(look.text, text, sizeof look.text);
    look.rect = txtRect;
    look.font = SelectObject(hdcHiddenScreen, hFont);
    SelectObject(hdcHiddenScreen, look.font);
    look.colour = SetTextColor(hdcHiddenScreen, STATUS_COLOUR);
    SetTextColor(hdcHiddenScreen, look.colour);
    look.mode = SetBkMode(hdcHiddenScreen, TRANSPARENT);
    SetBkMode(hdcHiddenScreen, look.mode);
    return look;
}

bool sameLook(const StatusLook& a, const StatusLook& b) {
    return std::strcmp(a.text, b.text) == 0 && a.rect.left == b.rect.left &&
           a.rect.top == b.rect.top && a.rect.right == b.rect.right &&
           a.rect.bottom == b.rect.bottom && a.font == b.font && a.colour == b.colour &&
           a.mode == b.mode;
}

// Whether the status line the frame before left is still there as this frame would draw it:
// the same text in the same rectangle and look, and no cell under it is drawn into.
bool statusLineKept(const StatusLook& now) {
    if (!statusDrawn || !sameLook(now, drawnStatus)) {
        return false;
    }
    const CellSpan cells = cellsOf(now.rect);
    for (int row = cells.firstRow; row < cells.endRow; ++row) {
        for (int column = cells.firstColumn; column < cells.endColumn; ++column) {
            if (redrawn(row, column)) {
                return false;
            }
        }
    }
    return true;
}

// Clears the hidden screen to black within `client`, except the cells that a stone is copied
// over whole and those that hold the black of the frame before (nothing has drawn over them
// since): the frame comes out the same, without clearing most of the field only to cover or
// keep it again. The status line's cells are cleared only when it is to be drawn again:
// returns whether the one the frame before left is kept.
bool clearField(const RECT& client, const StatusLook& status) {
    markTouched();
    const bool covers[4] = {false, coversCell(stone1), coversCell(stone2), coversCell(stone3)};
    findCleared(covers);
    const bool kept = statusLineKept(status);
    if (!kept) {
        // Where it lay and where it goes, in case the two differ.
        if (statusDrawn) {
            touch(drawnStatus.rect);
        }
        touch(status.rect);
        findCleared(covers);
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
    return kept;
}

// The stones, but for those whose picture the cell still holds from the frame before.
void drawStones() {
    HBITMAP selected = nullptr;
    HGDIOBJ old = nullptr;
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int column = 0; column < GRID_COLUMNS; ++column) {
            HBITMAP picture = stonePicture(gameArea[row][column]);
            if (picture == nullptr || !redrawn(row, column)) {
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
    formatStatus();
    const StatusLook status = statusLookNow();
    // The status line changes a few times a second at most (the bonus every tick only while
    // it is counted): most frames find it where the frame before left it.
    const bool statusKept = clearField(client, status);
    if (!statusKept) {
        DrawTextA(hdcHiddenScreen, text, -1, &txtRect, 0);
        drawnStatus = status;
        statusDrawn = true;
    }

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
                    txtRect, !statusKept);
    return 0;
}

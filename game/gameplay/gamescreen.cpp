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
#include "platform/rects.h"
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
// before (every cell when that frame is gone), the bounds of where it may lie within the cell,
// and whether the cell was cleared.
bool touched[FIELD_ROWS][FIELD_COLUMNS];
RECT touchedPart[FIELD_ROWS][FIELD_COLUMNS];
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

RECT cellRect(int row, int column) {
    return RECT{column * CELL_PIXELS, row * CELL_PIXELS, (column + 1) * CELL_PIXELS,
                (row + 1) * CELL_PIXELS};
}

void touch(const RECT& r) {
    const CellSpan cells = cellsOf(r);
    for (int row = cells.firstRow; row < cells.endRow; ++row) {
        for (int column = cells.firstColumn; column < cells.endColumn; ++column) {
            const RECT cell = cellRect(row, column);
            RECT part;
            if (!IntersectRect(&part, &r, &cell)) {
                continue;
            }
            RECT& bounds = touchedPart[row][column];
            if (!touched[row][column]) {
                bounds = part;
            } else {
                UnionRect(&bounds, &bounds, &part);
            }
            touched[row][column] = true;
        }
    }
}

void markTouched() {
    std::vector<RECT> drawnOver;
    const bool known = drawnOverField(&drawnOver);
    for (int row = 0; row < FIELD_ROWS; ++row) {
        for (int column = 0; column < FIELD_COLUMNS; ++column) {
            touched[row][column] = !known;
            touchedPart[row][column] = cellRect(row, column);
        }
    }
    for (const RECT& r : drawnOver) {
        touch(r);
    }
}

// The stone each cell of the grid shows in this frame and showed in the frame composed
// before, looked up once a frame.
StoneTable stonesNow;
StoneTable stonesBefore;

void lookUpStones() {
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int column = 0; column < GRID_COLUMNS; ++column) {
            stonesNow[row][column] = stonePicture(gameArea[row][column]);
        }
    }
    std::memcpy(stonesBefore, composedStones(), sizeof stonesBefore);
}

bool inGrid(int row, int column) { return row < GRID_ROWS && column < GRID_COLUMNS; }

// A cell is cleared unless a stone now covers it whole or it holds the black of the frame
// before.
void findCleared(const bool covers[4]) {
    for (int row = 0; row < FIELD_ROWS; ++row) {
        for (int column = 0; column < FIELD_COLUMNS; ++column) {
            const int cell = inGrid(row, column) ? gameArea[row][column] : 0;
            const bool coveredNow = cell >= 1 && cell <= 3 && covers[cell];
            const bool stoneBefore = inGrid(row, column) && stonesBefore[row][column] != nullptr;
            cleared[row][column] = !coveredNow && (touched[row][column] || stoneBefore);
        }
    }
}

// The part of a cleared cell that is filled with black: all of it where a stone lay, else
// where something was drawn over its black since (the rest of it is black still).
RECT clearedPart(int row, int column) {
    const bool stoneBefore = inGrid(row, column) && stonesBefore[row][column] != nullptr;
    return stoneBefore ? cellRect(row, column) : touchedPart[row][column];
}

bool isWholeCell(const RECT& r, int row, int column) {
    const RECT cell = cellRect(row, column);
    return EqualRect(&r, &cell) != FALSE;
}

// Whether this frame draws anything into the cell: it is cleared, or it gets its stone again.
bool redrawn(int row, int column) {
    if (touched[row][column] || cleared[row][column]) {
        return true;
    }
    return inGrid(row, column) && stonesNow[row][column] != stonesBefore[row][column];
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

// The status line as it would be drawn now: with the hidden screen's font, text colour and
// background mode.
StatusLook statusLookNow() {
    StatusLook look{};
    std::memcpy(look.text, text, sizeof look.text);
    look.rect = txtRect;
    look.font = GetCurrentObject(hdcHiddenScreen, OBJ_FONT);
    look.colour = GetTextColor(hdcHiddenScreen);
    look.mode = GetBkMode(hdcHiddenScreen);
    return look;
}

bool sameLookButText(const StatusLook& a, const StatusLook& b) {
    return a.rect.left == b.rect.left && a.rect.top == b.rect.top && a.rect.right == b.rect.right &&
           a.rect.bottom == b.rect.bottom && a.font == b.font && a.colour == b.colour &&
           a.mode == b.mode;
}

// The left edge of the leftmost cell under the rectangle that this frame draws into, or
// `none` when it draws into none of them.
int leftmostRedrawn(const RECT& r, int none) {
    const CellSpan cells = cellsOf(r);
    for (int column = cells.firstColumn; column < cells.endColumn; ++column) {
        for (int row = cells.firstRow; row < cells.endRow; ++row) {
            if (redrawn(row, column)) {
                return column * CELL_PIXELS;
            }
        }
    }
    return none;
}

// How much of the status line a frame draws: none (the frame before left it as it is), its
// end from one character on (the characters before it are the same and their letters reach
// no further, those from it on start no further left, and no cell left of it is drawn into),
// or the whole line.
struct StatusPlan {
    enum { KEEP, END, WHOLE } part = WHOLE;
    int from = 0;  // END: the first character drawn again
    int x = 0;     // END: where it starts
};

// The letters' widths of the status line's font (A: before the ink, B: the ink, C: after),
// of the printable characters: asking for others would have the fonts searched for them.
constexpr unsigned FIRST_LETTER = 0x20;
constexpr unsigned LAST_LETTER = 0x7E;
ABC letterWidths[LAST_LETTER + 1];
HGDIOBJ letterWidthsFont = nullptr;

// The character from which `now` is drawn again over what `before` left, and where it starts
// (its pen position): the last one at or before the first that differs, and starting no
// further right than `limit`, that the letters before it do not reach past, and that no letter
// from it on, of either text, reaches in front of. False when there is none, or the texts
// differ in length or hold other than printable characters.
bool endToDraw(const StatusLook& before, const StatusLook& now, int limit, StatusPlan* plan) {
    const std::size_t n = std::strlen(now.text);
    if (std::strlen(before.text) != n) {
        return false;
    }
    if (letterWidthsFont != now.font) {
        if (!GetCharABCWidthsA(hdcHiddenScreen, FIRST_LETTER, LAST_LETTER,
                               letterWidths + FIRST_LETTER)) {
            return false;
        }
        letterWidthsFont = now.font;
    }
    const auto code = [](char c) { return static_cast<unsigned char>(c); };
    std::size_t differs = 0;
    while (differs < n && before.text[differs] == now.text[differs]) {
        ++differs;
    }
    // For each character: where its pen stands, the furthest right the letters before it
    // reach, and the furthest left the letters from it on reach in either text.
    constexpr int NONE = 1 << 20;
    int pen[sizeof ::text + 1];
    int rightBefore[sizeof ::text + 1];
    int leftFrom[sizeof ::text + 1];
    pen[0] = now.rect.left;
    rightBefore[0] = -NONE;
    for (std::size_t j = 0; j < n; ++j) {
        const auto printable = [](unsigned c) { return c >= FIRST_LETTER && c <= LAST_LETTER; };
        if (!printable(code(now.text[j])) || !printable(code(before.text[j]))) {
            return false;
        }
        const ABC& w = letterWidths[code(now.text[j])];
        pen[j + 1] = pen[j] + w.abcA + static_cast<int>(w.abcB) + w.abcC;
        const int right = w.abcB > 0 ? pen[j] + w.abcA + static_cast<int>(w.abcB) : -NONE;
        rightBefore[j + 1] = std::max(rightBefore[j], right);
    }
    std::fill(std::begin(leftFrom), std::end(leftFrom), NONE);
    for (const StatusLook* look : {&before, &now}) {
        // The texts' pens agree up to the first difference, from where each has its own.
        int pens[sizeof ::text + 1];
        std::copy(pen, pen + differs + 1, pens);
        for (std::size_t j = differs; j < n; ++j) {
            const ABC& w = letterWidths[code(look->text[j])];
            pens[j + 1] = pens[j] + w.abcA + static_cast<int>(w.abcB) + w.abcC;
        }
        int leftmost = NONE;
        for (std::size_t j = n; j-- > 0;) {
            const ABC& w = letterWidths[code(look->text[j])];
            if (w.abcB > 0) {
                leftmost = std::min(leftmost, pens[j] + w.abcA);
            }
            leftFrom[j] = std::min(leftFrom[j], leftmost);
        }
    }
    for (std::size_t k = differs + 1; k-- > 0;) {
        if (pen[k] <= limit && rightBefore[k] <= pen[k] && leftFrom[k] >= pen[k]) {
            plan->part = StatusPlan::END;
            plan->from = static_cast<int>(k);
            plan->x = pen[k];
            return true;
        }
    }
    return false;
}

// Clears the hidden screen to black within `client`, except the cells that a stone is copied
// over whole and those that hold the black of the frame before (nothing has drawn over them
// since): the frame comes out the same, without clearing most of the field only to cover or
// keep it again. The status line's cells are cleared only when the whole line is to be drawn
// again: returns how much of it the frame draws.
StatusPlan clearField(const RECT& client, const StatusLook& status) {
    lookUpStones();
    markTouched();
    const bool covers[4] = {false, coversCell(stone1), coversCell(stone2), coversCell(stone3)};
    findCleared(covers);
    StatusPlan plan;
    if (statusDrawn && sameLookButText(status, drawnStatus)) {
        // Cells under the line that are cleared or drawn into take its letters there with
        // them: the line is drawn again from no further right than the first of them.
        constexpr int NO_CELL = 1 << 20;
        const int limit = leftmostRedrawn(status.rect, NO_CELL);
        if (limit == NO_CELL && std::strcmp(status.text, drawnStatus.text) == 0) {
            plan.part = StatusPlan::KEEP;
        } else {
            endToDraw(drawnStatus, status, limit, &plan);
        }
    }
    if (plan.part == StatusPlan::WHOLE) {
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
            RECT r = clearedPart(row, column);
            // Cells cleared whole side by side are filled in one.
            const bool whole = isWholeCell(r, row, column);
            ++column;
            while (whole && column < FIELD_COLUMNS && cleared[row][column] &&
                   isWholeCell(clearedPart(row, column), row, column)) {
                r.right += CELL_PIXELS;
                ++column;
            }
            r.right = std::min(r.right, client.right);
            r.bottom = std::min(r.bottom, client.bottom);
            FillRect(hdcHiddenScreen, &r, hBlack);
        }
    }
    return plan;
}

// Draws as much of the status line as `plan` says; returns the part of the hidden screen
// drawn.
RECT drawStatusLine(const RECT& client, const StatusLook& status, const StatusPlan& plan) {
    RECT drawn{0, 0, 0, 0};
    if (plan.part == StatusPlan::END) {
        // The line's end, on the black it lies on, from where the texts start to differ.
        RECT end{plan.x, txtRect.top, txtRect.right, txtRect.bottom};
        RECT black{end.left, end.top, std::min(end.right, client.right),
                   std::min(end.bottom, client.bottom)};
        FillRect(hdcHiddenScreen, &black, hBlack);
        DrawTextA(hdcHiddenScreen, text + plan.from, -1, &end, 0);
        drawn = end;
    } else if (plan.part == StatusPlan::WHOLE) {
        DrawTextA(hdcHiddenScreen, text, -1, &txtRect, 0);
        drawn = txtRect;
        if (statusDrawn) {
            UnionRect(&drawn, &drawn, &drawnStatus.rect);
        }
    }
    if (plan.part != StatusPlan::KEEP) {
        drawnStatus = status;
        statusDrawn = true;
    }
    return drawn;
}

// The part of a cell that gets its stone again: all of it when it was cleared or shows
// another stone than before, else the part that may have been drawn over since.
RECT stonePart(int row, int column) {
    if (cleared[row][column] || stonesNow[row][column] != stonesBefore[row][column]) {
        return cellRect(row, column);
    }
    return touchedPart[row][column];
}

// The stones, but for those whose picture the cell still holds from the frame before, and
// of the others only what is not still there.
void drawStones() {
    HBITMAP selected = nullptr;
    HGDIOBJ old = nullptr;
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int column = 0; column < GRID_COLUMNS; ++column) {
            HBITMAP picture = stonesNow[row][column];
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
            const RECT part = stonePart(row, column);
            BitBlt(hdcHiddenScreen, part.left, part.top, part.right - part.left,
                   part.bottom - part.top, hdcBmp, part.left - column * CELL_PIXELS,
                   part.top - row * CELL_PIXELS, SRCCOPY);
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
    // The status line changes with the points and the lives, and with the bonus until it has
    // run out: from then on most frames find it where the frame before left it.
    const StatusPlan plan = clearField(client, status);
    const RECT statusPart = drawStatusLine(client, status, plan);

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
    endFrameSprites(stonesNow, statusPart);
    return 0;
}

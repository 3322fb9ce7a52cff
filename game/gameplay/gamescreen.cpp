#include <cstdio>
#include <cstring>

#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "creatures/Worm.h"
#include "gameplay/Game.h"
#include "media/bitmap.h"
#include "media/waver.h"
#include "shell/mainwindow.h"

char text[200] = {};
SIZE size{};
RECT txtRect{};
HFONT hFont = nullptr;

namespace {

constexpr LOGFONTA font(LONG height, LONG width, LONG weight, BYTE italic, const char* face) {
    LOGFONTA f{height, width, 0, 0, weight, italic, 0, 0, 0, 1, 2, 1, 12, {}};
    for (int i = 0; face[i] != '\0' && i < LF_FACESIZE - 1; ++i) {
        f.lfFaceName[i] = face[i];
    }
    return f;
}

}  // namespace

LOGFONTA lf = font(200, 37, 600, 1, "Times New Roman");
LOGFONTA lf1 = font(15, 10, 1, 0, "Arial");
LOGFONTA lf2 = font(200, 40, 600, 1, "Times New Roman");
LOGFONTA lf3 = font(300, 0, 600, 0, "Times New Roman");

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
        case 1:
            return stone1;
        case 2:
            return stone2;
        case 3:
            return stone3;
        default:
            return nullptr;
    }
}

void drawStones() {
    HBITMAP selected = nullptr;
    HGDIOBJ old = nullptr;
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int column = 0; column < GRID_COLUMNS; ++column) {
            HBITMAP picture = stonePicture(gameArea[row][column]);
            if (picture == nullptr) {
                continue;
            }
            if (picture != selected) {
                HGDIOBJ previous = SelectObject(hdcBmp, picture);
                if (selected == nullptr) {
                    old = previous;
                }
                selected = picture;
            }
            BitBlt(hdcHiddenScreen, column * 25, row * 25, 25, 25, hdcBmp, 0, 0, SRCCOPY);
        }
    }
    if (selected != nullptr) {
        SelectObject(hdcBmp, old);
    }
}

void drawWeapon() {
    const bool left = weaponStatus == 1;
    BitBltT(hdcHiddenScreen, hdcBmp, left ? weaponLeft : weaponRight,
            left ? weaponLeftM : weaponRightM, static_cast<int>(weaponPosx * 25),
            static_cast<int>(weaponPosy * 25), 39, 39, 0, 0);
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
    txtRect = RECT{0, 480 - size.cy, size.cx, 480};
    return 0;
}

int printGameScreen(HDC hdc, HWND hwnd, WormList wL) {
    RECT client{};
    GetClientRect(hwnd, &client);
    FillRect(hdcHiddenScreen, &client, hBlack);

    formatStatus();
    DrawTextA(hdcHiddenScreen, text, -1, &txtRect, 0);

    drawStones();
    printWorms(hdc, hwnd, wL);
    streamSound();
    if (ExplodingSelf == 0) {
        drawWeapon();
    }
    printShots();
    printExplosion();
    return 0;
}

#include <cstdio>
#include <cstring>
#include <string>

#include "gameplay/gamestate.h"
#include "highscore/highscore.h"
#include "media/waver.h"
#include "platform/text.h"
#include "replay/replay.h"
#include "resources/dialogs.h"
#include "stage/fontrecord.h"
#include "stage/stage.h"

char NAME[HIGH_NAME_BYTES] = {};
int initHighScore = 0;
HBITMAP hscoreBmp = nullptr;
HDC hscoreHdc = nullptr;

namespace {

// This module's own two font descriptions: the congratulation screen's and the table's.
namespace own {
const LOGFONTA lf = fontRecord(50, 0, 600, 0, "Times New Roman");
const LOGFONTA lf1 = fontRecord(22, 6, 600, 0, "Arial");
}  // namespace own

HFONT screenFont = nullptr;
HFONT tableFont = nullptr;

HFONT fontOnce(HFONT& made, const LOGFONTA& description) {
    if (made == nullptr) {
        made = CreateFontIndirectA(&description);
    }
    return made;
}

SIZE measure(HDC dc, const char* words) {
    SIZE s{};
    GetTextExtentPoint32A(dc, words, static_cast<int>(std::strlen(words)), &s);
    return s;
}

void drawWords(HDC dc, int x, int y, COLORREF colour, const char* words) {
    SetTextColor(dc, colour);
    TextOutA(dc, x, y, words, static_cast<int>(std::strlen(words)));
}

// The name as it fits `room` pixels: whole, or as many of its first characters as leave
// room for "..." behind them.
std::string fittedName(HDC dc, const std::string& name, int room) {
    if (measure(dc, name.c_str()).cx <= room) {
        return name;
    }
    for (std::size_t kept = name.size(); kept-- > 0;) {
        std::string shortened = name.substr(0, kept) + "...";
        if (measure(dc, shortened.c_str()).cx <= room) {
            return shortened;
        }
    }
    return std::string();
}

void fillRow(HDC dc, int y, int width, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT row{0, y, width, y + 1};
    FillRect(dc, &row, brush);
    DeleteObject(brush);
}

void drawCongratulations() {
    const int place = inHighScore(score);
    const RECT whole{0, 0, 640, 480};
    FillRect(hdcHiddenScreen, &whole, hBlack);
    // Red at the top fading to blue at the bottom.
    for (int y = 0; y < 480; ++y) {
        fillRow(hdcHiddenScreen, y, 640,
                RGB(static_cast<int>(255 - 0.53125 * y), 0, static_cast<int>(0.53125 * y)));
    }

    SelectObject(hdcHiddenScreen, fontOnce(screenFont, own::lf));
    SetBkMode(hdcHiddenScreen, TRANSPARENT);
    const char* const first = "Congratulations !!!";
    const char* const second = "You are in the Highscore-Table";
    const SIZE firstSize = measure(hdcHiddenScreen, first);
    drawWords(hdcHiddenScreen, 320 - firstSize.cx / 2, 0, RGB(0, 0, 255), first);
    drawWords(hdcHiddenScreen, 320 - measure(hdcHiddenScreen, second).cx / 2, firstSize.cy,
              RGB(0, 0, 255), second);

    char line[32];
    std::snprintf(line, sizeof line, "%2d. Place", place);
    const SIZE lineSize = measure(hdcHiddenScreen, line);
    drawWords(hdcHiddenScreen, 320 - lineSize.cx / 2, 360 - lineSize.cy / 2, RGB(255, 0, 0), line);
}

// The new result takes its place; the places below move down one and the tenth drops out.
void enterResult(int place) {
    for (int i = HIGH_PLACES - 1; i >= place; --i) {
        std::memcpy(highName[i], highName[i - 1], HIGH_NAME_BYTES);
        highPoints[i] = highPoints[i - 1];
    }
    std::memset(highName[place - 1], 0, HIGH_NAME_BYTES);
    std::snprintf(highName[place - 1], HIGH_NAME_BYTES, "%s", NAME);
    highPoints[place - 1] = score;
    // The game's recording goes with its entry, and those of the places below move down.
    recordingEnteredAt(place);
}

void askForName(HWND hwnd) {
    initHighScore = 3;
    addSound(waveImage[SOUND_FANFARE], 0);
    // Cleared first, so a dialog that cannot be shown enters an empty name, not the last one.
    NAME[0] = '\0';
    DialogBoxParamA(hGlobalInstance, NAME_DIALOG, hwnd, GetPlayerName, 0);
    const int place = inHighScore(score);
    if (place > 0) {
        enterResult(place);
        createScoreTable();
        // Kept at once: the result survives a program that does not end normally.
        saveHighScore();
    }
    gameStatus = STATE_MENU;
    initMenu = 1;
}

}  // namespace

int createScoreTable() {
    const RECT whole{0, 0, 320, 240};
    FillRect(hscoreHdc, &whole, hBlack);
    SetBkMode(hscoreHdc, TRANSPARENT);
    SelectObject(hscoreHdc, fontOnce(tableFont, own::lf1));

    const char* const title = "HighScore";
    drawWords(hscoreHdc, 160 - measure(hscoreHdc, title).cx / 2, 0, RGB(150, 0, 0), title);
    const int nameLeft = 25;
    const int gap = measure(hscoreHdc, " ").cx;
    for (int i = 0; i < HIGH_PLACES; ++i) {
        const int y = 21 + 21 * i;
        char field[HIGH_NAME_BYTES];
        std::snprintf(field, sizeof field, "%02d.", i + 1);
        drawWords(hscoreHdc, 0, y, RGB(150, 150, 0), field);
        std::snprintf(field, sizeof field, "%08lu", static_cast<unsigned long>(highPoints[i]));
        const int pointsLeft = 320 - measure(hscoreHdc, field).cx;
        drawWords(hscoreHdc, pointsLeft, y, RGB(150, 150, 0), field);
        // A name holds at most 49 bytes before its terminator, whatever the file gave; a long
        // one ends a space before the points.
        const std::string name(highName[i], strnlen(highName[i], HIGH_NAME_BYTES - 1));
        drawWords(hscoreHdc, nameLeft, y, RGB(0, 150, 0),
                  fittedName(hscoreHdc, name, pointsLeft - gap - nameLeft).c_str());
    }
    return 0;
}

int gHighScore(HWND hwnd) {
    switch (initHighScore) {
        case 1:
            drawCongratulations();
            initHighScore = 2;
            InvalidateRect(hwnd, nullptr, FALSE);
            break;
        case 2: askForName(hwnd); break;
        default: streamSound(); break;
    }
    return 0;
}

// Only Enter ends the dialog (through its hidden default button); Escape is ignored.
INT_PTR GetPlayerName(HWND hDlg, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    streamSound();
    if (message == WM_INITDIALOG) {
        return 1;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == ID_NAME_DONE) {
        GetDlgItemTextA(hDlg, ID_NAME_EDIT, NAME, HIGH_NAME_BYTES);
        EndDialog(hDlg, 0);
        return 1;
    }
    return 0;
}

int printHighScore(HDC hdc, HWND /*hwnd*/) {
    StretchBlt(hdc, 0, 0, screenWidth, screenHeight, hdcHiddenScreen, 0, 0, 640, 480, SRCCOPY);
    return 0;
}

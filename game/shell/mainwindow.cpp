#include "shell/mainwindow.h"

#include <utility>

#include "gameplay/Game.h"
#include "highscore/highscore.h"
#include "input/Control.h"
#include "media/bitmap.h"
#include "media/waver.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "replay/replay.h"
#include "shell/About.h"
#include "shell/MyButton.h"
#include "shell/gamepause.h"
#include "shell/menuscreen.h"
#include "storage/gamefiles.h"

HBITMAP introbmp = nullptr, frogbmp = nullptr, frogbmpT = nullptr;
WormList wormL{};
Worm worm{};

MciMidi& music() {
    static MciMidi song(nullptr, dataFile(MUSIC_FILE).c_str());
    return song;
}

namespace {

// Escape pressed in a game since the last tick: the next tick ends the game.
bool endAsked = false;

constexpr UINT_PTR TIMER_MENU = 1;  // 100 ms, only while the menu is up
constexpr UINT_PTR TIMER_TICK = 2;  // 50 ms, always but while the game is paused
// 100 ms, only while the game is paused with the joystick chosen: no tick then reads the
// controller, whose Start goes on.
constexpr UINT_PTR TIMER_PAD = 3;
constexpr UINT MENU_PERIOD = 100;
constexpr UINT TICK_PERIOD = 50;
constexpr UINT PAD_PERIOD = 100;

void onCreate(HWND hwnd) {
    hdcBmp = CreateCompatibleDC(nullptr);
    hdcHiddenScreen = CreateCompatibleDC(nullptr);
    HDC windowDc = GetDC(hwnd);
    bmpHiddenScreen = CreateCompatibleBitmap(windowDc, SCREEN_PIXELS_X, SCREEN_PIXELS_Y);
    ReleaseDC(hwnd, windowDc);
    SelectObject(hdcHiddenScreen, bmpHiddenScreen);
    const RECT whole{0, 0, SCREEN_PIXELS_X, SCREEN_PIXELS_Y};
    FillRect(hdcHiddenScreen, &whole, hBlack);

    background = LoadBitmapA(hGlobalInstance, "BackGround");
    introbmp = LoadBitmapA(hGlobalInstance, "IntroPic");
    frogbmp = LoadBitmapA(hGlobalInstance, "Frog");
    frogbmpT = CreateTransMask(frogbmp, 0);

    gameStatus = STATE_MENU;
    controlMethod = CONTROL_JOYSTICK;
    resetMenuAnimation();
    createButtons(hwnd);
    SetTimer(hwnd, TIMER_MENU, MENU_PERIOD, nullptr);
    SetTimer(hwnd, TIMER_TICK, TICK_PERIOD, nullptr);
    music().Play();
}

// With the joystick chosen, the controller's Start and Back on the menu are START and EXIT,
// delivered as the buttons' clicks are, after the tick; elsewhere Start is the pause key.
// Returns whether it paused the game.
bool padCommands(HWND hwnd) {
    if (watchingReplay()) {
        return false;
    }
    const JoystickPresses pressed = joystickPresses();
    if (gameStatus == STATE_MENU) {
        if (pressed.start) {
            PostMessageA(hwnd, WM_COMMAND, ID_START, 0);
        } else if (pressed.back) {
            PostMessageA(hwnd, WM_COMMAND, ID_EXIT, 0);
        }
        return false;
    }
    if (pressed.start) {
        togglePause(hwnd);
    }
    return gamePaused();
}

}  // namespace

void stateTick(HWND hwnd) {
    // Paused by the controller: this tick is the first one that does not run.
    if (padCommands(hwnd)) {
        return;
    }
    if (tickEndsGame(std::exchange(endAsked, false))) {
        endGame();
    }
    switch (gameStatus) {
        case STATE_MENU: menuTick(hwnd); break;
        case STATE_PLAYING: gameStep(hwnd); break;
        case STATE_LIFE_LOST:
            streamSound();
            gLifeLost(hwnd);
            streamSound();
            break;
        case STATE_GAME_OVER:
            streamSound();
            gGameOver(hwnd);
            streamSound();
            break;
        case STATE_GET_READY: gGetReady(hwnd); break;
        case STATE_HIGH_SCORE: gHighScore(hwnd); break;
        default: break;
    }
    if (initMenu != 0) {
        initMenu = 0;
        returnToMenu(hwnd);
    }
    replayTickEnds();
    // A recording of a game left before its end ends the replay with its last tick; one of
    // a game that ended shows the game-over banner first (which then ends the program).
    if (watchingReplay() && playbackFinished() && gameStatus != STATE_GAME_OVER) {
        PostQuitMessage(0);
    }
}

namespace {

// The state whose repaint came last (0 before the first): while the menu is up only its own
// repaints draw into the hidden screen.
int paintedBefore = 0;

void onPaint(HWND hwnd) {
    // Read before BeginPaint validates the window: it tells the menu's animation repaint
    // from a full one.
    RECT update{};
    GetUpdateRect(hwnd, &update, FALSE);
    PAINTSTRUCT paint{};
    HDC hdc = BeginPaint(hwnd, &paint);
    const int painting = gameStatus;
    switch (gameStatus) {
        case STATE_MENU: printMenuScreen(hdc, update, paintedBefore == STATE_MENU); break;
        case STATE_PLAYING:
            printGameScreen(hdc, hwnd, wormL);
            copyHiddenScreenChangesCentred(hdc, frameChanges());
            frameShown();
            break;
        case STATE_LIFE_LOST:
            streamSound();
            printLifeLost(hdc, hwnd);
            streamSound();
            break;
        case STATE_GAME_OVER:
            streamSound();
            printGameOver(hdc, hwnd);
            streamSound();
            break;
        case STATE_GET_READY: printLifeLost(hdc, hwnd); break;
        case STATE_HIGH_SCORE: printHighScore(hdc, hwnd); break;
        default: break;
    }
    if (gamePaused()) {
        drawPausedSign(hdc);
    }
    paintedBefore = painting;
    EndPaint(hwnd, &paint);
}

void startGame(HWND hwnd) {
    hidePointerForPlay();
    KillTimer(hwnd, TIMER_MENU);
    killButtons();
    newGame(hwnd);
    music().Pause();
}

// The steering device: the chosen button shows its pressed picture, the others their
// normal one.
void chooseControl(int method) {
    controlMethod = method;
    button3Show = method == CONTROL_JOYSTICK ? button3Pressed : button3Outside;
    button4Show = method == CONTROL_KEYBOARD ? button4Pressed : button4Outside;
    button5Show = method == CONTROL_MOUSE ? button5Pressed : button5Outside;
    InvalidateRect(hwndButton3, nullptr, FALSE);
    InvalidateRect(hwndButton4, nullptr, FALSE);
    InvalidateRect(hwndButton5, nullptr, FALSE);
}

bool onCommand(HWND hwnd, int id) {
    switch (id) {
        case ID_START: startGame(hwnd); return true;
        case ID_EXIT: PostQuitMessage(0); return true;
        case ID_JOYSTICK: chooseControl(CONTROL_JOYSTICK); return true;
        case ID_KEYBOARD: chooseControl(CONTROL_KEYBOARD); return true;
        case ID_MOUSE: chooseControl(CONTROL_MOUSE); return true;
        case ID_ABOUT: about(hwnd); return true;
        default: return false;
    }
}

// Keys held down repeat their press; only the first one counts.
bool onKey(HWND hwnd, int virtualKey, LPARAM lParam) {
    if ((lParam & KEY_REPEATED) != 0) {
        return false;
    }
    const bool menu = gameStatus == STATE_MENU;
    // Before the game-over banner: later on the game is ending already.
    const bool inGame = gameStatus == STATE_PLAYING || gameStatus == STATE_LIFE_LOST ||
                        gameStatus == STATE_GET_READY;
    switch (virtualKey) {
        case 'P':
        case VK_PAUSE: togglePause(hwnd); return true;
        case VK_RETURN: return menu && onCommand(hwnd, ID_START);
        case VK_ESCAPE:
            if (menu) {
                return onCommand(hwnd, ID_EXIT);
            }
            if (inGame) {
                if (gamePaused()) {
                    togglePause(hwnd);
                }
                endAsked = true;
                return true;
            }
            return false;
        default: return false;
    }
}

}  // namespace

void stopTicks(HWND hwnd) {
    KillTimer(hwnd, TIMER_TICK);
    if (controlMethod == CONTROL_JOYSTICK) {
        SetTimer(hwnd, TIMER_PAD, PAD_PERIOD, nullptr);
    }
}

void startTicks(HWND hwnd) {
    KillTimer(hwnd, TIMER_PAD);
    SetTimer(hwnd, TIMER_TICK, TICK_PERIOD, nullptr);
}

void hidePointerForPlay() {
    SetCursorPos(static_cast<int>(skX * 320), static_cast<int>(skY * 240));
    while (ShowCursor(FALSE) >= 0) {
    }
}

void watchRecording(HWND hwnd, const Recording& recording) {
    startPlayback(recording, true);
    startGame(hwnd);
}

void returnToMenu(HWND hwnd) {
    gameStatus = STATE_MENU;
    createButtons(hwnd);
    SetTimer(hwnd, TIMER_MENU, MENU_PERIOD, nullptr);
    InvalidateRect(hwnd, nullptr, FALSE);
    music().Play();
}

LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    streamSound();
    switch (message) {
        case WM_CREATE: onCreate(hwnd); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        case WM_PAINT: onPaint(hwnd); return 0;
        case WM_TIMER:
            if (wParam == TIMER_MENU) {
                checkMouseOverButton();
                return 0;
            }
            if (wParam == TIMER_TICK) {
                stateTick(hwnd);
                return 0;
            }
            if (wParam == TIMER_PAD) {
                padCommands(hwnd);
                return 0;
            }
            break;
        case WM_COMMAND:
            if (onCommand(hwnd, LOWORD(wParam))) {
                return 0;
            }
            break;
        case WM_DRAWITEM: drawButtons(hwnd, message, wParam, lParam); return 0;
        case WM_KEYDOWN:
        case WM_LBUTTONDOWN:
            // Any key or click ends a replay being watched.
            if (watchingReplay()) {
                PostQuitMessage(0);
                return 0;
            }
            if (message == WM_KEYDOWN && onKey(hwnd, static_cast<int>(wParam), lParam)) {
                return 0;
            }
            break;
        case WM_ACTIVATEAPP:
            // The player has gone to another window: the game waits for them. Coming back
            // leaves the pause to the player.
            if (wParam == FALSE) {
                pauseGame(hwnd);
            }
            return 0;
        default: break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND openMainWindow(HINSTANCE hInstance, HINSTANCE hPrevInstance, int nCmdShow) {
    screenWidth = GetSystemMetrics(SM_CXSCREEN);
    screenHeight = GetSystemMetrics(SM_CYSCREEN);
    skX = screenWidth * (1.0 / SCREEN_PIXELS_X);
    skY = screenHeight * (1.0 / SCREEN_PIXELS_Y);

    hBlack = CreateSolidBrush(RGB(0, 0, 0));
    hpen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    hGlobalInstance = hInstance;

    if (hPrevInstance == nullptr) {
        WNDCLASSA wndClass{};
        wndClass.style = CS_HREDRAW | CS_VREDRAW;
        wndClass.lpfnWndProc = WndProc;
        wndClass.hInstance = hInstance;
        // The class background is never painted: no repaint of the game asks for erasing.
        wndClass.hbrBackground = nullptr;
        wndClass.lpszClassName = "WndClassName";
        RegisterClassA(&wndClass);
    }
    HWND hwnd = CreateWindowExA(0, "WndClassName", "GrubzMites", WS_POPUP, 0, 0, screenWidth,
                                screenHeight, nullptr, 0, hInstance, nullptr);

    loadHighScore(hwnd);
    loadButtons();
    loadGameBitmaps();
    initJoystick();
    initSound();
    initText(hwnd);

    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    return hwnd;
}

int runMainWindow(HWND hwnd) {
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        streamSound();
    }
    // A replay leaves the table as it was.
    if (!watchingReplay()) {
        saveHighScore();
    }
    replayProgramEnds();
    KillTimer(hwnd, TIMER_MENU);
    return static_cast<int>(msg.wParam);
}

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char* /*lpszCmdParam*/,
            int nCmdShow) {
    return runMainWindow(openMainWindow(hInstance, hPrevInstance, nCmdShow));
}

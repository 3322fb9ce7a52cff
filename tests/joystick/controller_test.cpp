// Steering with a controller through the real controller layer (not the test mode's made-up
// one): software controllers stand in for plugged-in ones, a pad of the standard layout and
// a plain joystick with a hat, and the game's own start-up, ticks and menu read them as they
// would a device. The game's frame runs headless around them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "creatures/EXPLOSION.h"
#include "creatures/Weapon.h"
#include "gameplay/Game.h"
#include "input/Control.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/virtual_joystick.h"
#include "shell/MyButton.h"
#include "shell/gamepause.h"
#include "shell/mainwindow.h"
#include "tests/framesupport/frameworld.h"
#include "tests/support/environment.h"

namespace {

using frameworld::tick;
using Kind = VirtualPadKind;

constexpr int FULL_LEFT = -32768;  // also up, and a trigger released
constexpr int FULL_RIGHT = 32767;  // also down, and a trigger pulled fully
// How far one tick moves the weapon along an axis, in the units of weaponPosx. A diagonal moves it
// this far on both axes, not shortened.
constexpr double STEP = 0.4;

// Counts only shots whose `active` is exactly 1; the comparison adds 1 or 0.
int flyingShots() {
    int n = 0;
    for (const Shot& s : shots) {
        n += s.active == 1;
    }
    return n;
}

// What a controller is made to do in one tick: its left stick (a plain joystick's axes 0
// and 1), a button held, its D-pad or hat, and its right trigger.
struct Input {
    int x = 0, y = 0;
    // Matches no button number in the loops of set(), so no button is held.
    int button = -1;
    // PAD_HAT_ bits, which may be combined for a diagonal.
    unsigned hat = 0;
    // A trigger at rest stands at the low end of its axis; 0 would mean half pulled.
    int rightTrigger = FULL_LEFT;
};

class Controller : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd = frameworld::window();
        // Switches the headless platform over to the real controller layer; TearDown switches it
        // back, so other tests keep the made-up controller.
        useSdlControllersHeadless(true);
        clearField();
        controlMethod = CONTROL_JOYSTICK;
        gameStatus = STATE_MENU;
    }
    void TearDown() override {
        // Detaches directly and not through pullOut(), which would erase from the list this loop
        // is walking.
        for (int pad : attached) {
            detachVirtualPad(pad);
        }
        joystickPresses();  // forgets what was held
        controlMethod = CONTROL_JOYSTICK;
        useSdlControllersHeadless(false);
    }

    // Empties the play area so that nothing blocks or hits the weapon, and resets the weapon. The
    // shot counts in the steering table rely on this between their cases.
    static void clearField() {
        for (auto& row : gameArea) {
            for (int& cell : row) {
                cell = 0;
            }
        }
        initWeapon();
    }
    // Notes the pad for TearDown, so a test that stops early leaves none plugged in. The check is
    // an EXPECT because ASSERT cannot be used in a function that returns a value.
    int plugIn(Kind kind, const char* name = nullptr) {
        const int pad = attachVirtualPad(kind, name);
        EXPECT_GE(pad, 0) << "no software controller could be made";
        attached.push_back(pad);
        return pad;
    }
    void pullOut(int pad) {
        detachVirtualPad(pad);
        // Forgotten here so that TearDown does not detach it a second time.
        std::erase(attached, pad);
    }
    // Writes the controller's state anew on each call: what `in` does not mention goes back to
    // rest, so an empty Input lets everything go.
    static void set(int pad, Kind kind, const Input& in) {
        setVirtualPadAxis(pad, 0, in.x);
        setVirtualPadAxis(pad, 1, in.y);
        if (kind == Kind::Controller) {
            setVirtualPadAxis(pad, PAD_RIGHT_TRIGGER, in.rightTrigger);
            for (int b = 0; b < PAD_BUTTON_COUNT; ++b) {
                setVirtualPadButton(pad, b, b == in.button);
            }
            // A pad's D-pad is made of buttons. They are set after the loop, which would otherwise
            // release them again, since in.button names at most one button.
            setVirtualPadButton(pad, PAD_DPAD_UP, (in.hat & PAD_HAT_UP) != 0);
            setVirtualPadButton(pad, PAD_DPAD_RIGHT, (in.hat & PAD_HAT_RIGHT) != 0);
            setVirtualPadButton(pad, PAD_DPAD_DOWN, (in.hat & PAD_HAT_DOWN) != 0);
            setVirtualPadButton(pad, PAD_DPAD_LEFT, (in.hat & PAD_HAT_LEFT) != 0);
        } else {
            // A plain joystick has a real hat and no trigger here, so in.rightTrigger has no
            // effect on it.
            for (int b = 0; b < 4; ++b) {
                setVirtualPadButton(pad, b, b == in.button);
            }
            setVirtualPadHat(pad, in.hat);
        }
    }
    // One tick's steering, the weapon in open ground; how far it went.
    static std::pair<double, double> steer(int iT = 0) {
        // Starts from the same spot each time, so the result is this tick's movement alone; left
        // and up come out negative. iT decides whether the tick may fire: with 0 it may not, with
        // 1 it may.
        weaponPosx = 12.0;
        weaponPosy = 10.0;
        control(3, iT);
        return {weaponPosx - 12.0, weaponPosy - 10.0};
    }

    HWND hwnd = nullptr;
    std::vector<int> attached;
};

TEST_F(Controller, NoneAttachedGivesNoInput) {
    // Four different values, so that a read which fails but still writes into the record would be
    // seen.
    JOYINFO info{1, 2, 3, 4};
    EXPECT_EQ(joyGetPos(JOYSTICKID1, &info), JOYERR_UNPLUGGED);
    EXPECT_EQ(info.wXpos, 1u) << "a failed read leaves the record alone";
    initJoystick();
    control(3, 1);
    // The place where initWeapon() put the weapon, unchanged by the tick.
    EXPECT_DOUBLE_EQ(weaponPosx, 12.0);
    EXPECT_DOUBLE_EQ(weaponPosy, 16.0);
    EXPECT_EQ(flyingShots(), 0);
    EXPECT_EQ(joyRumble(JOYSTICKID1, 300), JOYERR_UNPLUGGED);
}

TEST_F(Controller, ItsRangeSetsTheThresholdsAQuarterFromEachEnd) {
    const int pad = plugIn(Kind::Controller);
    initJoystick();
    JOYCAPSA caps{};
    ASSERT_EQ(joyGetDevCapsA(JOYSTICKID1, &caps, sizeof caps), JOYERR_NOERROR);
    EXPECT_EQ(caps.wXmin, 0u);
    EXPECT_EQ(caps.wXmax, 65535u);
    // The range is 0 to 65535, and a quarter of it, rounded down, is 16383, the lower threshold.
    // The upper one is 32767 + 16384 = 49151, which lies 16384 below the top end.
    EXPECT_EQ(Joy_left, 16383u);
    EXPECT_EQ(Joy_right, 32767u + 16384u);
    EXPECT_EQ(Joy_up, 16383u);
    EXPECT_EQ(Joy_down, 32767u + 16384u);

    set(pad, Kind::Controller, Input{.x = FULL_LEFT, .y = FULL_RIGHT});
    JOYINFO info{};
    ASSERT_EQ(joyGetPos(JOYSTICKID1, &info), JOYERR_NOERROR);
    // The stick's signed values are shifted up by 32768: -32768 reads as 0 and 32767 as 65535.
    EXPECT_EQ(info.wXpos, 0u);
    EXPECT_EQ(info.wYpos, 65535u);
}

// One input and what a single tick makes of it: the movement on each axis and the number of shots
// in flight afterwards.
struct SteeringCase {
    const char* what;
    Kind kind;
    Input input;
    double dx, dy;
    int shots;
};

TEST_F(Controller, EachInputMovesOrFiresAsTheDesignsJoystickWould) {
    const Kind pad = Kind::Controller;
    const Kind stick = Kind::Joystick;
    // The thresholds themselves already steer. -16385 reads as 16383 and goes left, while -16384
    // reads as 16384 and does not; 16383 reads as 49151 and goes right, while 16382 reads as 49150
    // and does not. Where D-pad or hat and stick disagree on an axis, the D-pad or hat wins.
    const SteeringCase cases[] = {
        {"stick left", pad, {.x = FULL_LEFT}, -STEP, 0, 0},
        {"stick right", pad, {.x = FULL_RIGHT}, STEP, 0, 0},
        {"stick up", pad, {.y = FULL_LEFT}, 0, -STEP, 0},
        {"stick down", pad, {.y = FULL_RIGHT}, 0, STEP, 0},
        {"stick right and up", pad, {.x = FULL_RIGHT, .y = FULL_LEFT}, STEP, -STEP, 0},
        {"stick at rest", pad, {}, 0, 0, 0},
        {"stick just past the dead zone left", pad, {.x = -16385}, -STEP, 0, 0},
        {"stick just past the dead zone right", pad, {.x = 16383}, STEP, 0, 0},
        {"stick just inside the dead zone", pad, {.x = 16382, .y = -16384}, 0, 0, 0},
        {"D-pad left", pad, {.hat = PAD_HAT_LEFT}, -STEP, 0, 0},
        {"D-pad right", pad, {.hat = PAD_HAT_RIGHT}, STEP, 0, 0},
        {"D-pad up", pad, {.hat = PAD_HAT_UP}, 0, -STEP, 0},
        {"D-pad down", pad, {.hat = PAD_HAT_DOWN}, 0, STEP, 0},
        {"D-pad left over the stick right",
         pad,
         {.x = FULL_RIGHT, .hat = PAD_HAT_LEFT},
         -STEP,
         0,
         0},
        {"D-pad up over the stick down", pad, {.y = FULL_RIGHT, .hat = PAD_HAT_UP}, 0, -STEP, 0},
        {"south button", pad, {.button = PAD_SOUTH}, 0, 0, 1},
        {"east button", pad, {.button = PAD_EAST}, 0, 0, 1},
        {"right shoulder", pad, {.button = PAD_RIGHT_SHOULDER}, 0, 0, 1},
        {"right trigger pulled", pad, {.rightTrigger = FULL_RIGHT}, 0, 0, 1},
        {"right trigger touched", pad, {.rightTrigger = -16384}, 0, 0, 0},
        {"west button", pad, {.button = PAD_WEST}, 0, 0, 0},
        {"north button", pad, {.button = PAD_NORTH}, 0, 0, 0},
        {"left shoulder", pad, {.button = PAD_LEFT_SHOULDER}, 0, 0, 0},
        {"Start", pad, {.button = PAD_START}, 0, 0, 0},
        {"joystick axis 0 left", stick, {.x = FULL_LEFT}, -STEP, 0, 0},
        {"joystick axis 1 down", stick, {.y = FULL_RIGHT}, 0, STEP, 0},
        {"joystick inside the dead zone", stick, {.x = -16000, .y = 16000}, 0, 0, 0},
        {"hat left", stick, {.hat = PAD_HAT_LEFT}, -STEP, 0, 0},
        {"hat right over axis 0 left", stick, {.x = FULL_LEFT, .hat = PAD_HAT_RIGHT}, STEP, 0, 0},
        {"hat up and right", stick, {.hat = PAD_HAT_UP | PAD_HAT_RIGHT}, STEP, -STEP, 0},
        {"hat down", stick, {.hat = PAD_HAT_DOWN}, 0, STEP, 0},
        {"button 0", stick, {.button = 0}, 0, 0, 1},
        {"button 1", stick, {.button = 1}, 0, 0, 1},
        {"button 2", stick, {.button = 2}, 0, 0, 0},
        {"button 3", stick, {.button = 3}, 0, 0, 0},
    };
    for (const SteeringCase& c : cases) {
        // Takes away the shot of the case before, which would otherwise be counted again.
        clearField();
        const int plugged = plugIn(c.kind);
        initJoystick();
        set(plugged, c.kind, c.input);
        // A tick that allows fire, so the zero in the shots column means that the input does not
        // fire, not that it could not have.
        const auto [dx, dy] = steer(1);
        EXPECT_NEAR(dx, c.dx, 1e-9) << c.what;
        EXPECT_NEAR(dy, c.dy, 1e-9) << c.what;
        EXPECT_EQ(flyingShots(), c.shots) << c.what;
        // The first controller plugged in is the one that steers, so this one has to go before the
        // next case plugs in its own.
        pullOut(plugged);
    }
}

TEST_F(Controller, FireOnlyOnTheTicksThatAllowIt) {
    const int pad = plugIn(Kind::Controller);
    set(pad, Kind::Controller, Input{.button = PAD_SOUTH});
    // The button is held all through, yet a tick with 0 fires nothing.
    control(3, 0);
    EXPECT_EQ(flyingShots(), 0);
    control(3, 1);
    EXPECT_EQ(flyingShots(), 1);
    set(pad, Kind::Controller, Input{});
    // The tick allows fire but the button has been let go, so the count stays at the one shot
    // already flying.
    control(3, 1);
    EXPECT_EQ(flyingShots(), 1);
}

// Play ticks through the main window, the weapon in open ground.
class InPlay : public Controller {
protected:
    void SetUp() override {
        Controller::SetUp();
        frameworld::startLevel(hwnd, 1);
        // After startLevel, because starting the level fills the field; cleared earlier, the
        // weapon could meet something on its way.
        clearField();
        weaponPosx = 12.0;
        weaponPosy = 10.0;
    }
    void TearDown() override {
        // The pause is lifted first, so that the next test does not begin in a paused game.
        if (gamePaused()) {
            togglePause(hwnd);
        }
        initLifeLost = 0;
        initGameOver = 0;
        returnToMenu(hwnd);
        // ShowCursor counts, and returns the new count; the cursor shows from 0 up. Counted up
        // from -2, say, the calls return -1 and then 0, where the loop ends.
        while (ShowCursor(TRUE) < 0) {
        }
        Controller::TearDown();
    }
    // Ticks until the weapon's x changes; the change, or 0 when it did not within a few.
    double xMoveWithinTicks(int ticks) {
        // Stops at the first tick that moves the weapon, so the result is one tick's step however
        // many were allowed. The exact comparison is right here, as an untouched position keeps
        // its value to the last bit.
        const double x0 = weaponPosx;
        for (int i = 0; i < ticks && weaponPosx == x0; ++i) {
            tick(hwnd);
        }
        return weaponPosx - x0;
    }
};

TEST_F(InPlay, AControllerPluggedInDuringPlaySteersAtOnce) {
    // Three ticks are run without a controller first, so the game has already been playing with
    // none when one arrives.
    EXPECT_EQ(xMoveWithinTicks(3), 0.0) << "nothing plugged in";
    const int pad = plugIn(Kind::Controller);
    set(pad, Kind::Controller, Input{.hat = PAD_HAT_LEFT});
    const double x0 = weaponPosx;
    // initJoystick() is not called by the test: the running game has to take up the new controller
    // by itself, with no tick lost.
    tick(hwnd);
    EXPECT_NEAR(weaponPosx - x0, -STEP, 1e-9) << "the first tick after plugging in";

    pullOut(pad);
    EXPECT_EQ(xMoveWithinTicks(3), 0.0) << "pulled out, it steers no more";
}

TEST_F(InPlay, PullingOutTheFirstOfTwoHandsTheSteeringToTheOther) {
    const int first = plugIn(Kind::Controller);
    const int second = plugIn(Kind::Joystick);
    set(first, Kind::Controller, Input{.x = FULL_LEFT});
    set(second, Kind::Joystick, Input{.hat = PAD_HAT_RIGHT});
    // Both are held in opposite directions, so the sign of the movement tells which of the two is
    // read.
    EXPECT_NEAR(xMoveWithinTicks(1), -STEP, 1e-9) << "the first one plugged in steers";

    pullOut(first);
    EXPECT_NEAR(xMoveWithinTicks(1), STEP, 1e-9) << "the second one took over";

    // One plugged in later does not take over from the one in use.
    const int third = plugIn(Kind::Controller);
    set(third, Kind::Controller, Input{.x = FULL_LEFT});
    EXPECT_NEAR(xMoveWithinTicks(1), STEP, 1e-9);
}

// Time passing on the test's clock, with the timers that fall due delivered.
void pass(std::uint32_t ms) {
    // Goes in steps of 50 ms so that timers are delivered as they fall due and not all at the end.
    // The time is rounded up to whole steps: 200 ms are four steps, 120 ms would be three.
    for (std::uint32_t t = 0; t < ms; t += 50) {
        advanceHeadlessMilliseconds(50);
        frameworld::pump();
    }
}

TEST_F(InPlay, StartPausesAndGoesOnOnlyWithTheJoystickChosen) {
    for (const int method : {CONTROL_JOYSTICK, CONTROL_KEYBOARD, CONTROL_MOUSE}) {
        const bool joystick = method == CONTROL_JOYSTICK;
        const int pad = plugIn(Kind::Controller);
        controlMethod = method;
        // One tick with Start up, so that the button going down afterwards is seen as a new press.
        tick(hwnd);
        setVirtualPadButton(pad, PAD_START, true);
        // The tick counter at the moment of the press; while the game is paused it must not move
        // on.
        const std::uint32_t ticks = igameTimer;
        pass(200);
        EXPECT_EQ(gamePaused(), joystick) << method;
        EXPECT_EQ(igameTimer == ticks, joystick) << method << ": no tick runs while paused";

        setVirtualPadButton(pad, PAD_START, false);
        // Letting go is a change as well, and time has to pass for it to be noticed; otherwise the
        // next press would look like one long hold.
        pass(200);
        EXPECT_EQ(gamePaused(), joystick) << method << ": letting go goes not on";
        setVirtualPadButton(pad, PAD_START, true);
        pass(200);
        EXPECT_FALSE(gamePaused()) << method << ": pressed again, the game goes on";
        EXPECT_GT(igameTimer, ticks) << method;
        // Reached only after a failed check; it keeps the next method from starting in a paused
        // game.
        if (gamePaused()) {
            togglePause(hwnd);
        }
        pullOut(pad);
        joystickPresses();
    }
}

TEST_F(InPlay, ACrashShakesTheControllerForThreeHundredMilliseconds) {
    const int pad = plugIn(Kind::Controller);
    wormDead = 1;  // as the last drawing of the worms found contact
    tick(hwnd);
    ASSERT_EQ(ExplodingSelf, 1) << "the weapon crashed";
    // Read straight after the tick, so the shaking has to begin in the same tick as the crash.
    const VirtualPadRumble began = virtualPadRumble(pad);
    EXPECT_EQ(began.started, 1);
    EXPECT_EQ(began.endedMs, 0u) << "it shakes on after the crash's tick";

    // The controller layer stops it on the first look after its time; look until then.
    JOYINFO info{};
    // Real time, not the test's clock: the loop sleeps in earnest, and the 60 seconds only keep a
    // rumble that never stops from hanging the test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (virtualPadRumble(pad).endedMs == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        joyGetPos(JOYSTICKID1, &info);
    }
    const VirtualPadRumble ended = virtualPadRumble(pad);
    ASSERT_NE(ended.endedMs, 0u) << "the rumble never stopped";
    // Only a lower limit is checked, because the end is noticed at one of the looks above and so
    // comes somewhat late.
    EXPECT_GE(ended.endedMs - ended.beganMs, 300u);
    EXPECT_EQ(ended.started, 1);
}

TEST_F(InPlay, ACrashShakesNothingForAKeyboardPlayer) {
    const int pad = plugIn(Kind::Controller);
    controlMethod = CONTROL_KEYBOARD;
    wormDead = 1;
    tick(hwnd);
    // The crash did happen, so the count of zero below is due to the chosen control and not to a
    // missing crash.
    ASSERT_EQ(ExplodingSelf, 1);
    EXPECT_EQ(virtualPadRumble(pad).started, 0);
}

// The menu, ticked through the main window with what follows delivered.
class OnTheMenu : public Controller {
protected:
    void SetUp() override {
        Controller::SetUp();
        returnToMenu(hwnd);
        // Empties the queue of what the return to the menu posted, so that a test's first tick is
        // judged by its own messages only.
        deliver();
    }
    void TearDown() override {
        // Only for a test that left the menu: going back brings the cursor count up again as well.
        if (gameStatus != STATE_MENU) {
            returnToMenu(hwnd);
            while (ShowCursor(TRUE) < 0) {
            }
        }
        Controller::TearDown();
    }
    // Delivers what is pending; whether the program was asked to quit.
    static bool deliver() {
        MSG msg{};
        // The loop ends when GetMessageA returns 0; the message left in `msg` then tells whether a
        // request to quit was the reason.
        while (GetMessageA(&msg, nullptr, 0, 0)) {
            DispatchMessageA(&msg);
        }
        return msg.message == WM_QUIT;
    }
    // A menu tick, and what it set off; whether the program was asked to quit.
    bool menuTick() {
        tick(hwnd);
        return deliver();
    }
};

struct MenuCase {
    const char* what;
    int method;
    Kind kind;
    int button;
    // The game's state expected after the tick with the button down; STATE_MENU means that the
    // press started nothing.
    int state;
    bool quits;
};

TEST_F(OnTheMenu, StartAndBackAreStartAndExitOnlyWithTheJoystickChosen) {
    const MenuCase cases[] = {
        {"Start, joystick chosen", CONTROL_JOYSTICK, Kind::Controller, PAD_START, STATE_GET_READY,
         false},
        {"Back, joystick chosen", CONTROL_JOYSTICK, Kind::Controller, PAD_BACK, STATE_MENU, true},
        {"south button, joystick chosen", CONTROL_JOYSTICK, Kind::Controller, PAD_SOUTH, STATE_MENU,
         false},
        {"Start, keyboard chosen", CONTROL_KEYBOARD, Kind::Controller, PAD_START, STATE_MENU,
         false},
        {"Back, keyboard chosen", CONTROL_KEYBOARD, Kind::Controller, PAD_BACK, STATE_MENU, false},
        {"Start, mouse chosen", CONTROL_MOUSE, Kind::Controller, PAD_START, STATE_MENU, false},
        {"Back, mouse chosen", CONTROL_MOUSE, Kind::Controller, PAD_BACK, STATE_MENU, false},
        {"a plain joystick's buttons", CONTROL_JOYSTICK, Kind::Joystick, 3, STATE_MENU, false},
    };
    for (const MenuCase& c : cases) {
        const int pad = plugIn(c.kind);
        controlMethod = c.method;
        // A tick before the press shows the button as up, so that the press counts as new, and
        // makes sure that plugging in alone does not quit.
        EXPECT_FALSE(menuTick()) << c.what;
        setVirtualPadButton(pad, c.button, true);
        const bool quits = menuTick();
        EXPECT_EQ(gameStatus, c.state) << c.what;
        EXPECT_EQ(quits, c.quits) << c.what;
        // A case that started the game goes back to the menu, since the next one has to begin
        // there.
        if (gameStatus != STATE_MENU) {
            returnToMenu(hwnd);
            while (ShowCursor(TRUE) < 0) {
            }
            deliver();
        }
        pullOut(pad);
        controlMethod = CONTROL_JOYSTICK;
        joystickPresses();
    }
}

TEST_F(OnTheMenu, AStartStillHeldWhenTheMenuComesBackStartsNothing) {
    const int pad = plugIn(Kind::Controller);
    setVirtualPadButton(pad, PAD_START, true);
    menuTick();
    ASSERT_EQ(gameStatus, STATE_GET_READY);
    // Start stays down over these ticks, so the game has seen it held long before the menu
    // returns.
    tick(hwnd, 3);  // the game goes on, Start held all along
    returnToMenu(hwnd);
    while (ShowCursor(TRUE) < 0) {
    }
    deliver();
    menuTick();
    EXPECT_EQ(gameStatus, STATE_MENU) << "held, not pressed again";
    setVirtualPadButton(pad, PAD_START, false);
    // A tick in which the button is seen released; without it the next press would still count as
    // the old hold.
    menuTick();
    setVirtualPadButton(pad, PAD_START, true);
    menuTick();
    EXPECT_EQ(gameStatus, STATE_GET_READY) << "pressed again";
}

// A pad the controller layer does not know is read as a plain joystick until a line of a
// gamecontrollerdb.txt in the user's data folder names its layout; the file is read when a
// controller is taken up.
TEST_F(Controller, ALayoutFromTheUsersDataFolderCounts) {
    frameworld::TempFolder home;
    // Declared after the folder and so destroyed before it: the variable is restored while the
    // folder still exists.
    ScopedEnvironment dataHome("XDG_DATA_HOME", home.path().c_str());
    // A name of its own (the identity holds its first nine letters), so that no other
    // test's joystick is named by the line.
    const char* name = "Laid-out Test Joystick";
    int pad = plugIn(Kind::Joystick, name);
    const std::string guid = virtualPadGuid(pad);
    ASSERT_FALSE(guid.empty());
    setVirtualPadButton(pad, 2, true);
    setVirtualPadAxis(pad, 1, FULL_LEFT);
    // Without a layout, axis 1 is up and down, so x stays where it was.
    EXPECT_NEAR(steer(1).first, 0.0, 1e-9);
    EXPECT_EQ(flyingShots(), 0) << "its button 2 does not fire without a layout";
    // Pulled out before the file is written, because the layout is looked up when a controller is
    // taken up and not while it is in use.
    pullOut(pad);

    std::filesystem::create_directories(home.path() / "GrubzillaMites");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the pad is plugged in again. The layout swaps the two axes and makes button 2 the
    // south button, which a plain reading would not do, so a layout left unread cannot pass.
    std::ofstream(home.path() / "GrubzillaMites" / "gamecontrollerdb.txt")
        << "# the layout of a pad\n"
        << guid << "," << name
        << ",a:b2,b:b3,start:b0,back:b1,leftx:a1,lefty:a0,"
           "dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,platform:Linux,\n";
    pad = plugIn(Kind::Joystick, name);
    setVirtualPadButton(pad, 2, true);
    setVirtualPadAxis(pad, 1, FULL_LEFT);
    EXPECT_NEAR(steer(1).first, -STEP, 1e-9) << "its axis 1 is the stick's x by the layout";
    EXPECT_EQ(flyingShots(), 1) << "its button 2 is the south button by the layout";
    JOYINFO info{};
    // Button 2 is still held, so the record has to show both buttons at once: button 2 as the
    // first fire button and button 0 as Start.
    setVirtualPadButton(pad, 0, true);
    ASSERT_EQ(joyGetPos(JOYSTICKID1, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.wButtons & (JOY_BUTTON1 | JOY_BUTTON_START), JOY_BUTTON1 | JOY_BUTTON_START);
}

}  // namespace

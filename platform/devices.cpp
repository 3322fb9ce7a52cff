// The start-up choice of the devices, and the only place the platform reads its own
// settings from the environment (the installer's user folders and the programs it starts
// read HOME, the XDG folders and PATH where they are used): GRUBZ_SOUNDFONT names a sound
// font to fall back on; SDL_VIDEODRIVER, when set, lets SDL use the driver it names, even
// one that shows nothing; GRUBZ_TEST_TIME holds the wall clock at that many seconds
// since the epoch, so that a test of the whole program gets the same playfield every run;
// GRUBZ_START_LEVEL starts every game at that level; GRUBZ_TEST_PAD names a file from
// which a software controller, attached at start, is driven (scripted_pad.cpp); and
// GRUBZ_FRAME_LOG names a file the shown dialogs are written down in, frame by frame,
// GRUBZ_FRAME_STEP making the program stop after each such frame (frame_log.h), so that a
// test of the whole program sees every state of a dialog however briefly it stands; and
// GRUBZ_TICK_LOG names a file the game writes a line to after every tick of a game
// (test_mode.h), so that such a test sees every tick of play however fast it passes.
#include "platform/internal/devices.h"
#include "platform/test_mode.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

Devices chosen{};
bool made = false;
bool driverNamed = false;
std::uint32_t askedStartLevel = 1;
std::int64_t heldSeconds = 0;
bool frameStep = false;

// The texts are made when first used: the settings are read, when the music is opened,
// before the program's variables that need making at start are all made. An empty text is
// a setting not given.
std::string& soundfontText() {
    static std::string text;
    return text;
}
std::string& padScriptText() {
    static std::string text;
    return text;
}
std::string& frameLogText() {
    static std::string text;
    return text;
}
std::string& tickLogText() {
    static std::string text;
    return text;
}

std::int64_t heldWallSeconds() { return heldSeconds; }

void readText(const char* name, std::string& text) {
    const char* value = std::getenv(name);
    text = value ? value : "";
}

// The text of a setting read at start, or null when it was not given.
const char* givenText(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

void readEnvironment() {
    readText("GRUBZ_SOUNDFONT", soundfontText());
    driverNamed = std::getenv("SDL_VIDEODRIVER") != nullptr;
    readText("GRUBZ_TEST_PAD", padScriptText());
    readText("GRUBZ_FRAME_LOG", frameLogText());
    readText("GRUBZ_TICK_LOG", tickLogText());
    frameStep = !frameLogText().empty() && std::getenv("GRUBZ_FRAME_STEP") != nullptr;
    askedStartLevel = 1;
    if (const char* asked = std::getenv("GRUBZ_START_LEVEL");
        asked && *asked >= '0' && *asked <= '9') {
        char* end = nullptr;
        errno = 0;
        const unsigned long n = std::strtoul(asked, &end, 10);
        if (errno == 0 && *end == '\0' && n >= 1 && n <= HIGHEST_START_LEVEL) {
            askedStartLevel = static_cast<std::uint32_t>(n);
        }
    }
}

// A held clock that is not a whole number of seconds is ignored: the clock runs.
bool readHeldClock() {
    const char* held = std::getenv("GRUBZ_TEST_TIME");
    if (!held || !*held) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long long seconds = std::strtoll(held, &end, 10);
    if (errno != 0 || *end != '\0') {
        return false;
    }
    heldSeconds = seconds;
    return true;
}

void choose(const Devices& devices) {
    if (!made) {
        readEnvironment();
    }
    chosen = devices;
    made = true;
}

}  // namespace

const Devices& devices() {
    if (!made) {
        choose(sdlDevices);
        if (readHeldClock()) {
            chosen.wallSeconds = heldWallSeconds;
        }
    }
    return chosen;
}

void useHeadlessDevices() { choose(headlessDevices); }

const char* soundfontSetting() {
    devices();
    return givenText(soundfontText());
}

bool videoDriverNamed() {
    devices();
    return driverNamed;
}

std::uint32_t startLevelSetting() {
    devices();
    return askedStartLevel;
}

const char* padScriptSetting() {
    devices();
    return givenText(padScriptText());
}

const char* frameLogSetting() {
    devices();
    return givenText(frameLogText());
}

bool frameStepSetting() {
    devices();
    return frameStep;
}

const char* tickLogSetting() {
    devices();
    return givenText(tickLogText());
}

// End-to-end test harness: a virtual X display (Xvfb, optionally with the openbox window
// manager), a program started on it from its own folder, input through xdotool, and
// screenshots through ImageMagick's import. Tests wait for conditions, never for fixed
// times, so that they pass on a slow or loaded machine.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// Generous: a loaded machine running sanitized builds is slow.
constexpr std::chrono::milliseconds defaultTimeout = 20s;
// For a program to end once asked: the game waits at its end for the thread that renders
// its music ahead at the lowest priority, which a busy machine gives little time.
constexpr std::chrono::milliseconds exitTimeout = 120s;

// Seconds since the epoch that a started program's wall clock shows.
constexpr std::int64_t playfieldSeedTime = 1700000000;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
// Within `tolerance` on every channel.
bool near(Rgb a, Rgb b, int tolerance = 8);

struct Screenshot {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
    Rgb at(int x, int y) const;
    // Every pixel of the rectangle near the colour.
    bool regionIs(int x, int y, int w, int h, Rgb colour, int tolerance = 8) const;
    // How many pixels of the rectangle are near the colour.
    int count(int x, int y, int w, int h, Rgb colour, int tolerance = 8) const;
};

// Polls `condition` until it holds or the timeout passes; returns whether it held.
bool waitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds timeout = defaultTimeout);

class VirtualDisplay {
public:
    // `serverOptions` go to Xvfb after the screen's ("-extension", "RENDER" leaves one out).
    VirtualDisplay(int width, int height, bool windowManager,
                   const std::vector<std::string>& serverOptions = {});
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }  // ":N"
    int width() const { return width_; }
    int height() const { return height_; }
    bool hasWindowManager() const { return windowManagerPid_ > 0; }

    Screenshot screenshot() const;
    // Runs xdotool with the arguments on this display; false when it failed.
    bool xdotool(const std::string& arguments) const;
    void moveMouse(int x, int y) const;
    // Where the pointer is now, as the X server has it.
    struct Position {
        int x, y;
        bool operator==(const Position&) const = default;
    };
    Position pointer() const;
    void mouseDown() const;
    void mouseUp() const;
    void key(const std::string& keys) const;  // xdotool key names: "Escape", "alt+F4"
    // Holding a key, for programs that poll the keyboard on their ticks.
    void keyDown(const std::string& key) const;
    void keyUp(const std::string& key) const;
    void type(const std::string& text) const;
    // Asks the program's window to close, as a desktop's close button does
    // (WM_DELETE_WINDOW). False when the program has no window on this display.
    bool requestClose(int pid) const;
    // Whether the program with this process id shows a window here.
    bool hasWindowOf(int pid) const;
    // What the X server and the window manager say of that program's window.
    struct WindowInfo {
        bool found = false;
        int x = 0, y = 0, width = 0, height = 0;  // the client area, on the screen
        bool framed = false;                      // the window manager drew a frame around it
        std::vector<std::string> states;          // _NET_WM_STATE, by atom name
        std::string title;
        std::string className;  // WM_CLASS: the class (the instance name is the same)
        bool hasState(const std::string& state) const;
    };
    WindowInfo windowOf(int pid) const;

private:
    int width_, height_;
    std::string name_;
    int serverPid_ = -1;
    int windowManagerPid_ = -1;
};

// Another program's window, all red, lying over a part of the display while it lives.
class CoveringWindow {
public:
    CoveringWindow(const VirtualDisplay& display, int x, int y, int w, int h);
    ~CoveringWindow();
    CoveringWindow(const CoveringWindow&) = delete;
    CoveringWindow& operator=(const CoveringWindow&) = delete;
    bool opened() const { return connection_ != nullptr; }

private:
    void* connection_;
    unsigned long window_ = 0;
};

class Program {
public:
    // Starts `executable` with `workingDirectory` as its current directory on the display,
    // without sound hardware (SDL's dummy audio driver), and with the game's wall clock held
    // at playfieldSeedTime, which the playfield is laid out from.
    Program(const VirtualDisplay& display, const std::string& executable,
            const std::string& workingDirectory, const std::vector<std::string>& arguments = {});
    // The same on the display of that name, which need not exist; "" starts it with no
    // display at all.
    Program(const std::string& displayName, const std::string& executable,
            const std::string& workingDirectory, const std::vector<std::string>& arguments = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    int pid() const { return pid_; }
    bool running();
    // The exit code, or -1 when the program has not ended within the timeout (it is then
    // still running).
    int waitForExit(std::chrono::milliseconds timeout = exitTimeout);
    std::string output() const;  // what it wrote to standard output so far
    std::string errors() const;  // and to standard error
    // Waits until its standard output contains the text.
    bool waitForOutput(const std::string& text, std::chrono::milliseconds timeout = defaultTimeout);

private:
    int pid_ = -1;
    int exitCode_ = -1;
    std::string outputPath_, errorPath_;
};

}  // namespace e2e

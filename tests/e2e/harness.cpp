/*
 * Runs programs on a private X display and observes them from outside, through child processes,
 * shell tools and short-lived X connections. A display has to be built first, because its server
 * chooses the number that becomes the name passed to the window manager, the tools, the X queries
 * and the programs. Started processes are known by process id alone: that id finds a program's
 * window through _NET_WM_PID, and it is what gets signalled and reaped at the end. Nothing reports
 * back by itself, so readiness, output and exit are found by polling in waitFor.
 */
#include "harness.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

// The pause between two checks in waitFor, and so roughly how late a condition can be noticed.
constexpr auto pollInterval = 50ms;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// Starts a process with extra environment entries; its output goes to the given files
// (empty: inherited). Returns its process id.
int spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
          const std::string& workingDirectory, const std::string& outPath,
          const std::string& errPath, int keepFd = -1) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const std::string& extra : extraEnv) {
            // Names are compared up to the "=", and an entry without one is a name as a whole.
            // With "DISPLAY=:99" an inherited "DISPLAY=:0" is dropped here and the new value added
            // below; with a bare "WAYLAND_DISPLAY" the inherited one is dropped and nothing
            // replaces it.
            const std::string name = extra.substr(0, extra.find('='));
            replaced |= entry.substr(0, entry.find('=')) == name;
        }
        if (!replaced) {
            env.push_back(entry);
        }
    }
    // An entry without "=" only takes the variable away.
    for (const std::string& extra : extraEnv) {
        if (extra.find('=') != std::string::npos) {
            env.push_back(extra);
        }
    }
    // These arrays only point into the strings of argv and env, so neither vector may change
    // before the exec. They are built ahead of the fork so that the child need not allocate for
    // them.
    std::vector<char*> cargv, cenv;
    for (const std::string& a : argv) {
        cargv.push_back(const_cast<char*>(a.c_str()));
    }
    cargv.push_back(nullptr);
    for (const std::string& e : env) {
        cenv.push_back(const_cast<char*>(e.c_str()));
    }
    cenv.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0) {
        fail("fork failed");
    }
    if (pid == 0) {
        // The child leads a process group of its own, so a signal sent to the test's group, such
        // as Ctrl+C in a terminal, does not reach it directly.
        setpgid(0, 0);
        // A test killed by its timeout takes its display and program with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        // An empty path sends the stream to /dev/null. A named file is truncated, so it holds this
        // run's output alone.
        int out =
            outPath.empty() ? devnull : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err =
            errPath.empty() ? devnull : open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        // Descriptors inherited from the test, such as its X connections, would otherwise stay
        // open in the new program. Closing starts at 3, after the standard streams are in place;
        // keepFd spares the one the program was told to write to, and its default of -1 matches
        // none.
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd != keepFd) {
                close(fd);
            }
        }
        if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) {
            // _exit leaves without running the test's exit handlers or flushing its copied stdio
            // buffers a second time. The parent sees such failures only as exit codes: 126 for the
            // directory, 127 for a program that could not be executed.
            _exit(126);
        }
        execvpe(cargv[0], cargv.data(), cenv.data());
        _exit(127);
    }
    return pid;
}

// Ends a child and reaps it, so that no zombie stays behind. It gets about 2 seconds (100 rounds
// of 20 ms) to act on SIGTERM before SIGKILL. Ids of 0 and below are turned away because kill()
// reads them as process groups or, for -1, as every process it may signal; -1 is also the id of a
// window manager that was not asked for.
void stop(int pid) {
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(20ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::string tempPath(const char* what) {
    std::string pattern = std::string("/tmp/grubz-e2e-XXXXXX-") + what;
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    // mkstemps needs the length of what follows the six X's: for "out" that is "-out", 3 + 1 = 4
    // characters. It creates the file as well, which reserves the name until the child opens it.
    int fd = mkstemps(path.data(), static_cast<int>(std::strlen(what)) + 1);
    if (fd < 0) {
        fail("mkstemps failed");
    }
    close(fd);
    return path.data();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        // Nothing can be escaped inside single quotes, so a quote in the text closes the string,
        // adds an escaped quote and opens it again: it's becomes 'it'\''s'.
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// The client window of a process: the one whose _NET_WM_PID is the process id.
Window findWindowOf(Display* dpy, Window w, Atom pidAtom, int pid) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        // Xlib hands out 32-bit property items as unsigned longs, whatever the size of a long,
        // hence the cast. A property of another type comes back with a count of 0 and does not
        // match.
        bool match = count == 1 && static_cast<int>(*reinterpret_cast<unsigned long*>(data)) == pid;
        XFree(data);
        if (match) {
            return w;
        }
    }
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n)) {
        // The search goes depth first and stops at the first match. It has to go below the root's
        // children because a window manager puts a client's window inside its frame.
        for (unsigned int i = 0; i < n && !found; ++i) {
            found = findWindowOf(dpy, children[i], pidAtom, pid);
        }
        if (children) {
            XFree(children);
        }
    }
    return found;
}

// Windows come and go while the harness looks at them (the window manager's own among
// them); a request about one that has just gone is no failure of the test.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

class XConnection {
public:
    explicit XConnection(const std::string& name) : dpy_(XOpenDisplay(name.c_str())) {
        // Xlib's default handler ends the whole process on an error. The handler is process-wide,
        // not tied to this connection, so setting it again for a further connection changes
        // nothing.
        XSetErrorHandler(ignoreXError);
    }
    ~XConnection() {
        if (dpy_) {
            XCloseDisplay(dpy_);
        }
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    Display* get() const { return dpy_; }

private:
    Display* dpy_;
};

bool windowManagerRunning(const std::string& name) {
    XConnection x(name);
    if (!x.get()) {
        return false;
    }
    // With True the atom is only looked up, not created; None means that no client has named it
    // yet, so no such window manager has announced itself. A false result just lets the caller's
    // polling go on.
    Atom check = XInternAtom(x.get(), "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    bool present =
        XGetWindowProperty(x.get(), DefaultRootWindow(x.get()), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        data && count == 1;
    if (data) {
        XFree(data);
    }
    return present;
}

}  // namespace

bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Rgb Screenshot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        // No real pixel equals this colour, but near() takes it for black at the default
        // tolerance, as the channels differ by only 1. A test for black therefore holds outside
        // the picture and on an empty screenshot, which lets a caller waiting for something other
        // than black keep waiting.
        return Rgb{-1, -1, -1};
    }
    // Rows follow each other without padding: at a width of 1024, pixel (2, 1) starts at byte (1 *
    // 1024 + 2) * 3 = 3078.
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return Rgb{p[0], p[1], p[2]};
}

// Stops at the first pixel that differs. A rectangle without width or height holds no such pixel
// and gives true.
bool Screenshot::regionIs(int x, int y, int w, int h, Rgb colour, int tolerance) const {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            if (!near(at(xx, yy), colour, tolerance)) {
                return false;
            }
        }
    }
    return true;
}

int Screenshot::count(int x, int y, int w, int h, Rgb colour, int tolerance) const {
    int n = 0;
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            n += near(at(xx, yy), colour, tolerance);
        }
    }
    return n;
}

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The condition is tried before the clock is read, so it runs at least once even with a
        // timeout of zero, and once more after the last pause. A slow condition is not interrupted
        // and can overrun the timeout.
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(pollInterval);
    }
}

VirtualDisplay::VirtualDisplay(int width, int height, bool windowManager,
                               const std::vector<std::string>& serverOptions)
    : width_(width), height_(height) {
    // Xvfb picks a free display number itself and reports it through the pipe.
    int fds[2];
    if (pipe(fds) != 0) {
        fail("pipe failed");
    }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // Without -noreset the server would reset itself whenever its last client left, and the
    // queries here connect and disconnect all the time.
    std::vector<std::string> command{"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                     "-screen",   "0",          screen,
                                     "-nolisten", "tcp",        "-noreset"};
    command.insert(command.end(), serverOptions.begin(), serverOptions.end());
    serverPid_ = spawn(command, {}, "", "", "", fds[1]);
    // The server now holds the only write end, so if it dies the read below meets the end of the
    // pipe instead of waiting out the timeout.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The number arrives as digits and a newline, read one byte at a time: "99\n" becomes the name
    // ":99". The timeout applies to each byte, not to the whole number.
    while (poll(&p, 1, static_cast<int>(defaultTimeout.count())) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        // A destructor does not run for an object whose constructor throws, so the server is
        // stopped before failing.
        stop(serverPid_);
        fail("Xvfb did not start (is the xvfb package installed?)");
    }
    name_ = ":" + number;
    if (windowManager) {
        windowManagerPid_ = spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + name_}, "", "", "");
        if (!waitFor([this] { return windowManagerRunning(name_); })) {
            fail("openbox did not start on " + name_);
        }
    }
}

VirtualDisplay::~VirtualDisplay() {
    // The window manager is a client of the server, so it goes first, while its display still
    // exists.
    stop(windowManagerPid_);
    stop(serverPid_);
}

CoveringWindow::CoveringWindow(const VirtualDisplay& display, int x, int y, int w, int h)
    : connection_(XOpenDisplay(display.name().c_str())) {
    auto* x11 = static_cast<Display*>(connection_);
    if (!x11) {
        return;
    }
    // Past the window manager, as a menu or a tooltip is: exactly where it is asked to be.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0xff0000;
    window_ = XCreateWindow(x11, DefaultRootWindow(x11), x, y, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(x11, window_);
    // Waits until the server has handled the requests, so the window is mapped when the
    // constructor returns. The connection stays open as a member because the server destroys a
    // client's windows when it disconnects.
    XSync(x11, False);
}

CoveringWindow::~CoveringWindow() {
    if (auto* x11 = static_cast<Display*>(connection_)) {
        XDestroyWindow(x11, window_);
        XCloseDisplay(x11);
    }
}

Screenshot VirtualDisplay::screenshot() const {
    std::string command = "DISPLAY=" + name_ + " import -window root -depth 8 ppm:- 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        fail("cannot run import");
    }
    std::string data;
    char buffer[65536];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        data.append(buffer, n);
    }
    pclose(pipe);
    Screenshot shot;
    std::istringstream header(data);
    std::string magic;
    int maxValue = 0;
    header >> magic >> shot.width >> shot.height >> maxValue;
    if (magic != "P6" || maxValue != 255 || shot.width <= 0 || shot.height <= 0) {
        return Screenshot{};
    }
    // One whitespace byte separates the header from the pixels. For "P6\n1024 768\n255\n" reading
    // stops at offset 15, so the pixels start at 16 and take 1024 * 768 * 3 = 2359296 bytes.
    // Missing or short data gives an empty screenshot instead of an exception, so a polling caller
    // can try again.
    std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
    std::size_t size = static_cast<std::size_t>(shot.width) * shot.height * 3;
    if (data.size() < start + size) {
        return Screenshot{};
    }
    shot.rgb.assign(data.begin() + static_cast<std::ptrdiff_t>(start),
                    data.begin() + static_cast<std::ptrdiff_t>(start + size));
    return shot;
}

bool VirtualDisplay::xdotool(const std::string& arguments) const {
    // The arguments reach a shell as they are, so free text must be quoted first, as type() does.
    // The call returns only when xdotool has ended.
    std::string command = "DISPLAY=" + name_ + " xdotool " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

void VirtualDisplay::moveMouse(int x, int y) const {
    xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
}
VirtualDisplay::Position VirtualDisplay::pointer() const {
    XConnection x(name_);
    Position at{-1, -1};
    if (!x.get()) {
        return at;
    }
    Window root, child;
    int windowX, windowY;
    unsigned int buttons;
    XQueryPointer(x.get(), DefaultRootWindow(x.get()), &root, &child, &at.x, &at.y, &windowX,
                  &windowY, &buttons);
    return at;
}

void VirtualDisplay::mouseDown() const { xdotool("mousedown 1"); }
void VirtualDisplay::mouseUp() const { xdotool("mouseup 1"); }
void VirtualDisplay::key(const std::string& keys) const { xdotool("key " + keys); }
void VirtualDisplay::keyDown(const std::string& key) const { xdotool("keydown " + key); }
void VirtualDisplay::keyUp(const std::string& key) const { xdotool("keyup " + key); }
void VirtualDisplay::type(const std::string& text) const {
    xdotool("type --delay 30 " + shellQuote(text));
}

bool VirtualDisplay::hasWindowOf(int pid) const {
    XConnection x(name_);
    if (!x.get()) {
        return false;
    }
    Atom pidAtom = XInternAtom(x.get(), "_NET_WM_PID", True);
    // Only the window's existence and its _NET_WM_PID are looked at, not whether it is mapped.
    return pidAtom != None && findWindowOf(x.get(), DefaultRootWindow(x.get()), pidAtom, pid) != 0;
}

bool VirtualDisplay::WindowInfo::hasState(const std::string& state) const {
    for (const std::string& s : states) {
        if (s == state) {
            return true;
        }
    }
    return false;
}

namespace {

// The values of a window's property of 32-bit items (atoms, cardinals).
std::vector<unsigned long> longsOf(Display* dpy, Window w, const char* property, Atom type) {
    std::vector<unsigned long> values;
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(dpy, property, True);
    if (name != None &&
        XGetWindowProperty(dpy, w, name, 0, 64, False, type, &actual, &format, &count, &after,
                           &data) == Success &&
        data) {
        const auto* items = reinterpret_cast<unsigned long*>(data);
        values.assign(items, items + count);
        XFree(data);
    }
    return values;
}

}  // namespace

VirtualDisplay::WindowInfo VirtualDisplay::windowOf(int pid) const {
    WindowInfo info;
    XConnection x(name_);
    if (!x.get()) {
        return info;
    }
    Display* dpy = x.get();
    Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", True);
    Window w = pidAtom == None ? 0 : findWindowOf(dpy, DefaultRootWindow(dpy), pidAtom, pid);
    XWindowAttributes attributes{};
    // The window may vanish between being found and being asked about; that counts as not found.
    if (!w || !XGetWindowAttributes(dpy, w, &attributes)) {
        return info;
    }
    info.found = true;
    info.width = attributes.width;
    info.height = attributes.height;
    Window child;
    // The attributes give a position relative to the parent, which may be the window manager's
    // frame, so the client area's corner is translated to the root window.
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &info.x, &info.y, &child);
    for (unsigned long atom : longsOf(dpy, w, "_NET_WM_STATE", XA_ATOM)) {
        if (char* name = XGetAtomName(dpy, static_cast<Atom>(atom))) {
            info.states.emplace_back(name);
            XFree(name);
        }
    }
    // The four extents are the frame's widths on the left, right, top and bottom; one above zero
    // is enough.
    for (unsigned long extent : longsOf(dpy, w, "_NET_FRAME_EXTENTS", XA_CARDINAL)) {
        info.framed = info.framed || extent > 0;
    }
    if (char* title = nullptr; XFetchName(dpy, w, &title) && title) {
        info.title = title;
        XFree(title);
    }
    XClassHint hint{};
    if (XGetClassHint(dpy, w, &hint)) {
        info.className = hint.res_class ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return info;
}

bool VirtualDisplay::requestClose(int pid) const {
    XConnection x(name_);
    if (!x.get()) {
        return false;
    }
    Atom pidAtom = XInternAtom(x.get(), "_NET_WM_PID", True);
    Window w =
        pidAtom == None ? 0 : findWindowOf(x.get(), DefaultRootWindow(x.get()), pidAtom, pid);
    if (!w) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(x.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window. True means
    // only that it was sent: the program decides when to close, so a caller still has to wait for
    // its exit.
    XSendEvent(x.get(), w, False, NoEventMask, &event);
    XFlush(x.get());
    return true;
}

Program::Program(const VirtualDisplay& display, const std::string& executable,
                 const std::string& workingDirectory, const std::vector<std::string>& arguments)
    : Program(display.name(), executable, workingDirectory, arguments) {}

Program::Program(const std::string& displayName, const std::string& executable,
                 const std::string& workingDirectory, const std::vector<std::string>& arguments)
    : outputPath_(tempPath("out")), errorPath_(tempPath("err")) {
    std::vector<std::string> argv{executable};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // A name without "=" makes spawn() remove the variable, which is how an empty display name
    // yields no display at all. WAYLAND_DISPLAY is removed below in the same way, so the program
    // cannot turn to the desktop's own Wayland session.
    const std::string display = displayName.empty() ? "DISPLAY" : "DISPLAY=" + displayName;
    // The game's clock held at one moment, so that every run plays on the same playfield.
    const std::string clock = "GRUBZ_TEST_TIME=" + std::to_string(playfieldSeedTime);
    pid_ = spawn(argv, {display, "WAYLAND_DISPLAY", "SDL_AUDIODRIVER=dummy", clock},
                 workingDirectory, outputPath_, errorPath_);
}

Program::~Program() {
    // running() also reaps a program that has ended by itself, so stop() never signals an id that
    // the system may have given to another process.
    if (running()) {
        stop(pid_);
    }
    std::remove(outputPath_.c_str());
    std::remove(errorPath_.c_str());
}

bool Program::running() {
    // A child can be reaped only once, so the stored exit code answers from then on. -1 can stand
    // for "not ended" because real codes are 0 to 255.
    if (exitCode_ != -1 || pid_ <= 0) {
        return false;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // A death by signal is reported as a shell does it: SIGKILL, signal 9, gives 128 + 9 =
        // 137.
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

int Program::waitForExit(std::chrono::milliseconds timeout) {
    // The exit code is stored by running() as the polling calls it; after a timeout it is still
    // -1.
    waitFor([this] { return !running(); }, timeout);
    return exitCode_;
}

std::string Program::output() const { return readFile(outputPath_); }
std::string Program::errors() const { return readFile(errorPath_); }

bool Program::waitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
    // The whole file is read again at each check, so text written before the call counts too. The
    // program's end is not noticed: if the text never came, the full timeout passes.
    return waitFor([&] { return output().find(text) != std::string::npos; }, timeout);
}

}  // namespace e2e

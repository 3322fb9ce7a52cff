// Plain image requests to the X server for small parts of the window surface, and the
// enlarged picture composed by the server (x11_present.h). Xlib copies a plain image into its
// request as it is made, so the memory may be drawn into again as soon as the call returns,
// and nothing waits for the server.
#include "platform/internal/x11_present.h"

#include <SDL.h>

// Xlib calls its window ids `Window`, the name of the program's own windows: in this file
// X's are XWindow.
#define Window XWindow
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrender.h>
#undef Window

#include <algorithm>

#include "platform/internal/rect_list.h"

namespace {

// Up to this many pixels a picture goes as plain images; beyond, copying them through the
// connection costs more than SDL's shared memory and its wait.
constexpr long LARGEST_PLAIN_PIXELS = 64 * 1024;

struct Target {
    SDL_Window* window = nullptr;
    Display* display = nullptr;
    XWindow xwindow = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    bool usable = false;
    // The first plain image to a window waits for the server's answer, so that a server that
    // refuses it is found out before the program relies on it (SDL's own handler would end
    // the program on an X error).
    bool tried = false;
    // The image header over the surface's memory, made anew when the surface is.
    XImage* image = nullptr;
    const void* imagePixels = nullptr;
    int imageWidth = 0, imageHeight = 0, imagePitch = 0;
    // Enlarged: the window as a RENDER picture, and the logical picture the server keeps,
    // enlarged by `zoom` when composed onto it.
    bool renderTried = false;
    bool renderable = false;
    Picture windowPicture = 0;
    Pixmap logical = 0;
    Picture logicalPicture = 0;
    int logicalWidth = 0, logicalHeight = 0, zoom = 0;
};

Target target;

bool requestFailed = false;

int noteFailure(Display*, XErrorEvent*) {
    requestFailed = true;
    return 0;
}

void dropImage() {
    if (target.image) {
        target.image->data = nullptr;  // the surface's memory stays SDL's
        XDestroyImage(target.image);
        target.image = nullptr;
    }
    target.imagePixels = nullptr;
}

void dropLogical() {
    if (target.logicalPicture) {
        XRenderFreePicture(target.display, target.logicalPicture);
    }
    if (target.logical) {
        XFreePixmap(target.display, target.logical);
    }
    target.logicalPicture = 0;
    target.logical = 0;
    target.logicalWidth = target.logicalHeight = target.zoom = 0;
}

void forget() {
    dropImage();
    dropLogical();
    if (target.windowPicture) {
        XRenderFreePicture(target.display, target.windowPicture);
    }
    if (target.gc) {
        XFreeGC(target.display, target.gc);
    }
    target = Target{};
}

// The window's X connection and its pixel layout; the window is usable when the server's
// pixels are the surface's 0x00RRGGBB words.
void learn(SDL_Window* window) {
    forget();
    target.window = window;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    target.display = info.info.x11.display;
    target.xwindow = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(target.display, target.xwindow, &attributes)) {
        return;
    }
    const Visual* v = attributes.visual;
    if (attributes.depth != 24 || v->red_mask != 0xff0000 || v->green_mask != 0xff00 ||
        v->blue_mask != 0xff) {
        return;
    }
    target.visual = attributes.visual;
    target.depth = attributes.depth;
    target.gc = XCreateGC(target.display, target.xwindow, 0, nullptr);
    target.usable = target.gc != nullptr;
}

// The image header over the surface's memory, made anew when SDL makes the surface anew.
bool imageFor(SDL_Surface* surface) {
    if (target.image && target.imagePixels == surface->pixels && target.imageWidth == surface->w &&
        target.imageHeight == surface->h && target.imagePitch == surface->pitch) {
        return true;
    }
    dropImage();
    XImage* image = XCreateImage(target.display, target.visual, target.depth, ZPixmap, 0,
                                 static_cast<char*>(surface->pixels), surface->w, surface->h, 32,
                                 surface->pitch);
    if (!image) {
        target.usable = false;
        return false;
    }
    if (image->bits_per_pixel != 32 || image->byte_order != LSBFirst) {
        image->data = nullptr;
        XDestroyImage(image);
        target.usable = false;
        return false;
    }
    target.image = image;
    target.imagePixels = surface->pixels;
    target.imageWidth = surface->w;
    target.imageHeight = surface->h;
    target.imagePitch = surface->pitch;
    return true;
}

// Sends what `send` sends and waits for the server's answer: false when it refused any of it.
template <typename Send>
bool acceptedByServer(Send send) {
    XSync(target.display, False);
    requestFailed = false;
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(noteFailure);
    send();
    XSync(target.display, False);
    XSetErrorHandler(previous);
    return !requestFailed;
}

void putPart(const SDL_Rect& part) {
    XPutImage(target.display, target.xwindow, target.gc, target.image, part.x, part.y, part.x,
              part.y, static_cast<unsigned>(part.w), static_cast<unsigned>(part.h));
}

bool tryOnce(const SDL_Rect& part) {
    target.tried = true;
    target.usable = acceptedByServer([&] { putPart(part); });
    return target.usable;
}

}  // namespace

bool putPartsToX11(SDL_Window* window, SDL_Surface* surface, const SDL_Rect* parts, int count) {
    if (window != target.window) {
        learn(window);
    }
    if (!target.usable || surface->format->format != SDL_PIXELFORMAT_RGB888) {
        return false;
    }
    long pixels = 0;
    for (int i = 0; i < count; ++i) {
        pixels += static_cast<long>(parts[i].w) * parts[i].h;
    }
    if (pixels > LARGEST_PLAIN_PIXELS || !imageFor(surface)) {
        return false;
    }
    int first = 0;
    if (!target.tried) {
        if (count == 0 || !tryOnce(parts[0])) {
            return count == 0;
        }
        first = 1;
    }
    for (int i = first; i < count; ++i) {
        putPart(parts[i]);
    }
    XFlush(target.display);
    return true;
}

namespace {

// The window as a RENDER picture, once per window; false where the server has no RENDER.
bool renderReady() {
    if (target.renderTried) {
        return target.renderable;
    }
    target.renderTried = true;
    int events = 0;
    int errors = 0;
    if (!target.usable || !XRenderQueryExtension(target.display, &events, &errors)) {
        return false;
    }
    XRenderPictFormat* format = XRenderFindVisualFormat(target.display, target.visual);
    if (!format) {
        return false;
    }
    target.renderable = acceptedByServer([format] {
        target.windowPicture =
            XRenderCreatePicture(target.display, target.xwindow, format, 0, nullptr);
    });
    return target.renderable;
}

// The server's logical picture of the window's size, enlarged by `zoom` when composed: each
// real pixel takes the logical pixel its middle lies in. True when it is made anew.
bool keepLogical(int width, int height, int zoom) {
    if (target.logical && target.logicalWidth == width && target.logicalHeight == height &&
        target.zoom == zoom) {
        return false;
    }
    dropLogical();
    target.logical =
        XCreatePixmap(target.display, target.xwindow, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), static_cast<unsigned>(target.depth));
    target.logicalPicture =
        XRenderCreatePicture(target.display, target.logical,
                             XRenderFindVisualFormat(target.display, target.visual), 0, nullptr);
    XRenderSetPictureFilter(target.display, target.logicalPicture, FilterNearest, nullptr, 0);
    const XFixed shrink = XDoubleToFixed(1.0 / zoom);
    XTransform enlarge{{{shrink, 0, 0}, {0, shrink, 0}, {0, 0, XDoubleToFixed(1)}}};
    XRenderSetPictureTransform(target.display, target.logicalPicture, &enlarge);
    target.logicalWidth = width;
    target.logicalHeight = height;
    target.zoom = zoom;
    return true;
}

// The black around the picture: the bands above and below it and the bars beside it.
void paintSurroundings(const RECT& picture, int windowWidth, int windowHeight) {
    const auto band = [](int left, int top, int right, int bottom) {
        return XRectangle{static_cast<short>(left), static_cast<short>(top),
                          static_cast<unsigned short>(std::max(0, right - left)),
                          static_cast<unsigned short>(std::max(0, bottom - top))};
    };
    XRectangle around[4] = {
        band(0, 0, windowWidth, picture.top),
        band(0, picture.bottom, windowWidth, windowHeight),
        band(0, picture.top, picture.left, picture.bottom),
        band(picture.right, picture.top, windowWidth, picture.bottom),
    };
    XSetForeground(target.display, target.gc, 0);
    XFillRectangles(target.display, target.xwindow, target.gc, around, 4);
}

// The changed bands into the server's logical picture, from `shown`, which holds them now,
// and each enlarged onto the window.
void compose(const DisplayLayer* layers, int count, const RECT* areas, int areaCount, int width,
             int height, const Placement& placement, ShownPicture& shown, int windowWidth,
             int windowHeight) {
    const bool whole = !shown.known;
    XImage* picture = nullptr;
    const RECT window{0, 0, windowWidth, windowHeight};
    for (int a = 0; a < areaCount; ++a) {
        for (const RECT& band :
             changedBands(layers, count, areas[a], width, height, placement, shown)) {
            if (!picture) {
                picture = XCreateImage(
                    target.display, target.visual, static_cast<unsigned>(target.depth), ZPixmap, 0,
                    reinterpret_cast<char*>(shown.pixels.data()), static_cast<unsigned>(width),
                    static_cast<unsigned>(height), 32, width * 4);
                if (!picture) {
                    return;
                }
            }
            const auto w = static_cast<unsigned>(band.right - band.left);
            const auto h = static_cast<unsigned>(band.bottom - band.top);
            XPutImage(target.display, target.logical, target.gc, picture, band.left, band.top,
                      band.left, band.top, w, h);
            const RECT real = intersection(realFromLogical(placement, band), window);
            if (!isEmptyRect(real)) {
                XRenderComposite(target.display, PictOpSrc, target.logicalPicture, None,
                                 target.windowPicture, real.left - placement.left,
                                 real.top - placement.top, 0, 0, real.left, real.top,
                                 static_cast<unsigned>(real.right - real.left),
                                 static_cast<unsigned>(real.bottom - real.top));
            }
        }
    }
    if (picture) {
        picture->data = nullptr;  // the memory stays the shown picture's
        XDestroyImage(picture);
    }
    if (whole) {
        paintSurroundings(realFromLogical(placement, RECT{0, 0, width, height}), windowWidth,
                          windowHeight);
    }
}

}  // namespace

bool enlargeOnX11(SDL_Window* window, const DisplayLayer* layers, int count, const RECT* areas,
                  int areaCount, int width, int height, const Placement& placement,
                  ShownPicture& shown) {
    if (window != target.window) {
        learn(window);
    }
    if (!renderReady()) {
        return false;
    }
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const bool first = target.logical == 0;
    if (keepLogical(width, height, placement.zoom) || shown.width != width ||
        shown.height != height || !(shown.placement == placement)) {
        shown.known = false;
    }
    const auto send = [&] {
        compose(layers, count, areas, areaCount, width, height, placement, shown, windowWidth,
                windowHeight);
    };
    if (first) {
        // The first enlarged picture waits for the server's answer, as the first plain image.
        if (!acceptedByServer(send)) {
            dropLogical();
            shown.known = false;
            target.renderable = false;
            return false;
        }
    } else {
        send();
    }
    XFlush(target.display);
    return true;
}

void forgetX11Window(SDL_Window* window) {
    if (window == target.window) {
        forget();
    }
}

#else
#undef Window

bool putPartsToX11(SDL_Window*, SDL_Surface*, const SDL_Rect*, int) { return false; }
bool enlargeOnX11(SDL_Window*, const DisplayLayer*, int, const RECT*, int, int, int,
                  const Placement&, ShownPicture&) {
    return false;
}
void forgetX11Window(SDL_Window*) {}

#endif

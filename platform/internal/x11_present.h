// Inside the platform layer only: the window's picture shown to an X server without waiting
// for its answer. SDL shows a window surface's parts through the server's shared memory and
// then waits for the server to have read them (a round trip, and a wake-up of the program,
// every picture); a frame of play changes a few thousand pixels, which are cheaper sent in
// the request itself, after which the memory is free again at once. Enlarged, the picture is
// sent at its logical size and the server enlarges it (RENDER), as a desktop's graphics
// hardware would, instead of the program writing every logical pixel N x N times.
#pragma once

#include "platform/internal/devices.h"
#include "platform/internal/logical_display.h"
#include "platform/internal/scaled_present.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

// Who calls: the display, to show `parts` of `surface`, the window surface of `window`.
// True when they were sent to the X server as plain images; false, having sent nothing, when
// `window` is not an X window, the surface is not laid out as the server's pixels, or the
// parts are too many pixels for a plain image to be cheaper than SDL's update.
bool putPartsToX11(SDL_Window* window, SDL_Surface* surface, const SDL_Rect* parts, int count);
// Who calls: the display, to show the layers (logical pixels) within `areas` on `window`
// enlarged as `placement` says (zoom above 1); `width` x `height` is the logical size of the
// window the layers make up. The server keeps the logical picture, `shown` says what it holds,
// and only what changed is sent and enlarged, nearest pixel; when `shown` knows nothing the
// black around the picture is painted too. False, having sent nothing, where the server cannot
// (not X, no RENDER, another pixel layout).
bool enlargeOnX11(SDL_Window* window, const DisplayLayer* layers, int count, const RECT* areas,
                  int areaCount, int width, int height, const Placement& placement,
                  ShownPicture& shown);
// Who calls: the display, before `window` is destroyed.
void forgetX11Window(SDL_Window* window);

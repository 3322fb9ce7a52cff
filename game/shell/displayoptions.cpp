/*
 * Walks the arguments once, sending each display option to the platform as soon as it is read and
 * moving the others down over the gaps. On a malformed option the earlier requests have already
 * been made and argc is unchanged while argv may be partly shifted, so the caller has to stop
 * there.
 */
#include "shell/displayoptions.h"

#include <cstdlib>
#include <cstring>

#include "platform/display.h"

namespace {

// Larger than any display: a number beyond it is a typing error.
constexpr long LARGEST = 100000;

// A whole number from 1 to LARGEST, the whole text.
bool readCount(const char* text, const char* end, int* value) {
    // strtol would skip leading blanks and accept a sign, so " 5" and "+5" are turned away here.
    if (text == end || *text < '0' || *text > '9') {
        return false;
    }
    char* stop = nullptr;
    const long n = std::strtol(text, &stop, 10);
    // Stopping short of end means stray characters, as in "12a"; an overflowing number comes back
    // as LONG_MAX and fails the upper limit.
    if (stop != end || n < 1 || n > LARGEST) {
        return false;
    }
    *value = static_cast<int>(n);
    return true;
}

bool readZoom(const char* text, int* zoom) {
    if (std::strcmp(text, "auto") == 0) {
        *zoom = ZOOM_AUTO;
        return true;
    }
    return readCount(text, text + std::strlen(text), zoom);
}

// "WxH", such as 1280x960.
bool readSize(const char* text, int* width, int* height) {
    const char* x = std::strchr(text, 'x');
    return x != nullptr && readCount(text, x, width) &&
           readCount(x + 1, text + std::strlen(text), height);
}

}  // namespace

bool takeDisplayOptions(int* argc, char** argv, std::FILE* errors) {
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--zoom") == 0) {
            int zoom = 0;
            if (i + 1 >= *argc || !readZoom(argv[i + 1], &zoom)) {
                std::fputs("GrubzMites: --zoom takes a whole number from 1 on, or auto\n", errors);
                return false;
            }
            requestZoom(zoom);
            ++i;
        } else if (std::strcmp(argument, "--window") == 0) {
            int width = 0;
            int height = 0;
            // Without a leading digit the next argument is left for the loop, and 0 by 0 is
            // requested.
            if (i + 1 < *argc && argv[i + 1][0] >= '0' && argv[i + 1][0] <= '9') {
                if (!readSize(argv[i + 1], &width, &height)) {
                    std::fputs("GrubzMites: --window takes a size such as 1280x960\n", errors);
                    return false;
                }
                ++i;
            }
            requestWindow(width, height);
        } else {
            // kept never passes i, so no unread argument is overwritten.
            argv[kept++] = argv[i];
        }
    }
    *argc = kept;
    argv[kept] = nullptr;
    return true;
}

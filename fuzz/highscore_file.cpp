// Any bytes as "hs.dat": the table loads and draws, every name stays within its field,
// and the table saved from it reads back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "highscore/highscore.h"
#include "platform/headless.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        enterScratchFolder();
        startHeadless(640, 480);
        return true;
    }();
    (void)ready;

    writeScratchFile("hs.dat", data, size);
    loadHighScore(nullptr);
    for (const char* name : highName) {
        if (std::memchr(name, '\0', HIGH_NAME_BYTES) == nullptr) {
            std::abort();
        }
    }
    char names[HIGH_PLACES][HIGH_NAME_BYTES];
    std::uint32_t points[HIGH_PLACES];
    std::memcpy(names, highName, sizeof names);
    std::memcpy(points, highPoints, sizeof points);
    if (saveHighScore() != 0) {
        std::abort();
    }
    loadHighScore(nullptr);
    if (std::memcmp(points, highPoints, sizeof points) != 0) {
        std::abort();
    }
    for (int i = 0; i < HIGH_PLACES; ++i) {
        if (std::strcmp(names[i], highName[i]) != 0) {
            std::abort();
        }
    }
    return 0;
}

// Any bytes as a sound sample file: it loads whole 16-bit samples, never more than the
// mixer's limit, or nothing, and what it loads plays through the mixer once and in a loop.
#include <cstdint>
#include <cstdlib>

#include "media/waver.h"
#include "platform/headless.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        enterScratchFolder();
        startHeadless(640, 480);
        initSound();
        return true;
    }();
    (void)ready;

    writeScratchFile("0.wv", data, size);
    WaveImage wave{nullptr, 0};
    loadWave("0.wv", &wave);
    if ((wave.len == 0) != (wave.data == nullptr)) {
        std::abort();
    }
    if (wave.len > 0) {
        if (wave.len % 2 != 0 || wave.len > (16u << 20)) {
            std::abort();
        }
        const std::uint32_t once = addSound(wave, 0);
        const std::uint32_t looped = addSound(wave, 1);
        for (int buffer = 0; buffer < 4; ++buffer) {
            for (WAVEHDR& header : whdr) {
                header.dwFlags = WHDR_DONE;  // as if the device had played everything
            }
            streamSound();
        }
        killSound(once);
        killSound(looped);
        for (WaveList& voice : waveList) {
            voice.played = 0;
        }
    }
    std::free(wave.data);
    return 0;
}

// The bee's buzz and the summse's hum as test samples in a mixer without an output device,
// and what the mixer's voices show of them.
#pragma once

#include <cstdint>
#include <vector>

#include "media/waver.h"
#include "platform/headless.h"

namespace loopingsounds {

constexpr int BUZZ = 2;
constexpr int HUM = 7;

// Samples of their own, so that a voice tells which sound it plays.
inline std::vector<unsigned char>& sampleOf(int entry) {
    static std::vector<unsigned char> buzz(4000, 0x11);
    static std::vector<unsigned char> hum(6000, 0x22);
    return entry == BUZZ ? buzz : hum;
}

// The two looping sounds in the mixer's table, in place of whatever it loaded.
inline void loadLoopingSamples() {
    for (int entry : {BUZZ, HUM}) {
        std::vector<unsigned char>& s = sampleOf(entry);
        waveImage[entry] = WaveImage{s.data(), static_cast<std::uint32_t>(s.size())};
    }
}

// A mixer as after start-up, with only the two looping sounds loaded.
inline void startMixer() {
    startHeadless(640, 480);
    if (hwo1 != nullptr) {
        waveOutClose(hwo1);
        hwo1 = nullptr;
    }
    // The mixer releases the samples it holds when it loads its files; these are ours.
    for (WaveImage& w : waveImage) {
        w = WaveImage{nullptr, 0};
    }
    initSound();
    loadLoopingSamples();
}

// Voices now sounding the sample, and whether they loop.
inline int voicesPlaying(int entry) {
    int n = 0;
    for (int i = 0; i < 19; ++i) {
        const WaveList& v = waveList[i];
        n += v.played != 0 && v.startPos == sampleOf(entry).data() && v.loop == 1 ? 1 : 0;
    }
    return n;
}

// Whether the sound with this id still holds its voice.
inline bool sounding(std::uint32_t id) {
    const std::uint32_t voice = id & 0xFFFF;
    return voice < 19 && waveList[voice].played != 0 &&
           (waveList[voice].soundId & 0xFFFF) == (id >> 16);
}

}  // namespace loopingsounds

// What the creature tests share: dice set up to fall a chosen way, a count of the
// explosions playing, and a watch on one sound's starts among the mixer's voices.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "creatures/EXPLOSION.h"
#include "gameplay/gamerandom.h"
#include "media/waver.h"

namespace creatures {

// Seeds the generator so that its next value modulo `mod` is `value`.
inline void nextRollIs(int mod, int value) {
    for (std::uint32_t seed = 1;; ++seed) {
        gameSeed(seed);
        if (gameRand() % mod == value) {
            gameSeed(seed);
            return;
        }
    }
}

// Seeds the generator so that its next value modulo `mod` is anything but `value`.
inline void nextRollIsNot(int mod, int value) {
    for (std::uint32_t seed = 1;; ++seed) {
        gameSeed(seed);
        if (gameRand() % mod != value) {
            gameSeed(seed);
            return;
        }
    }
}

// The explosions now playing, ordinary or the player's own.
inline int runningExplosions() {
    int n = 0;
    for (const Exploding& e : exploding) {
        n += e.active != 1 ? 1 : 0;
    }
    return n;
}

// A sample long enough to be still sounding at the end of a test, standing in for sound
// `entry` so that every start of it can be counted among the mixer's voices. The mixer is
// quiet from its start: whatever an earlier test left sounding is stopped.
class SoundWatch {
public:
    explicit SoundWatch(int entry)
        : entry_(entry), saved_(waveImage[entry]), sample_(2'000'000, 0) {
        for (WaveList& voice : waveList) {
            voice.played = 0;
        }
        waveImage[entry] = WaveImage{sample_.data(), static_cast<std::uint32_t>(sample_.size())};
    }
    ~SoundWatch() {
        silence();
        waveImage[entry_] = saved_;
    }
    SoundWatch(const SoundWatch&) = delete;
    SoundWatch& operator=(const SoundWatch&) = delete;

    // The starts so far; each start holds a voice of its own until silenced.
    int starts() const {
        int n = 0;
        for (const WaveList& voice : waveList) {
            n += voice.played != 0 && voice.startPos == sample_.data() ? 1 : 0;
        }
        return n;
    }
    void silence() {
        for (WaveList& voice : waveList) {
            if (voice.startPos == sample_.data()) {
                voice.played = 0;
            }
        }
    }

private:
    int entry_;
    WaveImage saved_;
    std::vector<unsigned char> sample_;
};

}  // namespace creatures

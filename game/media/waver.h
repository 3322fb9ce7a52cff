// The sound mixer: eleven sample files mixed in software into a rotation of three
// output buffers. Nothing runs in the background; streamSound is polled very often.
#pragma once

#include <cstdint>

#include "platform/wave_out.h"

struct WaveImage {
    unsigned char* data;  // sample bytes, owned by the mixer; null when not loaded
    std::uint32_t len;    // number of sample bytes; 0 when not loaded
};

struct WaveList {
    int played;                 // non-zero while the voice sounds
    int loop;                   // 1 endless loop, 0 once
    unsigned char* currentPos;  // where the next buffer's mixing starts
    unsigned char* startPos;    // first byte of the sample
    unsigned char* endPos;      // one past its last byte
    std::uint32_t soundId;      // start number of the sound holding the voice
};

constexpr int WAVE_BUFFER_BYTES = 3100;  // 1550 samples, about 70 ms

extern WaveImage waveImage[11];
extern WaveList waveList[20];
extern std::uint32_t soundId;
// The output: three buffers sent in turn, whdrNum the one to be filled next.
extern WAVEHDR whdr[3];
extern int whdrNum;
extern HWAVEOUT hwo1;

// Reads a sample file; a missing file leaves wI empty (null data, len 0). The memory is
// the caller's to release with std::free.
int loadWave(const char* file, WaveImage* wI);
int loadWaves();
int initSound();
int streamSound();
// Starts a sound; returns its id, 9999 when the sample is not loaded, 0 when all voices
// are busy.
std::uint32_t addSound(WaveImage wI, int loop);
int killSound(std::uint32_t sId);
// Who calls: the pause of a game. Everything falls silent at once: the sounds played once
// end, what the output still holds is dropped, and the looping sounds are held where they
// are until resumeSound, streamSound mixing nothing meanwhile.
int pauseSound();
int resumeSound();

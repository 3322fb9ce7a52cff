// Sound output: a device that plays 16-bit PCM buffers queued in order, and marks each
// buffer's header done once it has been played. The program learns of completion only by
// looking at the header's flags; no callback reaches the program's code.
#pragma once

#include <atomic>

#include "platform/wintypes.h"

constexpr WORD WAVE_FORMAT_PCM = 1;
constexpr UINT WAVE_MAPPER = static_cast<UINT>(-1);
constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT WAVERR_STILLPLAYING = 33;

constexpr DWORD WHDR_DONE = 0x01;
constexpr DWORD WHDR_PREPARED = 0x02;
constexpr DWORD WHDR_INQUEUE = 0x10;

struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};

// One buffer. dwFlags is written by the device's side when the buffer has been played,
// hence atomic; the program reads it and sets it to 0 before sending the buffer again.
struct WAVEHDR {
    char* lpData;
    DWORD dwBufferLength;
    std::atomic<DWORD> dwFlags;
    DWORD dwLoops;
};

struct WaveOutDevice;
using HWAVEOUT = WaveOutDevice*;

// Who calls: the sound mixer, once at start-up. Opens the default output for the format;
// fails (with *device null) when there is no output or it cannot take the format.
MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format,
                     std::uintptr_t callback, std::uintptr_t instance, DWORD flags);
MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, UINT headerSize);
MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, UINT headerSize);
// Queues a prepared buffer behind those already queued.
MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header, UINT headerSize);
MMRESULT waveOutClose(HWAVEOUT device);

// Sound output: a device that plays 16-bit PCM buffers queued in order, and marks each
// buffer's header done once it has been played. The program learns of completion only by
// looking at the header's flags; no callback reaches the program's code.
//
// Unlike the classic desktop calls, only one format exists (PCM, 1 channel, 22050 samples
// per second, 16 bits) and no callback can be given. Without an output device (none there,
// one that fails to open, or test mode without the test asking for sound) the open fails
// with a null device; a buffer written to the null device counts as played at once (its
// header is marked done), so a program that polls the done flags goes on mixing and its
// sounds run out instead of hanging.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/wintypes.h"

constexpr WORD WAVE_FORMAT_PCM = 1;
constexpr UINT WAVE_MAPPER = static_cast<UINT>(-1);
constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT WAVERR_BADFORMAT = 32;
constexpr MMRESULT WAVERR_STILLPLAYING = 33;
constexpr MMRESULT WAVERR_UNPREPARED = 34;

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
// `callback`, `instance` and `flags` must be 0: completion is seen only in the headers.
MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format,
                     std::uintptr_t callback, std::uintptr_t instance, DWORD flags);
// Who calls: the sound mixer, before each write. Marks the header prepared.
MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, UINT headerSize);
// Who calls: the sound mixer, when a buffer has come back. Fails for a queued buffer.
MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, UINT headerSize);
// Who calls: the sound mixer. Queues a prepared buffer behind those already queued; on the
// null device it is marked done at once (and MMSYSERR_INVALHANDLE returned).
MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header, UINT headerSize);
// Who calls: the sound mixer, when the game pauses. Stops the output at once: buffers still
// queued are marked done and dropped.
MMRESULT waveOutReset(HWAVEOUT device);
// Who calls: tests (the game never closes its output). Buffers still queued are marked
// done and dropped, where the classic call would refuse to close.
MMRESULT waveOutClose(HWAVEOUT device);

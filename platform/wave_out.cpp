// Effect output over the shared audio output: a handle is one hold on the device.
#include "platform/wave_out.h"

#include "platform/internal/audio_output.h"

// Puts the handle calls onto the one shared audio output: opening takes a hold on it, writing
// queues a header, closing gives the hold back. The handle carries no state of its own; what
// happens to a buffer is recorded in its header's flags. A header must be prepared before it is
// written and cannot be unprepared while it is queued.
struct WaveOutDevice {
    int unused;
};

namespace {

bool isOurFormat(const WAVEFORMATEX* format) {
    return format && format->wFormatTag == WAVE_FORMAT_PCM && format->nChannels == 1 &&
           format->nSamplesPerSec == AUDIO_SAMPLE_RATE && format->wBitsPerSample == 16;
}

}  // namespace

MMRESULT waveOutOpen(HWAVEOUT* device, UINT, const WAVEFORMATEX* format, std::uintptr_t callback,
                     std::uintptr_t, DWORD flags) {
    *device = nullptr;
    if (!isOurFormat(format) || callback != 0 || flags != 0)
        return WAVERR_BADFORMAT;
    // Taken last, so a refused format leaves no hold behind; waveOutClose gives back the one taken
    // here.
    if (!audioOutputAcquire())
        return MMSYSERR_NODRIVER;
    *device = new WaveOutDevice{};
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, UINT) {
    if (!device)
        return MMSYSERR_INVALHANDLE;
    // Atomic bit changes, since the device's side may write other flags of the same word.
    header->dwFlags.fetch_or(WHDR_PREPARED);
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, UINT) {
    if (!device)
        return MMSYSERR_INVALHANDLE;
    if (header->dwFlags.load() & WHDR_INQUEUE)
        return WAVERR_STILLPLAYING;
    header->dwFlags.fetch_and(~WHDR_PREPARED);
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header, UINT) {
    if (!device) {
        header->dwFlags.fetch_or(WHDR_DONE);
        return MMSYSERR_INVALHANDLE;
    }
    if (!(header->dwFlags.load() & WHDR_PREPARED))
        return WAVERR_UNPREPARED;
    return audioQueueBuffer(header) ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

MMRESULT waveOutReset(HWAVEOUT device) {
    if (!device)
        return MMSYSERR_INVALHANDLE;
    audioDropBuffers();
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutClose(HWAVEOUT device) {
    if (!device)
        return MMSYSERR_INVALHANDLE;
    // Queued headers are let go before the hold on the output is.
    audioDropBuffers();
    audioOutputRelease();
    delete device;
    return MMSYSERR_NOERROR;
}
